#pragma once

#include <gtest/gtest.h>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "support/FirstStart.h"
#include "support/Harness.h"

namespace grovanta {

// The headless game's sound output, which remembers every request.
inline platform::SilentAudio& Sound(Harness& game) {
    auto* silent = dynamic_cast<platform::SilentAudio*>(&game.Engine().Audio());
    EXPECT_NE(silent, nullptr) << "headless games run on the silent output";
    return *silent;
}

// The centre of an object on the screen, in canvas pixels.
inline platform::Vec2 CentreOf(const platform::SceneObject& o) { return o.WorldRect().Center(); }

// The first frame of a game, with the popup of a first start (the new tree
// level) closed, so the screen underneath takes the pointer.
inline void FirstFrameWithTheScreenClear(Harness& game) {
    FirstFrameWithPopupClosed(game);
    game.Frames(1);
}

// A store whose player switched the sound off in an earlier run.
inline Harness::Options SoundSwitchedOff() {
    Harness::Options o;
    o.prefill = [](platform::PreferenceStore& p) { p.SetInt("soundMuteCheck", 1); };
    return o;
}

}  // namespace grovanta
