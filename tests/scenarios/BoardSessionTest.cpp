// A player at the board: carrying a tree to a free tile, merging two equal
// trees into the next level (its row unlocks and the new-level popup shows),
// dropping a tree off the board, letting auto-merge slide trees together, and
// cycling the zoom button through its three framings.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "forest/TreeInfo.h"
#include "forest/WarningbarShown.h"
#include "platform/Iso.h"
#include "platform/Widgets.h"
#include "scenarios/PlayerSession.h"

namespace grovanta {
namespace {

using session::Drag;
using session::OnScreen;
using session::Press;

constexpr const char* kPopup = "Canvas/Popups/popupAni/NewLevel";
const std::string kRow2 = "Canvas/TabArea/scrollview_A/Scroll View/Root_A/Bar_0/Item_1";

TEST(BoardSession, TreesAreCarriedMergedAndSentBackFromOffTheBoard) {
    Harness game(session::Returning());
    session::Settle(game);
    ASSERT_EQ(game.Command("pref get TileList"), "3.3.1");

    // A new tree goes to the middle of the board; carried to a free tile it stays there.
    session::Plant(game);
    ASSERT_EQ(game.Command("pref get TileList"), "3.3.1,5.4.1");
    Drag(game, {5, 4}, {6, 2});
    EXPECT_EQ(game.Command("pref get TileList"), "3.3.1,6.2.1");
    EXPECT_EQ(ShownWarning(game), -1);
    ASSERT_EQ(OnScreen(game, kRow2 + "/itemBuyLcok"), "shown") << "level 2 not reached yet";

    // Onto the equal tree: one tree of the next level, its row opens and the popup says so.
    Drag(game, {3, 3}, {6, 2});
    EXPECT_EQ(game.Command("pref get TileList"), "6.2.2");
    EXPECT_EQ(game.Get("UIManager.TreeCountDisplayer"), "1/5");
    EXPECT_EQ(game.Get("DataController.TreeLevelInt"), "2");
    EXPECT_EQ(OnScreen(game, kPopup), "shown");
    EXPECT_EQ(session::LabelText(game, kPopup + std::string("/popupTreeLvText")), "Tree Level 2");
    EXPECT_EQ(OnScreen(game, kRow2 + "/itemBuyLcok"), "hidden");
    EXPECT_EQ(session::LabelText(game, kRow2 + "/TreeCountText"), "x1");
    game.Wait(3);
    EXPECT_EQ(OnScreen(game, kPopup), "hidden");
    EXPECT_EQ(game.Get("UIManager.goldPerSecDisplayer"),
              "Total: " + session::LabelText(game, kRow2 + "/GoldPerSecText"));

    // Off the board: "non-deployable location." and the tree is back on its tile.
    Drag(game, {6, 2}, {10, 5});
    EXPECT_EQ(ShownWarning(game), 6);
    EXPECT_EQ(session::LabelText(game, "Canvas/ForestView/Warningbar/Warning_6"), "non-deployable location.");
    EXPECT_EQ(game.Command("pref get TileList"), "6.2.2");
    auto* tree = game.Find<TreeInfo>();
    ASSERT_NE(tree, nullptr);
    EXPECT_FLOAT_EQ(tree->Iso()->isoX, 6);
    EXPECT_FLOAT_EQ(tree->Iso()->isoY, 2);
    // The warning goes away by itself.
    game.Wait(3);
    EXPECT_EQ(ShownWarning(game), -1);
}

TEST(BoardSession, AutoMergeSlidesEqualTreesTogetherUntilNoPairIsLeft) {
    Harness game(session::Returning([](platform::PreferenceStore& p) {
        p.SetString("TileList", "0.0.1,9.9.1,0.9.2,9.0.2");
        p.SetInt("ObjChildCount", 4);
        p.SetInt("AutoItem", 2);
    }));
    session::Settle(game);
    game.Call("TreeLevelPopup.Close");
    Press(game, "Canvas/ActionRow/AutoItemButton");
    EXPECT_EQ(game.Get("DataController.AutoRutinebool"), "true");
    EXPECT_EQ(game.Get("DataController.AutoItem"), "1");

    // Somewhere in the first seconds a tree is seen between tiles: it slides, it does not jump.
    bool slid = false;
    for (int frame = 0; frame < 600 && !slid; ++frame) {
        game.Frames(1);
        for (platform::Component* c : game.Engine().FindComponentsByClass("TreeInfo")) {
            platform::IsoObject* iso = static_cast<TreeInfo*>(c)->Iso();
            if (std::fabs(iso->isoX - std::round(iso->isoX)) > 0.1f ||
                std::fabs(iso->isoY - std::round(iso->isoY)) > 0.1f)
                slid = true;
        }
    }
    EXPECT_TRUE(slid);
    game.Wait(20);
    EXPECT_EQ(game.Get("DataController.AutoRutinebool"), "false") << "the run has ended";
    // The run also planted with the create button's charges; what is left has no equal pair.
    const std::string saved = game.Command("pref get TileList");
    std::set<std::string> levels;
    size_t trees = 0;
    for (size_t start = 0; start < saved.size();) {
        size_t end = saved.find(',', start);
        if (end == std::string::npos) end = saved.size();
        const std::string entry = saved.substr(start, end - start);
        levels.insert(entry.substr(entry.rfind('.') + 1));
        ++trees;
        start = end + 1;
    }
    EXPECT_EQ(levels.size(), trees) << saved;
    EXPECT_LT(trees, 4u) << saved;
    EXPECT_GE(std::stoi(game.Get("DataController.TreeLevelInt")), 3);
}

TEST(BoardSession, TheZoomButtonCyclesThreeFramingsAndTheWidestShowsTheWholeBoard) {
    Harness game(session::Returning());
    session::Settle(game);
    auto* camera = game.Engine().FindComponent<platform::Camera>();
    ASSERT_NE(camera, nullptr);
    std::set<float> sizes;
    const std::string label = "Canvas/ForestView/ZoomButton/countText";
    EXPECT_EQ(session::LabelText(game, label), "1");
    sizes.insert(camera->orthographicSize);
    for (const char* next : {"2", "3", "1"}) {
        Press(game, "Canvas/ForestView/ZoomButton");
        EXPECT_EQ(session::LabelText(game, label), next);
        EXPECT_EQ(game.Get("CamZoomInOut.Camcount"), next);
        sizes.insert(camera->orthographicSize);
    }
    EXPECT_EQ(sizes.size(), 3u) << "three different framings";

    // Framing 3: every tile's centre lies in the forest view, clear of the corner buttons.
    Press(game, "Canvas/ForestView/ZoomButton");
    Press(game, "Canvas/ForestView/ZoomButton");
    ASSERT_EQ(game.Get("CamZoomInOut.Camcount"), "3");
    const platform::Rect view = session::Object(game, "Canvas/ForestView")->WorldRect();
    const char* corners[] = {"Canvas/ForestView/ZoomButton", "Canvas/ForestView/TreeLvupButton",
                             "Canvas/ForestView/TreeCount"};
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) {
            const platform::Vec2 p = session::TilePoint(game, static_cast<float>(x), static_cast<float>(y));
            EXPECT_TRUE(view.Contains(p)) << "tile " << x << ", " << y << " at " << p.x << ", " << p.y;
            for (const char* c : corners)
                EXPECT_FALSE(session::Object(game, c)->WorldRect().Contains(p))
                    << c << " covers tile " << x << ", " << y;
        }
    // The framing is kept for the next start.
    game.Restart();
    game.Frames(2);
    EXPECT_EQ(session::LabelText(game, label), "3");
}

}  // namespace
}  // namespace grovanta
