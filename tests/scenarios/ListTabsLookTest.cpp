// What the player sees of the four list tabs: nothing that the views behind
// hold shows around the tab in front, not even under its rim.

#include <gtest/gtest.h>

#include <string>

#include "platform/TempFolder.h"
#include "scenarios/PlayerSession.h"

namespace grovanta {
namespace {

using platform::testing::ReadBytes;
using platform::testing::TempFolder;

struct Tab {
    const char* tab;
    const char* view;
};
const Tab kTabs[] = {{"Tap_A", "scrollview_A"},
                     {"Tap_B", "scrollview_B"},
                     {"Tap_C", "scrollview_C"},
                     {"Tap_D", "scrollview_D"}};

// Presses each tab in turn and compares the screen with the same moment with
// what the other three views hold taken away; their panels stay, so only
// something of their contents could make a difference.
void ExpectEachTabInFrontShowsNothingBehindIt(Harness& game) {
    TempFolder folder;
    for (const Tab& t : kTabs) {
        SCOPED_TRACE(t.tab);
        session::Press(game, std::string("Canvas/TabArea/TabBar/") + t.tab);
        game.Wait(0.5);
        ASSERT_EQ(game.Command("screenshot " + folder.File("with.png")), "ok");
        std::vector<platform::SceneObject*> hidden;
        for (const Tab& other : kTabs) {
            if (other.view == t.view) continue;
            platform::SceneObject* v = session::Object(game, std::string("Canvas/TabArea/") + other.view);
            ASSERT_NE(v, nullptr);
            for (size_t i = 0; i < v->ChildCount(); ++i) {
                v->GetChild(i)->SetActive(false);
                hidden.push_back(v->GetChild(i));
            }
        }
        ASSERT_EQ(game.Command("screenshot " + folder.File("alone.png")), "ok");
        for (platform::SceneObject* v : hidden) v->SetActive(true);
        EXPECT_TRUE(ReadBytes(folder.File("with.png")) == ReadBytes(folder.File("alone.png")))
            << "something of another tab's view shows around " << t.view;
    }
}

TEST(ListTabsLook, TheTabInFrontShowsNothingOfTheViewsBehindIt) {
    Harness game(session::Returning([](platform::PreferenceStore& p) { p.SetString("Gold", "1000000"); }));
    session::Settle(game);
    ExpectEachTabInFrontShowsNothingBehindIt(game);
}

TEST(ListTabsLook, ListsScrolledPartWayShowNothingAroundAnotherTabInFront) {
    Harness game(session::Returning([](platform::PreferenceStore& p) { p.SetString("Gold", "1000000"); }));
    session::Settle(game);
    // Each long list scrolled by the wheel as a player does, so that a row is cut at its top edge.
    for (const Tab& t : kTabs) {
        session::Press(game, std::string("Canvas/TabArea/TabBar/") + t.tab);
        game.Frames(2);
        const std::string scroll = std::string("Canvas/TabArea/") + t.view + "/Scroll View";
        platform::SceneObject* view = session::Object(game, scroll);
        if (!view) continue;  // the shop does not scroll
        const platform::Vec2 c = view->WorldRect().Center();
        game.Move(c.x, c.y);
        game.Frames(1);
        game.Command("wheel -1");
        game.Frames(2);
        ASSERT_LT(view->GetComponent<platform::ScrollRect>()->content->rect.y, 0)
            << scroll << " did not scroll";
    }
    ExpectEachTabInFrontShowsNothingBehindIt(game);
}

TEST(ListTabsLook, TheTreeCardsCornerLabelsStayInsideTheirRim) {
    Harness game(session::Returning());
    session::Settle(game);
    // The card picture's wooden rim and rounded corners take about 12 px on every side.
    constexpr float kRim = 12;
    for (int bar = 0; bar < 20; ++bar)
        for (int k = 0; k < 3; ++k) {
            const std::string card = "Canvas/TabArea/scrollview_A/Scroll View/Root_A/Bar_" +
                                     std::to_string(bar) + "/Item_" + std::to_string(k);
            const platform::Rect c = session::Object(game, card)->WorldRect();
            for (const char* label : {"/LevelText", "/TreeCountText"}) {
                const platform::Rect r = session::Object(game, card + label)->WorldRect();
                EXPECT_TRUE(r.x >= c.x + kRim && r.y >= c.y + kRim && r.x + r.w <= c.x + c.w - kRim)
                    << card << label << " touches the rim";
            }
        }
}

TEST(ListTabsLook, TheSpecialTreesPricesStayOnTheFaceOfTheirButton) {
    Harness game(session::Returning());
    session::Settle(game);
    // A button picture's sunk edge and shadow take its bottom 14 px.
    constexpr float kEdge = 14;
    for (int i = 0;; ++i) {
        const std::string row =
            "Canvas/TabArea/scrollview_D/Scroll View/SpecialRoot/Special_" + std::to_string(i);
        if (!session::Object(game, row)) {
            EXPECT_GT(i, 0) << "no special rows";
            break;
        }
        const platform::Rect b = session::Object(game, row + "/BuyButton")->WorldRect();
        for (const char* part : {"/DiaCostText", "/LeafCostText", "/DiaIcon", "/LeafIcon"}) {
            const platform::Rect r = session::Object(game, row + part)->WorldRect();
            EXPECT_TRUE(r.x >= b.x && r.y >= b.y && r.x + r.w <= b.x + b.w && r.y + r.h <= b.y + b.h - kEdge)
                << row << part << " runs off the button's face";
        }
    }
}

}  // namespace
}  // namespace grovanta
