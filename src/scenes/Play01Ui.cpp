#include "scenes/Play01.h"

namespace grovanta {

void BuildPlay01Ui(Play01& s) {
    BuildPlay01Gm(s);
}

}  // namespace grovanta
