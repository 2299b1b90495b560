#pragma once

// Steps of a player's session on the headless game: pressing what is on the
// screen by its place there, dragging trees tile by tile, and reading the
// screen the way the player reads it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Geometry.h"
#include "platform/SceneObject.h"
#include "platform/Value.h"
#include "platform/Widgets.h"
#include "support/Harness.h"

namespace grovanta::session {

// A scene object by its path of names from a root, "Canvas/TopBar/OptionButton".
inline platform::SceneObject* Object(Harness& game, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    for (const auto& r : game.Engine().Roots()) {
        if (r->name != root) continue;
        if (slash == std::string_view::npos) return r.get();
        if (platform::SceneObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// A press in the middle of what the player sees at `path`; the object must be
// on screen, or the test says which.
inline void Press(Harness& game, std::string_view path) {
    platform::SceneObject* o = Object(game, path);
    ASSERT_NE(o, nullptr) << path << " is not in the scene";
    ASSERT_TRUE(o->ActiveInHierarchy()) << path << " is not on screen";
    const platform::Rect r = o->WorldRect();
    const platform::Vec2 c = r.Center();
    ASSERT_TRUE(c.x >= 0 && c.x <= 720 && c.y >= 0 && c.y <= 1280) << path << " lies off the screen";
    // Inside a scrolling list only what the list shows can be pressed.
    for (platform::SceneObject* p = o->Parent(); p; p = p->Parent()) {
        if (p->GetComponent<platform::ScrollRect>()) {
            ASSERT_TRUE(p->WorldRect().Contains(c)) << path << " is scrolled out of its list " << p->name;
        }
    }
    game.Tap(c.x, c.y);
}

inline std::string OnScreen(Harness& game, std::string_view path) {
    platform::SceneObject* o = Object(game, path);
    if (!o) return "missing";
    return o->ActiveInHierarchy() ? "shown" : "hidden";
}

// The text of the label at `path`, or why there is none.
inline std::string LabelText(Harness& game, std::string_view path) {
    platform::SceneObject* o = Object(game, path);
    if (!o) return "missing " + std::string(path);
    auto* label = o->GetComponent<platform::Label>();
    return label ? label->text : "no label at " + std::string(path);
}

inline platform::Vec2 TilePoint(Harness& game, float x, float y) { return game.TilePoint(x, y); }

// Picks up the tree on tile `from`, carries it over the tiles on the way to
// `to` one frame apart, and lets go there.
inline void Drag(Harness& game, platform::Vec2 from, platform::Vec2 to) {
    const platform::Vec2 a = TilePoint(game, from.x, from.y);
    game.Down(a.x, a.y);
    game.Frames(1);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const platform::Vec2 p = TilePoint(game, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        game.Move(p.x, p.y);
        game.Frames(1);
    }
    const platform::Vec2 b = TilePoint(game, to.x, to.y);
    game.Up(b.x, b.y);
    game.Frames(1);
}

// A previous run whose player has finished the tutorial, with extras written
// into its store.
template <class F>
Harness::Options Returning(F more) {
    Harness::Options o;
    o.prefill = [more](platform::PreferenceStore& p) {
        p.SetInt("ReviewYesCheck", 1);
        more(p);
    };
    return o;
}
inline Harness::Options Returning() {
    return Returning([](platform::PreferenceStore&) {});
}

// A press on the create button, and the moment the new tree takes to settle
// on its tile (presses while it settles plant nothing). A tree that brings a
// level-up opens its popup over the screen, and the player takes its
// diamonds before playing on.
inline void Plant(Harness& game) {
    Press(game, "Canvas/ActionRow/TreeCoolMakeButton");
    game.Wait(0.3);
    if (game.Shown("MyLevelCtrl.TLvUpPanel") == "shown") game.Call("MyLevelCtrl.LvUpReward_OkBtn");
    if (game.Shown("MyLevelCtrl.ShareReviewPanel") == "shown") game.Call("MyLevelCtrl.ShareReview_No");
}

// The game just started and settled: the start-up popup has closed by itself.
inline void Settle(Harness& game) { game.Wait(3); }

}  // namespace grovanta::session
