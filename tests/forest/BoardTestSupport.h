#pragma once

// Shared steps of the board's tests: a game on a saved board, tile points
// through the driver's "tile X Y", and a drag by pointer events.

#include <string>

#include "platform/Geometry.h"
#include "platform/PreferenceStore.h"
#include "platform/Value.h"
#include "support/Harness.h"
#include "support/KeyTimersStarted.h"

namespace grovanta::boardtest {

// A previous run that saved `list` with `count` entries (count < 0: no count key).
inline Harness::Options SavedBoard(std::string list, int count, int autoItems = -1) {
    Harness::Options options;
    options.prefill = [list, count, autoItems](platform::PreferenceStore& prefs) {
        prefs.SetString("TileList", list);
        if (count >= 0) prefs.SetInt("ObjChildCount", count);
        if (autoItems >= 0) {
            prefs.SetInt("AutoItem", autoItems);
            KeyTimersStarted(prefs);
        }
    };
    return options;
}

// Past the first refresh of the free tiles, with the new-level popup of the
// start-up recount closed so the pointer reaches the board.
inline void Settle(Harness& game) {
    game.Wait(0.6);
    game.Call("TreeLevelPopup.Close");
}

inline platform::Vec2 TilePoint(Harness& game, float x, float y) { return game.TilePoint(x, y); }

// Presses on tile `from`, moves to tile `to` and lets go there, a frame apart each.
inline void Drag(Harness& game, platform::Vec2 from, platform::Vec2 to) {
    platform::Vec2 a = TilePoint(game, from.x, from.y), b = TilePoint(game, to.x, to.y);
    game.Down(a.x, a.y);
    game.Frames(1);
    game.Move(b.x, b.y);
    game.Frames(1);
    game.Up(b.x, b.y);
    game.Frames(1);
}

inline std::string SavedList(Harness& game) { return game.Command("pref get TileList"); }

}  // namespace grovanta::boardtest
