/*
 * Buys upgrades in a running game and checks the price, the label, the stored level and the value
 * that moves on DataController. A test sets the gold it needs, calls the purchase on a row by its
 * index and reads the result back as text. One test taps the screen instead, and one connects its
 * own achievement service before the game starts. Later tests take rows to their top level, where
 * the button shows MAX and a purchase changes nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Services.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// The index picks the upgrade: 0 maxAllTree, 1 maxCoolTree, 2 coolDownTime, 3 maxAutoItem, 4
// AutoItemMakeTimer, 5 AutoTimer, 6 FeverTimer, 7 AutoMergeSpeed together with AutoCoroutineTime.
std::string Up(int i, const std::string& field) {
    return "UpgradeButton[" + std::to_string(i) + "]." + field;
}
// Calls the purchase directly, so whatever lies in front of the button plays no part. Most callers
// drop the reply and judge the purchase by gold, price or value.
std::string Buy(Harness& game, int i) {
    return game.Call("UpgradeButton[" + std::to_string(i) + "].PurchaseUpgrade");
}

TEST(UpgradeButton, BoardSizeShowsFiveToSixAndCostsOneHundredThenNineHundred) {
    Harness game;
    game.Frames(1);
    EXPECT_EQ(game.Get(Up(0, "upgradeDisplayer")), "Max holding trees  5 -> 6");
    EXPECT_EQ(game.Get(Up(0, "upgradeBuy")), "100");
    // Gold equal to the price is enough: 100 pays for the first step and leaves 0.
    game.Set("DataController.gold", "100");
    EXPECT_EQ(Buy(game, 0), "ok");
    EXPECT_EQ(game.Get("DataController.gold"), "0");
    EXPECT_EQ(game.Get("DataController.maxAllTree"), "6");
    EXPECT_EQ(game.Get(Up(0, "level")), "2");
    EXPECT_EQ(game.Get(Up(0, "upgradeDisplayer")), "Max holding trees  6 -> 7");
    EXPECT_EQ(game.Get(Up(0, "upgradeBuy")), "900");
    EXPECT_EQ(game.Command("pref get Upgrade_maxAllTree_level"), "2");
    EXPECT_EQ(game.Command("pref get Upgrade_maxAllTree_cost"), "900");

    // After the restart, the level, the price and the raised value must all come back without
    // another purchase.
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Get(Up(0, "upgradeDisplayer")), "Max holding trees  6 -> 7");
    EXPECT_EQ(game.Get(Up(0, "upgradeBuy")), "900");
    EXPECT_EQ(game.Get("DataController.maxAllTree"), "6");
}

TEST(UpgradeButton, PricesTriplePerLevelAfterTheFirst) {
    Harness game;
    game.Frames(1);
    game.Set("DataController.gold", "1000000");
    // The price shown after each purchase, which is the price of the next one. The A stands for
    // thousands: 900 x 3 = 2700 shows as "2.7A".
    const char* prices[] = {"900", "2.7A", "8.1A", "24.3A", "72.9A"};
    for (const char* price : prices) {
        Buy(game, 0);
        EXPECT_EQ(game.Get(Up(0, "upgradeBuy")), price);
    }
    // Five purchases were paid, 36100 in all, which leaves 963900. The last price shown, 72.9A,
    // was not paid.
    EXPECT_EQ(game.Get("DataController.gold"), std::to_string(1000000 - 100 - 900 - 2700 - 8100 - 24300));
}

TEST(UpgradeButton, TimerStepsAddUpInSinglePrecisionAndShowHundredths) {
    Harness game;
    game.Frames(1);
    EXPECT_EQ(game.Get(Up(2, "upgradeDisplayer")), "Create timer reduction  15 -> 14.9");
    // A 1 with 40 zeros is beyond a 64-bit integer, so gold has to be handed over as text.
    game.Set("DataController.gold", "1" + std::string(40, '0'));
    Buy(game, 2);
    EXPECT_EQ(game.Get("DataController.coolDownTime"), "14.9");
    EXPECT_EQ(game.Get(Up(2, "upgradeDisplayer")), "Create timer reduction  14.9 -> 14.8");
    // With the purchase above these make ten steps of 0.1, from 15 down to 14. The label must read
    // a plain 14, whatever small error the repeated steps leave behind.
    for (int i = 0; i < 9; ++i) Buy(game, 2);
    EXPECT_EQ(game.Get(Up(2, "upgradeDisplayer")), "Create timer reduction  14 -> 13.9");
}

// One purchase of one upgrade: before and after are the complete label texts around it, and value
// is what the DataController field reads afterwards.
struct ShownStep {
    int upgrade;
    const char* before;
    const char* after;
    const char* field;
    const char* value;
};

TEST(UpgradeButton, EachUpgradeStepsItsOwnValue) {
    const ShownStep cases[] = {
        {1, "Increase Timer Tree Max  3 -> 4", "Increase Timer Tree Max  4 -> 5", "maxCoolTree", "4"},
        {3, "Increase the max of Auto  2 -> 3", "Increase the max of Auto  3 -> 4", "maxAutoItem", "3"},
        {4, "Reduce creation time  120 -> 119", "Reduce creation time  119 -> 118", "AutoItemMakeTimer",
         "119"},
        {5, "Increase auto duration  10 -> 10.2", "Increase auto duration  10.2 -> 10.4", "AutoTimer",
         "10.2"},
        {6, "Fever Duration Increase  10 -> 10.4", "Fever Duration Increase  10.4 -> 10.8", "FeverTimer",
         "10.4"},
        // Two values move; the row shows the speed figure only.
        {7, "Auto Merge Speed Up  50 -> 51", "Auto Merge Speed Up  51 -> 52", "AutoMergeSpeed", "51"},
    };
    for (const ShownStep& c : cases) {
        // A new game for each case, so no gold, price or value carries over from the one before.
        Harness game;
        game.Frames(1);
        EXPECT_EQ(game.Get(Up(c.upgrade, "upgradeDisplayer")), c.before);
        game.Set("DataController.gold", "1000000");
        Buy(game, c.upgrade);
        EXPECT_EQ(game.Get(Up(c.upgrade, "upgradeDisplayer")), c.after);
        EXPECT_EQ(game.Get(std::string("DataController.") + c.field), c.value);
        // The second value of this upgrade falls by 0.01 from 1 and does not appear in the label.
        if (c.upgrade == 7) {
            EXPECT_EQ(game.Get("DataController.AutoCoroutineTime"), "0.99");
        }
    }
}

TEST(UpgradeButton, EveryPurchaseAddsTheBonusBeforeItToGoldPerClick) {
    Harness game;
    game.Frames(1);
    game.Set("DataController.gold", "1000000000");
    // From 2 on, the steps are 4, 8 and 16, so the bonus doubles. Row 1 then adds just 1 to the
    // 30; a bonus shared between rows would add far more.
    const char* perClick[] = {"2", "6", "14", "30"};
    for (const char* expected : perClick) {
        Buy(game, 0);
        EXPECT_EQ(game.Get("DataController.goldPerClick"), expected);
    }
    // Each row keeps its own bonus: another upgrade starts again at 1.
    Buy(game, 1);
    EXPECT_EQ(game.Get("DataController.goldPerClick"), "31");
}

TEST(UpgradeButton, TooLittleGoldBuysNothingAndTheLockFollowsGold) {
    Harness game;
    game.Frames(1);
    // One short of the first price, 100. The lock is shown, and the purchase must also refuse by
    // itself, because Buy goes past the lock.
    game.Set("DataController.gold", "99");
    game.Frames(1);
    EXPECT_EQ(game.Shown(Up(0, "UpgradeLock")), "shown");
    Buy(game, 0);
    EXPECT_EQ(game.Get("DataController.gold"), "99");
    EXPECT_EQ(game.Get("DataController.maxAllTree"), "5");
    game.Set("DataController.gold", "100");
    game.Frames(1);
    EXPECT_EQ(game.Shown(Up(0, "UpgradeLock")), "hidden");
}

TEST(UpgradeButton, TheBuyButtonIsPressedByTapping) {
    Harness game;
    game.Frames(1);
    // A first start's tutorial panel lies over the list; closed, as the player does.
    game.Call("GM.TutoPanel_Off");
    game.Set("DataController.gold", "100");
    // The upgrade tab in front, as its tab button puts it.
    game.Engine().FindObject("scrollview_B")->SetAsLastSibling();
    game.Frames(1);
    // Tab area at 830; the upgrade view below its tab bar; the first bar's buy button at the right.
    game.Tap(600, 830 + 64 + 8 + 48);
    EXPECT_EQ(game.Get("DataController.maxAllTree"), "6");
}

TEST(UpgradeButton, AtTheTopLevelItShowsMaxAndBuysNothing) {
    Harness::Options o;
    // Row 3 starts at level 1 with a value of 2 and gains 1 per level, so level 9 goes with 10,
    // its top.
    o.prefill = [](platform::PreferenceStore& p) { p.SetInt("Upgrade_maxAutoItem_level", 9); };
    Harness game(o);
    game.Frames(1);
    EXPECT_EQ(game.Get(Up(3, "upgradeBuy")), "MAX");
    game.Set("DataController.gold", "1" + std::string(30, '0'));
    Buy(game, 3);
    EXPECT_EQ(game.Get(Up(3, "upgradeBuy")), "MAX");
    // Only the level was put in the store. The value stays at its starting 2, which shows that it
    // is not worked out from the level.
    EXPECT_EQ(game.Get("DataController.maxAutoItem"), "2");
    EXPECT_EQ(game.Get(Up(3, "level")), "9");
    // The lock still follows gold at the top level.
    game.Set("DataController.gold", "0");
    game.Frames(1);
    EXPECT_EQ(game.Shown(Up(3, "UpgradeLock")), "shown");
}

// More capacity means there is something to refill again: the gauge shows and runs.
TEST(UpgradeButton, CapacityUpgradesStartTheirRefillGauges) {
    struct Gauge {
        int upgrade;
        const char* full;  // fills the capacity, so the gauge stops
        const char* gauge;
        const char* object;
    };
    const Gauge gauges[] = {
        {1, "DataController.currentCoolTree", "DownCooltimer", "DataController.downCoolSliderObj"},
        {3, "DataController.AutoItem", "AutoMakeCooltimer", "ForLoopCtrl.AutoMakeTimer"},
    };
    for (const Gauge& g : gauges) {
        Harness game;
        game.Frames(1);
        // 3 is at least the starting capacity of both kinds: 3 for timer trees and 2 for auto
        // items.
        game.Set(g.full, "3");
        game.Wait(0.5);
        // Switched off by hand, so that "true" below can come only from the purchase.
        game.Set(std::string(g.gauge) + ".canSlider", "false");
        game.Set("DataController.gold", "100000");
        Buy(game, g.upgrade);
        EXPECT_EQ(game.Get(std::string(g.gauge) + ".canSlider"), "true") << g.gauge;
        EXPECT_EQ(game.Shown(g.object), "shown") << g.object;
    }
}

struct Limit {
    const char* field;
    double start;
    double atMax;
};

// Buying every upgrade to its top: the board keeps room for the special
// trees and every falling time stops well above 0.
TEST(UpgradeButton, EveryUpgradeStopsAtASoundValue) {
    Harness game;
    game.Frames(1);
    // A 1 with 700 zeros, more than a double can hold, so that gold is not what ends the buying.
    game.Set("DataController.gold", "1" + std::string(700, '0'));
    for (int i = 0; i < 8; ++i) {
        // The longest row needs 89 purchases, from 5 to 94. The bound of 200 turns a row that
        // never reaches MAX into a failed check instead of an endless loop.
        for (int press = 0; press < 200 && game.Get(Up(i, "upgradeBuy")) != "MAX"; ++press) Buy(game, i);
        EXPECT_EQ(game.Get(Up(i, "upgradeBuy")), "MAX") << i;
    }
    const Limit limits[] = {
        {"maxAllTree", 5, 94},  {"maxCoolTree", 3, 20},         {"coolDownTime", 15, 10},
        {"maxAutoItem", 2, 10}, {"AutoItemMakeTimer", 120, 60}, {"AutoTimer", 10, 20},
        {"FeverTimer", 10, 30}, {"AutoCoroutineTime", 1, 0.5},  {"AutoMergeSpeed", 50, 100},
    };
    for (const Limit& l : limits)
        EXPECT_NEAR(std::stod(game.Get(std::string("DataController.") + l.field)), l.atMax, 0.01) << l.field;
}

// Only a purchase that goes through counts for the upgrade achievement (counter 6).
TEST(UpgradeButton, EachPurchaseCountsOnceForTheUpgradeAchievement) {
    // Records each call as a pair of counter and amount, in the order they come. It is declared
    // outside the block below, so it outlives the game that holds a connection to it.
    struct Counters : Achievements {
        std::vector<std::pair<int32_t, int32_t>> counted;
        void CurrentPlus(int32_t counter, int32_t amount) override { counted.emplace_back(counter, amount); }
        void AdsRewardOn() override {}
    } achievements;
    const auto& counted = achievements.counted;
    {
        Harness::Options o;
        o.prefill = [](platform::PreferenceStore& p) { p.SetInt("Upgrade_maxAutoItem_level", 9); };
        o.connectServices = [&](SceneServices& services) { services.achievements.Connect(achievements); };
        Harness game(o);
        game.Frames(1);
        game.Set("DataController.gold", "99");
        Buy(game, 0);  // too little gold
        EXPECT_TRUE(counted.empty());
        game.Set("DataController.gold", "1000000");
        Buy(game, 3);  // already at the top level
        EXPECT_TRUE(counted.empty());
        Buy(game, 0);
        Buy(game, 5);
    }
    // Two of the four tries went through, rows 0 and 5. The comparison comes after the block has
    // ended the game, so a count added during shutdown would fail it too.
    const std::vector<std::pair<int32_t, int32_t>> expected{{6, 1}, {6, 1}};
    EXPECT_EQ(counted, expected);
}

}  // namespace
}  // namespace grovanta
