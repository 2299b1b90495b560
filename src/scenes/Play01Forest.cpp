#include "scenes/Play01.h"

namespace grovanta {

void BuildPlay01Forest(Play01&) {}

}  // namespace grovanta
