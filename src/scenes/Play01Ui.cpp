#include "scenes/Play01.h"

namespace grovanta {

void BuildPlay01Ui(Play01& s) {
    BuildPlay01Gm(s);
    // After the option window, which holds the language buttons.
    BuildPlay01Language(s);
}

}  // namespace grovanta
