#pragma once

#include "platform/PreferenceStore.h"
#include "support/Harness.h"

namespace grovanta {

// The first frame of a game with the starter tree's new-level popup closed:
// the starter tree unlocks row 1 at start, and its popup covers the screen
// until closed, so only then does the screen underneath take the pointer.
inline void FirstFrameWithPopupClosed(Harness& game) {
    game.Frames(1);
    game.Call("TreeLevelPopup.Close");
}

// A store whose player finished the tutorial in an earlier run, with a
// language chosen then when `languageCode` is not 0.
inline Harness::Options TutorialDone(int languageCode = 0) {
    Harness::Options o;
    o.prefill = [=](platform::PreferenceStore& p) {
        p.SetInt("ReviewYesCheck", 1);
        if (languageCode) p.SetInt("LanguageCode_SAVE", languageCode);
    };
    return o;
}

}  // namespace grovanta
