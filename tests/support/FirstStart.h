#pragma once

#include "support/Harness.h"

namespace grovanta {

// The first frame of a game with the starter tree's new-level popup closed:
// the starter tree unlocks row 1 at start, and its popup covers the screen
// until closed, so only then does the screen underneath take the pointer.
inline void FirstFrameWithPopupClosed(Harness& game) {
    game.Frames(1);
    game.Call("TreeLevelPopup.Close");
}

}  // namespace grovanta
