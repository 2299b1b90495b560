#pragma once

// Playing the box stacker from a test, the way a player does: into the scene
// from the main screen, taps on the play field, and a look at the boxes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "minigames/boxstacker/Box.h"
#include "minigames/boxstacker/BoxGameController.h"
#include "platform/SceneObject.h"
#include "support/FirstStart.h"
#include "support/Harness.h"

namespace grovanta::boxstacker_test {

// The middle of the canvas: play field, no control.
constexpr float kFieldX = 360, kFieldY = 640;

inline float Number(Harness& game, const std::string& path) { return std::stof(game.Get(path)); }

// From a settled main screen into the box stacker, as the main screen's button does.
inline void Enter(Harness& game) {
    game.Call("GM.BoxStackerOn");
    game.Frames(3);
    ASSERT_EQ(game.Command("scene"), "BoxStacker");
}

// A game that has just entered the box stacker.
inline Harness::Options Player(uint64_t seed = 1) {
    Harness::Options o = TutorialDone();
    o.seed = seed;
    return o;
}

inline bool GameOverShown(Harness& game) { return game.Shown("BoxGameController.gameOverCanvas") == "shown"; }

// Waits until the dropper may drop and stands within `tolerance` of `x`, then
// taps the field: a careful player. False when it never came (the game ended).
inline bool DropAt(Harness& game, float x, float tolerance = 0.1f, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
        if (GameOverShown(game)) return false;
        if (game.Get("BoxSpawner.waiting") == "false" &&
            std::fabs(Number(game, "BoxSpawner.x") - x) < tolerance) {
            game.Tap(kFieldX, kFieldY);
            return true;
        }
        game.Frames(1);
    }
    return false;
}

// The boxes in play, in pool order.
inline std::vector<platform::SceneObject*> BoxesInPlay(Harness& game) {
    std::vector<platform::SceneObject*> boxes;
    if (auto* c = game.Find<BoxGameController>())
        for (platform::SceneObject* o : c->boxObjects)
            if (o->ActiveInHierarchy()) boxes.push_back(o);
    return boxes;
}

// The x of the box standing highest, or the ground's middle with none.
inline float PileTopX(Harness& game) {
    float x = 0, top = -1e9f;
    for (platform::SceneObject* o : BoxesInPlay(game)) {
        auto* box = o->GetComponent<Box>();
        if (box && box->collidedState && o->WorldPosition().y > top) {
            top = o->WorldPosition().y;
            x = o->WorldPosition().x;
        }
    }
    return x;
}

// Every box's place and turn, in pool order, into one number.
inline uint64_t PositionHash(Harness& game) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    if (auto* c = game.Find<BoxGameController>())
        for (platform::SceneObject* o : c->boxObjects) {
            const platform::Vec3 p = o->WorldPosition();
            mix(p.x);
            mix(p.y);
            mix(o->rotation);
            mix(o->ActiveSelf() ? 1.f : 0.f);
        }
    return h;
}

}  // namespace grovanta::boxstacker_test
