#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "minigames/BoxStackerSupport.h"
#include "platform/EventSystem.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"

namespace grovanta {
namespace {

using namespace boxstacker_test;

// Every way into or out of the box stacker has the next scene running, its
// controllers answering, three frames later.
TEST(BoxStackerScene, EveryWayInOrOutTakesAtMostThreeFrames) {
    const struct {
        const char* how;
        const char* from;
        const char* call;
        const char* to;
        const char* answers;
    } cases[] = {
        {"the main screen controller", "Play_01", "GM.BoxStackerOn", "BoxStacker",
         "BoxGameController.CurrentScore"},
        {"the minigame button with a key", "Play_01", "BoxGameMakeTimer_Ctrl.KeyUse", "BoxStacker",
         "BoxSpawner.waiting"},
        {"the way home", "BoxStacker", "BoxGameController.MainGameOn", "Play_01", "DataController.Dia"},
        {"a new game", "BoxStacker", "BoxGameController.REGAME", "BoxStacker",
         "HeightScanner.gameController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Harness game(Player());
        game.Frames(1);
        game.Call("TreeLevelPopup.Close");
        if (std::string(c.from) == "BoxStacker") Enter(game);
        ASSERT_EQ(game.Command("scene"), c.from);
        ASSERT_EQ(game.Call(c.call), "ok");
        game.Frames(3);
        EXPECT_EQ(game.Command("scene"), c.to);
        EXPECT_EQ(game.Get(c.answers).rfind("error:", 0), std::string::npos) << game.Get(c.answers);
        EXPECT_EQ(game.Get("DiaMiniCtrl.MiniDia"), "0");
    }
}

// While playing any key drops the box; on the game-over screen the back key goes home.
TEST(BoxStackerScene, TheBackKeyOnTheGameOverScreenGoesHome) {
    Harness game(Player());
    game.Frames(1);
    Enter(game);
    game.Key("Escape");
    game.Frames(1);
    EXPECT_EQ(BoxesInPlay(game).size(), 1u);
    EXPECT_EQ(game.Command("scene"), "BoxStacker");
    game.Call("BoxGameController.GameOver");
    game.Key("Escape");
    game.Frames(2);
    EXPECT_EQ(game.Command("scene"), "Play_01");
}

TEST(BoxStackerScene, ATapOnThePlayFieldDropsTheBox) {
    const platform::Vec2 points[] = {{kFieldX, kFieldY}, {40, 900}, {680, 300}, {360, 1200}};
    for (platform::Vec2 p : points) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        Harness game(Player());
        game.Frames(1);
        Enter(game);
        EXPECT_EQ(game.Engine().Events().Raycast(p), nullptr);
        game.Tap(p.x, p.y);
        EXPECT_EQ(BoxesInPlay(game).size(), 1u);
    }
}

// The same seed and the same taps at the same frames: the same game, to the bit.
TEST(BoxStackerScene, ASeededGameRepeatsExactly) {
    auto play = [](uint64_t& hash) {
        Harness game(Player(42));
        game.Frames(1);
        Enter(game);
        for (int frame = 0; frame < 40 * 60; ++frame) {
            if (frame % 83 == 5) game.Down(kFieldX, kFieldY);
            if (frame % 83 == 6) game.Up(kFieldX, kFieldY);
            game.Frames(1);
        }
        hash = PositionHash(game);
        return std::stoi(game.Get("BoxGameController.CurrentScore"));
    };
    uint64_t first = 0, second = 0;
    const int a = play(first), b = play(second);
    EXPECT_EQ(a, b);
    EXPECT_EQ(first, second);
    EXPECT_GT(a, 0);
}

// A careful player, who lets go right over the pile, stacks 30 boxes.
TEST(BoxStackerTuning, ACarefulPlayerStacksThirtyBoxes) {
    for (uint64_t seed : {3, 8, 13}) {
        SCOPED_TRACE(seed);
        Harness game(Player(seed));
        game.Frames(1);
        Enter(game);
        int dropped = 0;
        for (; dropped < 30; ++dropped) {
            if (!DropAt(game, PileTopX(game), 0.06f)) break;
            game.Wait(1.3);
        }
        game.Wait(3);
        EXPECT_EQ(dropped, 30);
        EXPECT_FALSE(GameOverShown(game));
        EXPECT_GE(std::stoi(game.Get("BoxGameController.CurrentScore")), 30);
        // The view has climbed with the pile.
        EXPECT_GT(Number(game, "BoxSpawner.y"), 30.0f);
    }
}

// Careless players let go whenever: each seed's game ends within ten drops,
// and every box touches down or ends the game within 8 s of its drop.
TEST(BoxStackerTuning, ACarelessPlayerLosesWithinTenDrops) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Harness game(Player(seed));
        game.Frames(1);
        Enter(game);
        std::mt19937 random(static_cast<uint32_t>(seed));
        int drops = 0;
        while (!GameOverShown(game) && drops < 10) {
            game.Frames(std::uniform_int_distribution<int>(0, 50)(random));
            if (game.Get("BoxSpawner.waiting") == "true") continue;
            game.Tap(kFieldX, kFieldY);
            ++drops;
            platform::SceneObject* box = BoxesInPlay(game).back();
            int frames = 0;
            while (!box->GetComponent<Box>()->collidedState && !GameOverShown(game) && frames < 8 * 60) {
                game.Frames(1);
                ++frames;
            }
            EXPECT_LT(frames, 8 * 60) << "drop " << drops;
        }
        EXPECT_TRUE(GameOverShown(game)) << "still playing after " << drops << " drops";
    }
}

