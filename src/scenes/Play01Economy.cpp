#include "scenes/Play01.h"

namespace grovanta {

void BuildPlay01Economy(Play01&) {}

}  // namespace grovanta
