/*
 * Plays the nine achievement rows through the harness: counts raise a row's current value,
 * reaching its max turns on the claim and video buttons, and a claim pays diamonds, adds a star
 * and moves max on. Tests start from the stored values that Player writes, raise a counter with
 * Count or with the game action behind it, then read the row through paths built by Row. A
 * finished video doubles the next claim of the row that asked for it. Restart is used to show what
 * is kept in the preferences, so frames are run after it before the rows are read again.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "support/CaseName.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// A player past the tutorial with `dia` diamonds.
Harness::Options Player(int32_t dia = 0, std::function<void(platform::PreferenceStore&)> more = {}) {
    Harness::Options o;
    // Captured by value, since the prefill runs after this function has returned. `more` comes
    // last, so it can overwrite the values above; it is tested first because calling an empty
    // std::function throws.
    o.prefill = [=](platform::PreferenceStore& p) {
        p.SetInt("ReviewYesCheck", 1);
        p.SetInt("DiaCount_", dia);
        if (more) more(p);
    };
    return o;
}

// "x" and the diamonds, as a row's reward reads.
std::string Times(int amount) {
    std::string text = "x";
    text += std::to_string(amount);
    return text;
}

// The path of a field in row k, 0 to 8: Row(5, "current") is "AchieMyLevelCtrl[5].current".
std::string Row(int k, const std::string& field) {
    return "AchieMyLevelCtrl[" + std::to_string(k) + "]." + field;
}

// Throws, and so fails the test, if the answer is not a number.
int Dia(Harness& game) { return std::stoi(game.Get("DataController.Dia")); }

// Counts `times` on counter k through the panel's own operation.
void Count(Harness& game, int k, int times) {
    for (int i = 0; i < times; ++i) {
        // Counter 2 is called with an amount, as an exchange can count several potions at once;
        // the others go up by one a call.
        if (k == 2)
            game.Call("AchievementCtrl.CurrentPlus_2", 1);
        else
            game.Call("AchievementCtrl.CurrentPlus_" + std::to_string(k));
    }
}

class EveryCounter : public ::testing::TestWithParam<int> {};

// Each star: the threshold reached turns the buttons on, the claim pays the
// star's diamonds and triples the threshold; after the fifth nothing more is
// claimed, the threshold stays 243 and the counter keeps counting.
TEST_P(EveryCounter, ThresholdsTripleAndFiveStarsPayTwoFiveEightFifteenTwenty) {
    const int k = GetParam();
    Harness game(Player());
    game.Frames(2);
    game.Call("AchievementCtrl.AchievementPanel_Open");
    const int thresholds[] = {3, 9, 27, 81, 243};
    const int rewards[] = {2, 5, 8, 15, 20};
    int counted = 0;
    for (int star = 0; star < 5; ++star) {
        EXPECT_EQ(game.Get(Row(k, "max")), std::to_string(thresholds[star]));
        EXPECT_EQ(game.Get(Row(k, "RewardText")), Times(rewards[star]));
        // A claim does not reset the counter, so each star adds just the difference. The first
        // star counts 3 - 1 - 0 = 2 and then 1; the second counts 9 - 1 - 3 = 5, which brings the
        // total to 8, and then 1.
        Count(game, k, thresholds[star] - 1 - counted);
        counted = thresholds[star] - 1;
        // One below the threshold the claim is still off, so the next single count is what turns
        // it on.
        EXPECT_EQ(game.Get(Row(k, "ReBtnUsable")), "false") << "star " << star;
        Count(game, k, 1);
        ++counted;
        EXPECT_EQ(game.Get(Row(k, "ReBtnUsable")), "true") << "star " << star;
        EXPECT_EQ(game.Shown(Row(k, "ReBtn_On")), "shown");
        EXPECT_EQ(game.Shown(Row(k, "AdBtn_On")), "shown");
        const int before = Dia(game);
        game.Call(Row(k, "RewardGetBtn"));
        // Measured as a difference, because the diamonds of the earlier stars are still in the
        // total.
        EXPECT_EQ(Dia(game) - before, rewards[star]) << "star " << star;
        EXPECT_EQ(game.Get(Row(k, "level")), std::to_string(star + 1));
        EXPECT_EQ(game.Shown(Row(k, "StarList[" + std::to_string(star) + "]")), "shown");
    }
    // The fifth claim does not triple again to 729: max, the reward text and the star row stay at
    // their last values.
    EXPECT_EQ(game.Get(Row(k, "max")), "243");
    EXPECT_EQ(game.Get(Row(k, "RewardText")), "x20");
    EXPECT_EQ(game.Shown(Row(k, "StarClear")), "shown");
    EXPECT_EQ(game.Get(Row(k, "currentText")), "243/243");
    // 243 + 300 = 543. The stored count goes on past the last threshold, yet the claim button
    // stays off because no star is left.
    Count(game, k, 300);
    EXPECT_EQ(game.Get(Row(k, "current")), "543");
    EXPECT_EQ(game.Get(Row(k, "ReBtnUsable")), "false");
    const int before = Dia(game);
    // Both ways to claim are tried, the button's and the one behind it; neither may pay a sixth
    // time.
    game.Call(Row(k, "RewardGetBtn"));
    game.Call(Row(k, "PurchaseItem"));
    EXPECT_EQ(Dia(game), before);
    // All of it is there after a relaunch.
    game.Restart();
    game.Frames(2);
    game.Call("AchievementCtrl.AchievementPanel_Open");
    EXPECT_EQ(game.Get(Row(k, "level")), "5");
    EXPECT_EQ(game.Get(Row(k, "current")), "543");
    EXPECT_EQ(game.Get(Row(k, "max")), "243");
    EXPECT_EQ(game.Shown(Row(k, "StarClear")), "shown");
    EXPECT_EQ(game.Get(Row(k, "ReBtnUsable")), "false");
}

// Range leaves out its end, so this gives counters 0 to 8, one test for each row.
INSTANTIATE_TEST_SUITE_P(Counters, EveryCounter, ::testing::Range(0, 9),
                         [](const auto& info) { return "Counter" + std::to_string(info.param); });

TEST(AchievementCtrl, EachRowHasItsOwnKeysTitleAndBar) {
    Harness game(Player());
    game.Frames(2);
    // These names are also the stems of the stored keys: row 6 keeps its values under
    // AchieveUpgrade_current, AchieveUpgrade_max and AchieveUpgrade_level.
    const char* names[] = {"AchieveVideo",   "AchieveMiniGame", "AchieveExchange",
                           "AchieveAuto",    "AchieveBlue",     "AchieveRed",
                           "AchieveUpgrade", "AchieveRoulette", "AchieveRandomCase"};
    const char* titles[] = {"Video ads viewed",    "MiniGame play count",      "Dia --> item exchange",
                            "Auto use count",      "Blue item use count",      "Red item use count",
                            "Total upgrade count", "Total roulette use count", "Total RandomCase count"};
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(game.Get(Row(k, "myname")), names[k]);
        EXPECT_EQ(game.Get(Row(k, "myTitleText")), titles[k]);
    }
    // Two of three, so the text and the bar can be told apart from both an empty and a full row.
    Count(game, 6, 2);
    EXPECT_EQ(game.Get(Row(6, "currentText")), "2/3");
    EXPECT_EQ(game.Get(Row(6, "sliderValue")), "2");
    EXPECT_EQ(game.Get(Row(6, "sliderMax")), "3");
    // Read with no restart or further frame in between, so a count is stored as it happens. The
    // untouched max and level are stored with their starting values as well.
    EXPECT_EQ(game.Command("pref get AchieveUpgrade_current"), "2");
    EXPECT_EQ(game.Command("pref get AchieveUpgrade_max"), "3");
    EXPECT_EQ(game.Command("pref get AchieveUpgrade_level"), "0");
}

TEST(AchievementCtrl, ThePanelOpensOnlyFromItsButtonAndFollowsTheLanguage) {
    Harness game(Player());
    game.Frames(1);
    EXPECT_EQ(game.Shown("AchievementCtrl.AchievementPanel"), "hidden");
    // Goes past two seconds into the main screen, the moment at which a waiting box stacker video
    // is counted; the panel must stay hidden through that too.
    game.Wait(2.1);
    EXPECT_EQ(game.Shown("AchievementCtrl.AchievementPanel"), "hidden");
    game.Call("AchievementCtrl.AchievementPanel_Open");
    EXPECT_EQ(game.Shown("AchievementCtrl.AchievementPanel"), "shown");
    EXPECT_EQ(game.Get("AchievementCtrl.MainTitleText"), "Achievement");
    // The language changes while the panel is open, and its texts must follow without reopening
    // it.
    game.Call("Language_Ctrl.LanguageChoice_Korean");
    EXPECT_EQ(game.Get("AchievementCtrl.MainTitleText"), "업적");
    EXPECT_EQ(game.Get(Row(5, "myTitleText")), "빨강물약 사용 횟수");
    EXPECT_EQ(game.Get(Row(8, "myTitleText")), "총 랜덤 뽑기 횟수");
    game.Key("Escape");
    game.Frames(1);
    EXPECT_EQ(game.Shown("AchievementCtrl.AchievementPanel"), "hidden");
}

TEST(AchievementCtrl, OpeningThePanelPutsOutTheGlowUntilTheNextRewardIsReady) {
    Harness game(Player());
    game.Frames(2);
    // Three counts reach the first threshold, which makes row 4 ready and lights the glow.
    Count(game, 4, 3);
    EXPECT_EQ(game.Shown("AchievementCtrl.BtnGlow"), "shown");
    game.Call("AchievementCtrl.AchievementPanel_Open");
    EXPECT_EQ(game.Shown("AchievementCtrl.BtnGlow"), "hidden");
    game.Call("AchievementCtrl.AchievementPanel_Close");
    // Row 4 is still unclaimed here, so a reward that is merely left over does not relight the
    // glow, but row 3 becoming ready does.
    Count(game, 3, 3);
    EXPECT_EQ(game.Shown("AchievementCtrl.BtnGlow"), "shown");
    // One claim of the two ready leaves the glow on.
    game.Call(Row(3, "RewardGetBtn"));
    EXPECT_EQ(game.Shown("AchievementCtrl.BtnGlow"), "shown");
    game.Call(Row(4, "RewardGetBtn"));
    EXPECT_EQ(game.Shown("AchievementCtrl.BtnGlow"), "hidden");
    // A start with a reward ready shows the glow.
    Count(game, 7, 3);
    game.Restart();
    game.Frames(2);
    EXPECT_EQ(game.Shown("AchievementCtrl.BtnGlow"), "shown");
    EXPECT_EQ(game.Get(Row(7, "ReBtnUsable")), "true");
}

TEST(AchievementCtrl, AClaimTooEarlyPaysNothing) {
    Harness game(Player(10));
    game.Frames(2);
    // Two of the three counts needed. The ten diamonds the player starts with would show a wrong
    // charge as well as a wrong payment.
    Count(game, 1, 2);
    game.Call(Row(1, "PurchaseItem"));
    game.Call(Row(1, "RewardGetBtn"));
    EXPECT_EQ(Dia(game), 10);
    EXPECT_EQ(game.Get(Row(1, "level")), "0");
}

TEST(AchievementCtrl, TenPotionsExchangedAtOnceCountTenAndTheButtonsWaitForTheNextExchange) {
    Harness game(Player(100));
    game.Frames(2);
    // The first call picks the amount and the second makes the exchange. Ten potions go on the
    // counter in one step, past both 3 and 9.
    game.Call("DiaTransfer.BlueBtnx10");
    game.Call("DiaTransfer.BlueBtnDia");
    EXPECT_EQ(game.Get(Row(2, "current")), "10");
    EXPECT_EQ(game.Get(Row(2, "ReBtnUsable")), "true");
    // One claim moves one star, from 3 to 9, however far the count has already run. The buttons
    // are turned on by counting, not by claiming, which is why another exchange is needed to reach
    // the second star.
    game.Call(Row(2, "RewardGetBtn"));
    EXPECT_EQ(game.Get(Row(2, "max")), "9");
    // 10 of 9 already, but the buttons stay off until the next count.
    EXPECT_EQ(game.Get(Row(2, "ReBtnUsable")), "false");
    game.Call("DiaTransfer.BlueBtnx1");
    game.Call("DiaTransfer.BlueBtnDia");
    EXPECT_EQ(game.Get(Row(2, "current")), "11");
    EXPECT_EQ(game.Get(Row(2, "ReBtnUsable")), "true");
}

TEST(AchievementCtrl, ThreeRedPotionsEnableRowFiveAndTheVideoDoublesTheClaim) {
    Harness game(Player(0));
    game.Frames(2);
    game.Call("AchievementCtrl.AchievementPanel_Open");
    Count(game, 5, 3);
    game.Call(Row(5, "AdsViewBtn"));
    EXPECT_EQ(game.Get("AdManager.ItemType"), "9");
    // Read while the video is still playing: it is counted when it ends, so the rise of one falls
    // inside the wait below.
    const int videosBefore = std::stoi(game.Get(Row(0, "current")));
    // Long enough for the video to finish and its reward to be handed to the row that asked.
    game.Wait(4);
    EXPECT_EQ(game.Get(Row(5, "adsbool")), "true");
    // The first star's 2 diamonds doubled. The video button is swapped for its off picture, as the
    // doubling is already in hand.
    EXPECT_EQ(game.Get(Row(5, "RewardText")), "x4");
    EXPECT_EQ(game.Shown(Row(5, "AdBtn_On")), "hidden");
    EXPECT_EQ(game.Shown(Row(5, "AdBtn_Off")), "shown");
    EXPECT_EQ(game.Get(Row(0, "current")), std::to_string(videosBefore + 1));
    game.Call(Row(5, "RewardGetBtn"));
    EXPECT_EQ(Dia(game), 4);
    // The claim uses the doubling up, so the second star reads its plain 5 and not 10.
    EXPECT_EQ(game.Get(Row(5, "adsbool")), "false");
    EXPECT_EQ(game.Get(Row(5, "RewardText")), "x5");
}

// A kill between the video and the claim: the next start still pays double, once.
TEST(AchievementCtrl, TheDoublingOfAWatchedVideoOutlivesARelaunchAndIsPaidOnce) {
    Harness game(Player(0));
    game.Frames(2);
    Count(game, 6, 3);
    game.Call(Row(6, "AdsViewBtn"));
    game.Wait(4);
    // The doubling is stored when the video ends and not at the claim, which is what lets it
    // survive the restart below.
    EXPECT_EQ(game.Command("pref get AchieveUpgrade_ads"), "1");
    game.Restart();
    game.Frames(2);
    EXPECT_EQ(game.Get(Row(6, "adsbool")), "true");
    EXPECT_EQ(game.Get(Row(6, "RewardText")), "x4");
    EXPECT_EQ(game.Get(Row(6, "ReBtnUsable")), "true");
    // The claim is on but the video is off: a star already doubled cannot be doubled again after a
    // relaunch.
    EXPECT_EQ(game.Get(Row(6, "AdsBtnUsable")), "false");
    game.Call(Row(6, "RewardGetBtn"));
    EXPECT_EQ(Dia(game), 4);
    // The key is removed with the payment, so the second restart finds no doubling and the
    // diamonds stay at 4.
    EXPECT_EQ(game.Command("pref get AchieveUpgrade_ads"), "<none>");
    game.Restart();
    game.Frames(2);
    EXPECT_EQ(Dia(game), 4);
    EXPECT_EQ(game.Get(Row(6, "level")), "1");
    EXPECT_EQ(game.Get(Row(6, "adsbool")), "false");
    EXPECT_EQ(game.Get(Row(6, "RewardText")), "x5");
}

// A kill while the video plays: nothing was watched, so nothing is doubled and nothing lost.
TEST(AchievementCtrl, AGameEndedDuringTheVideoLeavesTheStarToClaimAsItWas) {
    Harness game(Player(0));
    game.Frames(2);
    Count(game, 7, 3);
    game.Call(Row(7, "AdsViewBtn"));
    // Short enough that the video is still playing when the game ends, so no doubling has been
    // stored. The star then pays its plain 2, and its video can be asked for again.
    game.Wait(1);
    game.Restart();
    game.Frames(2);
    EXPECT_EQ(game.Get(Row(7, "adsbool")), "false");
    EXPECT_EQ(game.Get(Row(7, "ReBtnUsable")), "true");
    EXPECT_EQ(game.Get(Row(7, "AdsBtnUsable")), "true");
    game.Call(Row(7, "RewardGetBtn"));
    EXPECT_EQ(Dia(game), 2);
}

TEST(AchievementCtrl, ACodeNineVideoWithNoRowWaitingDoublesNothingAndCountsAsAVideo) {
    platform::ScopedLogCapture log;
    Harness game(Player(0));
    game.Frames(2);
    Count(game, 5, 3);
    // Starts the video at the ad controller and not from a row's own button, so no row is waiting
    // when the reward arrives.
    game.Call("AdManager.RewardVideo_9");
    EXPECT_EQ(game.Get("AdManager.ItemType"), "9");
    game.Wait(4);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(game.Get(Row(k, "adsbool")), "false") << k;
    EXPECT_EQ(game.Get(Row(0, "current")), "1");
    // The reward is taken as handled even though no row wanted it; were it left pending, later
    // frames could handle it again. The five frames at the end check that the video count stays at
    // 1 and does not go up with each frame.
    EXPECT_EQ(game.Get("AdManager.Rewardint"), "0");
    int lines = 0;
    for (const std::string& line : log.Lines())
        if (line.find("AchievementCtrl: a video for an achievement") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    game.Frames(5);
    EXPECT_EQ(game.Get(Row(0, "current")), "1");
}

TEST(AchievementCtrl, ABoxStackerVideoIsCountedTwoSecondsIntoTheMainScreen) {
    Harness game(Player(0));
    game.Frames(1);
    // Sets the flag by hand in place of watching a video. The waits look just before and just
    // after two seconds, at 1.9 and 2.1, and the flag must be cleared so that the video counts
    // once.
    game.Set("DiaMiniCtrl.Achievebool", "true");
    game.Wait(1.9);
    EXPECT_EQ(game.Get(Row(0, "current")), "0");
    game.Wait(0.2);
    EXPECT_EQ(game.Get(Row(0, "current")), "1");
    EXPECT_EQ(game.Get("DiaMiniCtrl.Achievebool"), "false");
}

// The counters the rest of the game raises, each from the thing it counts.
TEST(AchievementCtrl, TheMinigamePlayAndTheDrawPlantedCountOnTheirRows) {
    Harness game(Player(50, [](platform::PreferenceStore& p) {
        p.SetString("TileList", "3.3.9");
        p.SetInt("ObjChildCount", 1);
    }));
    // The board finds its free tiles half a second into the start, and the drawn tree needs one of
    // them to be planted.
    game.Wait(0.6);
    game.Call("TreeLevelPopup.Close");
    game.Call("DiaMiniCtrl.MiniGameCount_Delay");
    EXPECT_EQ(game.Get(Row(1, "current")), "1");
    game.Call("RandomCaseCtrl.RandomCasePanel_Open");
    game.Call("RandomCaseCtrl.PushBtn");
    game.Wait(1);
    // Drawing alone does not count; the counter goes up when the drawn tree is planted.
    EXPECT_EQ(game.Get(Row(8, "current")), "0");
    game.Call("RandomCaseCtrl.PlantBtn");
    EXPECT_EQ(game.Get(Row(8, "current")), "1");
}

TEST(AchievementCtrl, ADamagedStoredCountStartsFromItsDefault) {
    // Each key is damaged in its own way: text that is no number reads as 0, a negative threshold
    // as the first one, 3. The level is a readable number out of range, so it is cut to the five
    // stars there are and not reset to 0.
    Harness game(Player(0, [](platform::PreferenceStore& p) {
        p.SetString("AchieveRed_current", "lots");
        p.SetString("AchieveRed_max", "-4");
        p.SetInt("AchieveRed_level", 9);
    }));
    game.Frames(2);
    EXPECT_EQ(game.Get(Row(5, "current")), "0");
    EXPECT_EQ(game.Get(Row(5, "max")), "3");
    EXPECT_EQ(game.Get(Row(5, "level")), "5");
}

}  // namespace
}  // namespace grovanta
