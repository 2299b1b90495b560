#pragma once

#include <string>

#include "support/Harness.h"

namespace grovanta {

// The warning the bar shows now (0..8), or -1 when the bar is hidden.
inline int ShownWarning(Harness& game) {
    if (game.Shown("WarningbarFade.Warningbar") != "shown") return -1;
    for (int i = 0; i < 9; ++i)
        if (game.Shown("WarningbarFade.Warningbar/" + std::to_string(i)) == "shown") return i;
    return -1;
}

// The marker of warningPopupPoint shown now, or -1.
inline int ShownMarker(Harness& game) {
    for (int i = 0; i < 4; ++i)
        if (game.Shown("WarningbarFade.markers/" + std::to_string(i)) == "shown") return i;
    return -1;
}

}  // namespace grovanta