// Taps at one point of the screen, at random moments: the game ends within 60 drops.
TEST(BoxStackerTuning, RandomTapsEndTheGameWithinSixtyDrops) {
    Harness game(Player(99));
    game.Frames(1);
    Enter(game);
    std::mt19937 random(99);
    int drops = 0;
    while (!GameOverShown(game) && drops <= 60) {
        game.Frames(std::uniform_int_distribution<int>(60, 120)(random));
        game.Tap(kFieldX, kFieldY);
        ++drops;
    }
    game.Wait(8);
    EXPECT_TRUE(GameOverShown(game));
    EXPECT_LE(drops, 60);
}

// Leaving a scene ends every routine and delayed call of its objects: what is
// left running is what a fresh main screen runs, and nothing of the box stacker
// comes back to act on the main screen.
TEST(BoxStackerScene, LeavingEndsEveryRoutineOfTheOldScene) {
    Harness visited(Player());
    visited.Frames(1);
    Enter(visited);
    // A drop's pause is running, and a box that missed waits to be taken away.
    ASSERT_TRUE(DropAt(visited, 3.5f, 0.3f));
    for (int i = 0; i < 8 * 60 && !GameOverShown(visited); ++i) visited.Frames(1);
    ASSERT_TRUE(GameOverShown(visited));
    visited.Call("BoxGameController.MainGameOn");
    visited.Frames(1);
    ASSERT_EQ(visited.Command("scene"), "Play_01");

    Harness fresh(Player());
    fresh.Frames(1);
    fresh.Restart();
    fresh.Frames(1);
    visited.Frames(5);
    fresh.Frames(5);
    EXPECT_EQ(visited.Engine().RoutineCount(), fresh.Engine().RoutineCount());
    EXPECT_EQ(visited.Engine().DelayedCallCount(), fresh.Engine().DelayedCallCount());
    EXPECT_TRUE(visited.Engine().FindComponentsByClass("BoxSpawner").empty());
    EXPECT_TRUE(visited.Engine().FindComponentsByClass("Box").empty());
    EXPECT_EQ(visited.Engine().PhysicsIfAny(), nullptr);
}

// A doubling video still playing when the player goes home pays nothing more
// when it ends there, and doubles nothing in the next game.
TEST(BoxStackerScene, AVideoThatEndsAfterThePlayerLeftDoublesNothing) {
    Harness game(Player());
    game.Frames(1);
    Enter(game);
    ASSERT_EQ(game.Set("BoxGameController.CurrentScore", "6"), "ok");
    game.Call("BoxGameController.GameOver");
    game.Call("BoxGameController.AdsViewBtn");
    game.Frames(2);
    game.Call("BoxGameController.MainGameOn");
    game.Frames(2);
    ASSERT_EQ(game.Command("scene"), "Play_01");
    EXPECT_EQ(game.Get("DataController.Dia"), "6");
    game.Wait(5);
    EXPECT_EQ(game.Get("DataController.Dia"), "6");
    EXPECT_EQ(game.Get("DiaMiniCtrl.Adsbool"), "false");
    EXPECT_EQ(game.Get("DiaMiniCtrl.MiniDia"), "0");
    Enter(game);
    game.Frames(5);
    EXPECT_EQ(game.Get("BoxGameController.CurrentScore"), "0");
    EXPECT_EQ(game.Get("DiaMiniCtrl.MiniDia"), "0");
}

