#pragma once

#include <string>

#include "support/Harness.h"

namespace grovanta {

// The offer of the item prompt shown now (0..4), or -1 when the prompt is closed.
inline int ShownOffer(Harness& game) {
    if (game.Shown("GM.AdsPanel") != "shown") return -1;
    for (int i = 0; i < 5; ++i)
        if (game.Shown("GM.AdsPanel/" + std::to_string(i)) == "shown") return i;
    return -1;
}

}  // namespace grovanta
