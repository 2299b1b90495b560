#include "scenes/Play01.h"

namespace grovanta {

void BuildPlay01Core(Play01&) {}

}  // namespace grovanta
