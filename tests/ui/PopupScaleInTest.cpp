/*
 * Checks that popup windows spring open from a smaller size, overshoot slightly and settle exactly
 * where they were laid out. A table names each window's moving part, its steady dim if it has one,
 * and the calls that open and close it, and both tests run over the whole table. Each pass
 * measures the rects at rest first, then opens the window and compares the later frames with those
 * measurements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "support/FirstStart.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using platform::Rect;
using platform::SceneObject;

void ExpectSameRect(const Rect& a, const Rect& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
    EXPECT_NEAR(a.w, b.w, 0.01f) << what;
    EXPECT_NEAR(a.h, b.h, 0.01f) << what;
}

// The open and close steps take the game as an argument because each pass through the table builds
// its own Harness.
struct Window {
    const char* name;
    const char* box;     // the part that springs open
    const char* steady;  // a full-screen dim inside it that must not shrink, or ""
    std::function<void(Harness&)> open, close;
};

const Window kWindows[] = {
    {"option window", "OptionPanel", "OptionPanel/Dim", [](Harness& g) { g.Call("GM.OptionWindow_Open"); },
     [](Harness& g) { g.Call("GM.OptionWindow_Close"); }},
    {"exit question", "ExitPanel/Box", "", [](Harness& g) { g.Key("Escape"); },
     [](Harness& g) { g.Call("GM.ExitPanel_No"); }},
};

// Only the first slash splits the path: "ExitPanel/Box" looks up ExitPanel in the engine, then Box
// inside it. A path without a slash is looked up whole, and a missing window gives null.
SceneObject* Find(Harness& game, const std::string& path) {
    const size_t slash = path.find('/');
    SceneObject* window = game.Engine().FindObject(path.substr(0, slash));
    return window && slash != std::string::npos ? window->Find(path.substr(slash + 1)) : window;
}

TEST(PopupScaleIn, WindowsSpringOpenWithAnOvershootAndSettleAtTheirSize) {
    for (const Window& w : kWindows) {
        Harness game(TutorialDone());
        game.Frames(2);
        SceneObject* box = Find(game, w.box);
        ASSERT_NE(box, nullptr) << w.name;
        // Must be measured before opening, because from the first open frame the box is already
        // shrunk.
        const Rect rest = box->WorldRect();
        SceneObject* steady = *w.steady ? Find(game, w.steady) : nullptr;
        const Rect screen = steady ? steady->WorldRect() : Rect{};
        // The dim sits inside the scaled box, so holding its world rect still means changing its
        // own rect meanwhile. Both are kept: the world rect is compared on every frame, the own
        // rect once the spring is over.
        const Rect steadyRest = steady ? steady->rect : Rect{};

        w.open(game);
        game.Frames(1);
        ASSERT_TRUE(box->ActiveInHierarchy()) << w.name;
        const Rect first = box->WorldRect();
        EXPECT_LT(first.w, rest.w * 0.95f) << w.name << ": opens smaller than its size";
        // It grows about its centre, so it opens where it will stand.
        EXPECT_NEAR(first.Center().x, rest.Center().x, 0.5f) << w.name;
        EXPECT_NEAR(first.Center().y, rest.Center().y, 0.5f) << w.name;
        float widest = first.w;
        for (int frame = 0; frame < 30; ++frame) {
            game.Frames(1);
            widest = std::max(widest, box->WorldRect().w);
            if (steady)
                ExpectSameRect(steady->WorldRect(), screen, std::string(w.name) + ": the dim stays put");
        }
        // For a box 400 wide at rest, the peak must lie between 404 and 440.
        EXPECT_GT(widest, rest.w * 1.01f) << w.name << ": overshoots a little";
        EXPECT_LT(widest, rest.w * 1.1f) << w.name << ": but only a little";
        ExpectSameRect(box->WorldRect(), rest, std::string(w.name) + ": settles at its size");
        if (steady)
            ExpectSameRect(steady->rect, steadyRest, std::string(w.name) + ": the dim's own rect is back");
    }
}

TEST(PopupScaleIn, AWindowClosedHalfwayOpensFromTheStartAgain) {
    for (const Window& w : kWindows) {
        Harness game(TutorialDone());
        game.Frames(2);
        SceneObject* box = Find(game, w.box);
        ASSERT_NE(box, nullptr) << w.name;
        SceneObject* steady = *w.steady ? Find(game, w.steady) : nullptr;
        const Rect rest = box->WorldRect();
        const Rect steadyRest = steady ? steady->rect : Rect{};

        w.open(game);
        // Four frames stop the spring partway, so closing has to undo a scale that is still in
        // progress.
        game.Frames(4);
        w.close(game);
        game.Frames(1);
        ASSERT_FALSE(box->ActiveInHierarchy()) << w.name;
        ExpectSameRect(box->WorldRect(), rest, std::string(w.name) + ": a hidden window is at rest");
        if (steady) ExpectSameRect(steady->rect, steadyRest, std::string(w.name) + ": and so is its dim");

        w.open(game);
        game.Frames(1);
        // Fails if the second opening carries on from where the first was cut off near full size,
        // or shows the box at rest size at once.
        EXPECT_LT(box->WorldRect().w, rest.w * 0.95f) << w.name;
        game.Wait(1);
        ExpectSameRect(box->WorldRect(), rest, w.name);
    }
}

}  // namespace
}  // namespace grovanta
