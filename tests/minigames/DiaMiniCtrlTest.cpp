/*
 * Drives whole games through the Harness, by text paths and taps, to check how box stacker
 * winnings reach the main screen and what else the trip between the scenes touches: overlay, daily
 * panel, key timer and start button. A round has a fixed order: enter the scene, set a score, call
 * GameOver, call MainGameOn, then let frames pass so that the scene changes and the payment lands.
 * Restart begins a new launch on the same Harness, so values read after it show what was stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Services.h"
#include "minigames/BoxStackerSupport.h"
#include "minigames/boxstacker/DiaMiniCtrl.h"
#include "platform/GameServicesClient.h"
#include "platform/Log.h"

namespace grovanta {
namespace {

using namespace boxstacker_test;

// Writes down what the achievements are asked.
struct Counted : Achievements {
    // Each request as "counter+amount" in the order it came; counter 1 raised by 1 reads "1+1".
    std::vector<std::string> asks;
    void CurrentPlus(int32_t counter, int32_t amount) override {
        asks.push_back(std::to_string(counter) + "+" + std::to_string(amount));
    }
    void AdsRewardOn() override {}
};

Harness::Options Counting(Counted& counted) {
    Harness::Options o = Player();
    // The lambda keeps a reference to counted, which must therefore outlive the Harness built from
    // these options; the caller declares it first, so it is destroyed later.
    o.connectServices = [&](SceneServices& s) { s.achievements.Connect(counted); };
    return o;
}

// Ends a game of `score` points and goes back to the main screen.
void PlayAndGoHome(Harness& game, int score) {
    Enter(game);
    // A failed ASSERT returns from this helper alone; the calling test carries on with its next
    // check.
    ASSERT_EQ(game.Set("BoxGameController.CurrentScore", std::to_string(score)), "ok");
    game.Call("BoxGameController.GameOver");
    game.Call("BoxGameController.MainGameOn");
    game.Frames(3);
    ASSERT_EQ(game.Command("scene"), "Play_01");
}

TEST(DiaMiniCtrl, PaysTheWinningsOnTheMainScreenAndCountsAPlayASecondLater) {
    const struct {
        int score;
        int paid;
        std::vector<std::string> counted;
    } cases[] = {{9, 9, {"1+1"}}, {0, 0, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        Counted counted;
        Harness game(Counting(counted));
        game.Frames(1);
        // A balance other than 0 tells adding from overwriting: 5 + 9 is 14, where storing the
        // winnings alone would give 9.
        ASSERT_EQ(game.Set("DataController.Dia", "5"), "ok");
        platform::ScopedLogCapture log;
        PlayAndGoHome(game, c.score);
        EXPECT_EQ(game.Get("DataController.Dia"), std::to_string(5 + c.paid));
        EXPECT_EQ(game.Get("DiaMiniCtrl.MiniDia"), "0");
        EXPECT_EQ(game.Get("DiaMiniCtrl.MainPlaybool"), "true");
        EXPECT_EQ(log.CountContaining("MiniDiaTrans"), c.paid ? 1 : 0);
        // The payment is in by now, but the count is not yet asked for. For 0 points the list must
        // still be empty after the wait.
        EXPECT_TRUE(counted.asks.empty());
        game.Wait(1.1);
        EXPECT_EQ(counted.asks, c.counted);
    }
}

// Whenever the game is killed between the game over and the payment, the
// winnings are paid once: the stored "MiniDiaCount_" is what is owed.
TEST(DiaMiniCtrl, AKillAtAnyStepNeitherLosesNorDoublesTheWinnings) {
    enum Step { AtGameOver, AfterDoubling, AfterPayment, DuringOverlay };
    const struct {
        const char* name;
        Step step;
        int dia;
    } cases[] = {{"at the game over", AtGameOver, 7},
                 {"after the video doubled it", AfterDoubling, 14},
                 {"right after the payment", AfterPayment, 7},
                 {"while the overlay still shows", DuringOverlay, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness game(Player());
        game.Frames(1);
        Enter(game);
        // The capture spans both restarts, so the one MiniDiaTrans expected at the end covers the
        // later launches too.
        platform::ScopedLogCapture log;
        ASSERT_EQ(game.Set("BoxGameController.CurrentScore", "7"), "ok");
        game.Call("BoxGameController.GameOver");
        if (c.step == AfterDoubling) {
            game.Call("BoxGameController.AdsViewBtn");
            game.Wait(4);
        }
        if (c.step == AfterPayment || c.step == DuringOverlay) {
            game.Call("BoxGameController.MainGameOn");
            // One frame brings the main screen; with none, the restart comes when MainGameOn has
            // put the overlay up and nothing has run since.
            game.Frames(c.step == AfterPayment ? 1 : 0);
        }
        game.Restart();
        game.Frames(2);
        EXPECT_EQ(game.Get("DataController.Dia"), std::to_string(c.dia));
        EXPECT_EQ(game.Get("DiaMiniCtrl.MiniDia"), "0");
        // A second restart finds a debt that was paid but not cleared: 7 would turn into 14 here.
        game.Restart();
        game.Frames(2);
        EXPECT_EQ(game.Get("DataController.Dia"), std::to_string(c.dia));
        EXPECT_EQ(log.CountContaining("MiniDiaTrans"), 1);
    }
}

TEST(DiaMiniCtrl, ANewBestReachesTheLeaderboardAtTheNextLaunch) {
    Harness::Options o = Player();
    o.prefill = [](platform::PreferenceStore& p) {
        p.SetInt("ReviewYesCheck", 1);
        p.SetInt("BoxBestScore_DiaMini", 20);
    };
    Harness game(o);
    game.Frames(1);
    Enter(game);
    ASSERT_EQ(game.Set("BoxGameController.CurrentScore", "25"), "ok");
    game.Call("BoxGameController.GameOver");
    // GameOver stores 25 as the current score at once, while the best stays 20 until the next
    // launch takes it over.
    EXPECT_EQ(game.Get("DiaMiniCtrl.BoxCurrentScore_DiaMini"), "25");
    game.Call("BoxGameController.MainGameOn");
    game.Frames(3);
    // Not in this run: the bridge's start is once a launch.
    EXPECT_EQ(game.Get("DiaMiniCtrl.BoxBestScore_DiaMini"), "20");
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Get("DiaMiniCtrl.BoxBestScore_DiaMini"), "25");
    // The leaderboard operation: not signed in yet, so it signs in first.
    EXPECT_EQ(game.Engine().GameServices().Pending(), 1u);
    game.Frames(30);
    EXPECT_EQ(game.Get("GameServicesBtn.Loginbool"), "true");
}

TEST(DiaMiniCtrl, StoredScoresThatAreNegativeOrNoNumbersReadAsNothing) {
    const struct {
        const char* key;
        const char* path;
    } keys[] = {{"MiniDiaCount_", "DiaMiniCtrl.MiniDia"},
                {"BoxCurrentScore_DiaMini", "DiaMiniCtrl.BoxCurrentScore_DiaMini"},
                {"BoxBestScore_DiaMini", "DiaMiniCtrl.BoxBestScore_DiaMini"},
                {"Box_BestScore", "BoxGameController.BoxBestScore"}};
    for (const auto& k : keys)
        for (bool text : {false, true}) {
            SCOPED_TRACE(std::string(k.key) + (text ? " as text" : " below 0"));
            Harness::Options o = Player();
            o.prefill = [&](platform::PreferenceStore& p) {
                p.SetInt("ReviewYesCheck", 1);
                if (text)
                    p.SetString(k.key, "lots");
                else
                    p.SetInt(k.key, -40);
            };
            // Started before the Harness, because a bad value is reported when it is read, which
            // may be during the start.
            platform::ScopedLogCapture log;
            Harness game(o);
            game.Frames(1);
            EXPECT_EQ(game.Get("DataController.Dia"), "0");
            // rfind at position 0 is a prefix test: the BoxGameController path is read in the box
            // stacker, the others on the main screen.
            if (std::string(k.path).rfind("BoxGame", 0) == 0) Enter(game);
            EXPECT_EQ(game.Get(k.path), "0");
            // Read a second time so that the single log line expected below also rules out a
            // report per read.
            EXPECT_EQ(game.Get(k.path), "0");
            EXPECT_EQ(log.CountContaining(std::string("\"") + k.key + "\""), 1);
        }
}

TEST(DiaMiniCtrl, IsOneObjectForTheWholeRunInBothScenes) {
    Harness game(Player());
    game.Frames(1);
    // Two round trips, since each return loads the main screen again and could bring a further
    // copy.
    for (int visit = 0; visit < 2; ++visit) {
        EXPECT_EQ(game.Engine().FindComponentsByClass("DiaMiniCtrl").size(), 1u);
        // Index 1 asks for a second instance; an answer starting with "error:" means there is
        // none.
        EXPECT_EQ(game.Get("DiaMiniCtrl[1].MiniDia").rfind("error:", 0), 0u);
        Enter(game);
        EXPECT_EQ(game.Engine().FindComponentsByClass("DiaMiniCtrl").size(), 1u);
        EXPECT_EQ(game.Get("DiaMiniCtrl[1].MiniDia").rfind("error:", 0), 0u);
        game.Call("BoxGameController.MainGameOn");
        game.Frames(3);
    }
    // A second bridge that a scene brings goes at once.
    platform::SceneObject* extra = game.Engine().CreateObject("DiaMiniCtrl");
    extra->AddComponent<DiaMiniCtrl>();
    game.Frames(1);
    EXPECT_EQ(game.Engine().FindComponentsByClass("DiaMiniCtrl").size(), 1u);
}

// The daily panel opens by itself once a run, not at every return from the box stacker.
TEST(DiaMiniCtrl, TheDailyPanelOpensOnceARunOnItsFlag) {
    Harness::Options o = Player();
    o.dailyPanel = true;
    Harness game(o);
    game.Frames(1);
    game.Call("TreeLevelPopup.Close");
    game.Wait(1.5);
    EXPECT_EQ(game.Shown("DailyRewardCtrl.DailyMainPanel"), "shown");
    EXPECT_EQ(game.Get("DiaMiniCtrl.firstcheck"), "1");
    game.Call("DailyRewardCtrl.CloseBtn_Close");
    Enter(game);
    game.Call("BoxGameController.MainGameOn");
    game.Frames(3);
    // As long a wait as at the first start, so hidden means the panel is not coming rather than
    // not there yet.
    game.Wait(1.5);
    EXPECT_EQ(game.Shown("DailyRewardCtrl.DailyMainPanel"), "hidden");
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Get("DiaMiniCtrl.firstcheck"), "1");
}

TEST(LoadingOverlay, ShowsAtTheFirstStartAndOnTheWayBackForHalfASecond) {
    Harness game(Player());
    game.Frames(1);
    EXPECT_EQ(game.Shown("DiaMiniCtrl.LoadingPanel"), "shown");
    game.Wait(0.5);
    EXPECT_EQ(game.Shown("DiaMiniCtrl.LoadingPanel"), "hidden");
    Enter(game);
    // Never over the box stacker's play field.
    game.Wait(2);
    EXPECT_EQ(game.Shown("DiaMiniCtrl.LoadingPanel"), "hidden");
    game.Call("BoxGameController.MainGameOn");
    EXPECT_EQ(game.Shown("DiaMiniCtrl.LoadingPanel"), "shown");
    // No frame has run since MainGameOn: the overlay is up, with its slider back at 0, before the
    // scene changes beneath it.
    EXPECT_EQ(game.Get("DiaMiniCtrl.SliderValue"), "0");
    game.Frames(1);
    EXPECT_EQ(game.Command("scene"), "Play_01");
    EXPECT_EQ(game.Shown("DiaMiniCtrl.LoadingPanel"), "shown");
    game.Frames(15);
    // The wide band leaves room for the frame length but rules out a slider that stands still or
    // jumps to the end.
    EXPECT_GT(Number(game, "DiaMiniCtrl.SliderValue"), 0.2f);
    EXPECT_LT(Number(game, "DiaMiniCtrl.SliderValue"), 0.8f);
    game.Wait(0.5);
    EXPECT_EQ(game.Shown("DiaMiniCtrl.LoadingPanel"), "hidden");
}

TEST(BoxGameCooltimer, ShowsTheKeyComingBackAndGivesItAtTheEnd) {
    Harness game(Player());
    game.Frames(1);
    game.Call("TreeLevelPopup.Close");
    // KeyUse takes the place of Enter here, because spending the key is what sets the timer going.
    game.Call("BoxGameMakeTimer_Ctrl.KeyUse");
    game.Frames(3);
    ASSERT_EQ(game.Command("scene"), "BoxStacker");
    game.Call("BoxGameController.MainGameOn");
    game.Frames(3);
    EXPECT_EQ(game.Get("DataController.BoxGameKey"), "0");
    EXPECT_EQ(game.Shown("BoxGameMakeTimer_Ctrl.CoolTimer"), "shown");
    EXPECT_EQ(game.Shown("BoxGameMakeTimer_Ctrl.Offbar"), "shown");
    EXPECT_EQ(game.Get("BoxGameCooltimer.canSlider"), "true");
    const struct {
        float seconds;
        // The bar is not linear. With t = elapsed / 3600 the numbers fit t * t * (3 - 2 * t): 1800
        // seconds give t = 0.5 and a fill of 0.5, 900 give t = 0.25 and 0.0625 * 2.5 = 0.15625.
        float fill;
    } fills[] = {{1800, 0.5f}, {900, 0.15625f}};
    for (const auto& f : fills) {
        ASSERT_EQ(game.Set("BoxGameCooltimer.updateTime", std::to_string(f.seconds)), "ok");
        game.Frames(1);
        EXPECT_NEAR(Number(game, "BoxGameCooltimer.fillAmount"), f.fill, 1e-3f);
    }
    // The elapsed time is in the store at every frame it runs.
    const std::string before = game.Command("pref get updateTime");
    game.Frames(1);
    EXPECT_NE(game.Command("pref get updateTime"), before);
    // A hundredth of a second short of 3600, so the two frames cross the end and the elapsed time
    // starts over at 0.
    ASSERT_EQ(game.Set("BoxGameCooltimer.updateTime", "3599.99"), "ok");
    game.Frames(2);
    EXPECT_EQ(game.Get("DataController.BoxGameKey"), "1");
    EXPECT_EQ(game.Get("BoxGameCooltimer.updateTime"), "0");
    EXPECT_EQ(game.Get("BoxGameCooltimer.canSlider"), "false");
    EXPECT_EQ(game.Shown("BoxGameMakeTimer_Ctrl.Offbar"), "hidden");
    EXPECT_EQ(game.Shown("BoxGameMakeTimer_Ctrl.CoolTimer"), "hidden");
    // With the key back, the button plays again.
    game.Call("BoxGameMakeTimer_Ctrl.KeyUse");
    game.Frames(3);
    EXPECT_EQ(game.Command("scene"), "BoxStacker");
}

// The minigame button on the screen is pressed by tapping it.
TEST(MiniGameButton, ATapPlaysWithTheKeyAndOffersAVideoWithout) {
    for (bool key : {true, false}) {
        SCOPED_TRACE(key ? "with the key" : "without it");
        Harness game(Player());
        game.Frames(1);
        game.Call("TreeLevelPopup.Close");
        // The case with the key sets nothing, as a new game from Player() already holds one.
        if (!key) {
            ASSERT_EQ(game.Set("DataController.BoxGameKey", "0"), "ok");
        }
        // Long enough for the loading overlay, which stays half a second after the start, to be
        // gone before the tap.
        game.Wait(0.6);
        // Tap takes a point, so the middle is worked out from the rectangle, wherever the layout
        // puts it: x 100 and width 80 would give 140.
        const platform::Rect r = game.Engine().FindObject("MiniGameButton")->WorldRect();
        game.Tap(r.x + r.w / 2, r.y + r.h / 2);
        game.Frames(2);
        EXPECT_EQ(game.Command("scene"), key ? "BoxStacker" : "Play_01");
        if (!key) {
            EXPECT_EQ(game.Shown("GM.AdsPanel/3"), "shown");
            // The offer's video, then the reward panel's close: into the box stacker.
            game.Call("AdManager.ShowRewardAd");
            game.Set("AdManager.ItemType", "4");
            game.Wait(4);
            game.Call("AdManager.VideoRewardPanel_Close");
            game.Frames(2);
            EXPECT_EQ(game.Command("scene"), "BoxStacker");
        }
    }
}

}  // namespace
}  // namespace grovanta
