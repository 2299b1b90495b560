#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forest/BoardTestSupport.h"
#include "support/FirstStart.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// The collection shows the levels whose trees have stood on the board, and no other.
TEST(CollectionPanel, ShowsExactlyTheLevelsReached) {
    struct Case {
        const char* board;
        int32_t trees;
        const char* shown;
        const char* found;
    } cases[] = {
        {"3.3.1", 1, "1", "1 / 60"},
        {"3.3.1,5.4.2,6.6.7", 3, "1,2,7", "3 / 60"},
        {"3.3.60,5.4.31", 2, "31,60", "2 / 60"},
    };
    for (const Case& c : cases) {
        Harness game(boardtest::SavedBoard(c.board, c.trees));
        boardtest::Settle(game);
        game.Call("CollectionPanel.Open");
        EXPECT_EQ(game.Get("CollectionPanel.ShownLevels"), c.shown) << c.board;
        EXPECT_EQ(game.Get("CollectionPanel.foundText"), c.found) << c.board;
    }
}

// A card's children, in the order the scene makes them.
constexpr int kName = 3, kIncome = 4, kUnknown = 5;

std::string Card(int level, int child) {
    return "CollectionPanel.content/" + std::to_string(level - 1) + "/" + std::to_string(child);
}

// The income per tree each second, as every amount of the game reads.
std::string IncomeOf(Harness& game, int level) {
    std::string text = "+";
    text += game.Call("BigIntegerCtrl_global.ChangeMoney",
                      game.Get("ItemButton[" + std::to_string(level - 1) + "].goldPerSec"));
    text += "/s";
    return text;
}

// A merge shows its new level with its name and income; the levels not
// reached show only "?"; an upgrade of a row bought while the window is open
// shows at once.
TEST(CollectionPanel, ShowsNameAndIncomeAndFollowsTheListWhileOpen) {
    Harness game(boardtest::SavedBoard("3.3.1,5.4.1,6.6.1", 3));
    boardtest::Settle(game);
    platform::Vec2 from = game.TilePoint(3, 3), to = game.TilePoint(5, 4);
    game.Down(from.x, from.y);
    game.Frames(1);
    game.Move(to.x, to.y);
    game.Frames(1);
    game.Up(to.x, to.y);
    game.Wait(0.5);
    game.Call("CollectionPanel.Open");
    EXPECT_EQ(game.Get("CollectionPanel.ShownLevels"), "1,2");
    EXPECT_EQ(game.Get(Card(2, kName)), "Sprout");
    EXPECT_EQ(game.Get(Card(2, kIncome)), IncomeOf(game, 2));
    EXPECT_EQ(game.Shown(Card(3, kUnknown)), "shown");
    EXPECT_EQ(game.Shown(Card(3, kName)), "hidden");

    const std::string before = game.Get(Card(1, kIncome));
    game.Set("DataController.gold", "100000000");
    game.Call("ItemButton[0].PurchaseItem");
    game.Frames(1);
    EXPECT_NE(game.Get(Card(1, kIncome)), before);
    EXPECT_EQ(game.Get(Card(1, kIncome)), IncomeOf(game, 1));
}

TEST(CollectionPanel, OpensFromTheOptionWindowAndTheBackKeyClosesItFirst) {
    Harness game(TutorialDone());
    FirstFrameWithPopupClosed(game);
    game.Call("GM.OptionWindow_Open");
    game.Frames(1);
    game.Call("CollectionPanel.Open");
    game.Frames(1);
    EXPECT_EQ(game.Get("WindowStack.Front"), "CollectionPanel");
    game.Key("Escape");
    game.Frames(2);
    EXPECT_EQ(game.Shown("CollectionPanel.panel"), "hidden");
    EXPECT_EQ(game.Get("WindowStack.Front"), "OptionPanel");
}

}  // namespace
}  // namespace grovanta
