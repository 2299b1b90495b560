#include <gtest/gtest.h>

#include <string>

#include "forest/WarningbarShown.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// The create button finds the warning bar and the controllers it talks to
// once and keeps them; after the scene is built again they must be the new
// scene's, or the warning would go to a bar nobody sees.
struct Rebuild {
    const char* name;
    bool relaunch;  // true: a relaunch; false: the scene loaded again in the same run
};
void PrintTo(const Rebuild& c, std::ostream* out) { *out << c.name; }

class TreeCoolMakerAfterRebuild : public testing::TestWithParam<Rebuild> {};

TEST_P(TreeCoolMakerAfterRebuild, AFullBoardWarnsOnTheNewScenesBar) {
    Harness::Options o;
    o.prefill = [](platform::PreferenceStore& p) {
        p.SetInt("currentCoolTree", 3);
        p.SetString("TileList", "3.3.1,4.4.2,5.5.3,4.3.4,3.4.5");
        p.SetInt("ObjChildCount", 5);
    };
    Harness game(o);
    game.Wait(0.6);
    ASSERT_EQ(game.Call("TreeCoolMaker.TreeCoolMake"), "ok");
    ASSERT_EQ(ShownWarning(game), 1);
    const platform::SceneObject* oldBar = game.Engine().FindObject("Warningbar");
    ASSERT_NE(oldBar, nullptr);
    const uint64_t oldId = oldBar->Id();

    if (GetParam().relaunch) {
        game.Restart();
    } else {
        game.Engine().LoadScene(game.Engine().SceneName());
        game.Frames(1);
    }
    game.Wait(0.6);
    platform::SceneObject* bar = game.Engine().FindObject("Warningbar");
    ASSERT_NE(bar, nullptr);
    if (!GetParam().relaunch) {
        EXPECT_NE(bar->Id(), oldId);
    }
    EXPECT_EQ(ShownWarning(game), -1);
    ASSERT_EQ(game.Get("DataController.AllTreeCount"), "5");
    EXPECT_EQ(game.Call("TreeCoolMaker.TreeCoolMake"), "ok");
    EXPECT_TRUE(bar->ActiveInHierarchy());
    EXPECT_EQ(ShownWarning(game), 1);
    EXPECT_EQ(ShownMarker(game), 1);
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "3");
}

INSTANTIATE_TEST_SUITE_P(Rebuilds, TreeCoolMakerAfterRebuild,
                         testing::Values(Rebuild{"Relaunch", true}, Rebuild{"SceneLoadedAgain", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grovanta
