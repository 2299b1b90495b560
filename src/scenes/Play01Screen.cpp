#include "scenes/Play01.h"

namespace grovanta {

void BuildPlay01Screen(Play01&) {}

}  // namespace grovanta