// A new game without going home replaces the last game's unpaid winnings.
TEST(BoxStackerScene, ANewGameReplacesTheUnpaidWinningsAtItsGameOver) {
    Harness game(Player());
    game.Frames(1);
    Enter(game);
    ASSERT_EQ(game.Set("BoxGameController.CurrentScore", "8"), "ok");
    game.Call("BoxGameController.GameOver");
    game.Call("BoxGameController.REGAME");
    game.Frames(3);
    EXPECT_EQ(game.Get("BoxGameController.CurrentScore"), "0");
    EXPECT_EQ(game.Get("DiaMiniCtrl.MiniDia"), "8");
    ASSERT_EQ(game.Set("BoxGameController.CurrentScore", "3"), "ok");
    game.Call("BoxGameController.GameOver");
    EXPECT_EQ(game.Get("DiaMiniCtrl.MiniDia"), "3");
}

// A level-up whose reward popup still waits when the player leaves for the box
// stacker (or the game is closed) shows it again on the way back, and pays once.
TEST(BoxStackerScene, AHeldBackLevelUpRewardIsShownAgainOnTheWayBack) {
    for (bool relaunch : {false, true}) {
        SCOPED_TRACE(relaunch ? "closed and launched again" : "back from the box stacker");
        Harness game(Player());
        game.Frames(1);
        game.Call("TreeLevelPopup.Close");
        ASSERT_EQ(game.Set("DataController.Dia", "0"), "ok");
        // Three points of experience make level 2, the fourth asks for its popup.
        for (int i = 0; i < 4; ++i) game.Call("MyLevelCtrl.PurchaseItem");
        ASSERT_EQ(game.Get("MyLevelCtrl.level"), "2");
        if (relaunch) {
            game.Restart();
            game.Frames(1);
        } else {
            Enter(game);
            game.Call("BoxGameController.MainGameOn");
            game.Frames(3);
        }
        game.Call("TreeLevelPopup.Close");
        game.Frames(2);
        EXPECT_EQ(game.Shown("MyLevelCtrl.TLvUpPanel"), "shown");
        EXPECT_EQ(game.Get("MyLevelCtrl.TLvdiaText"), "x2");
        game.Call("MyLevelCtrl.LvUpReward_OkBtn");
        EXPECT_EQ(game.Get("DataController.Dia"), "2");
        game.Restart();
        game.Frames(3);
        EXPECT_EQ(game.Shown("MyLevelCtrl.TLvUpPanel"), "hidden");
        EXPECT_EQ(game.Get("DataController.Dia"), "2");
    }
}

// The leaves offered after a long absence wait under their own key: an offer
// still up when the player leaves for the box stacker is there on the way back.
TEST(BoxStackerScene, AnOfflineOfferLeftForTheBoxStackerComesBack) {
    Harness::Options o = Player();
    o.prefill = [](platform::PreferenceStore& p) {
        p.SetInt("ReviewYesCheck", 1);
        p.SetInt("Seedling_isPurchased", 1);
        // Six hours away: more than the offer's four-hour period.
        p.SetString("OfflineTimerStr", "2024-03-01 06:00:00");
    };
    Harness game(o);
    game.Frames(1);
    ASSERT_EQ(game.Shown("OfflineTimerCtrl.gameObject/0"), "shown");
    Enter(game);
    game.Call("BoxGameController.MainGameOn");
    game.Frames(3);
    EXPECT_EQ(game.Shown("OfflineTimerCtrl.gameObject/0"), "shown");
    EXPECT_EQ(game.Get("OfflineTimerCtrl.Fullbool"), "true");
}

}  // namespace
}  // namespace grovanta
