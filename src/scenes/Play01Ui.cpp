#include "scenes/Play01.h"

namespace grovanta {

void BuildPlay01Ui(Play01&) {}

}  // namespace grovanta
