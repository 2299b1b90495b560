/*
 * Drives the create button, its charge counter, the refill gauge and the blue potion through a
 * simulated game, and checks what the player would see and what is stored. A case seeds the
 * preference store before the game starts, moves time on with Frames or Wait, acts by a screen tap
 * or a call by name, then reads fields back as text. Time matters throughout: the board cannot
 * plant for the first half second, a sapling takes 0.2 s to settle, a counter flash lasts 0.2 s
 * and a charge takes 15 s to refill. The cases share no state, since each builds its own Harness.
 * Refusals are recognised by the index of the warning shown, with -1 for none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "forest/DownCooltimer.h"
#include "forest/TreeCoolMaker.h"
#include "forest/WarningbarShown.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "support/FirstStart.h"
#include "support/Harness.h"
#include "support/ItemPrompt.h"
#include "support/KeyTimersStarted.h"

namespace grovanta {
namespace {

// Centre of the create button and of the blue potion button, in canvas pixels.
constexpr float kCreateX = 360, kCreateY = 765;
constexpr float kBlueX = 218, kBlueY = 765;

Harness::Options WithCharges(int charges, int bluePotions = 0, int diamonds = 0) {
    Harness::Options o;
    // Captures by value because the lambda runs only after this function has returned; references
    // to the parameters would dangle by then.
    o.prefill = [=](platform::PreferenceStore& p) {
        p.SetInt("currentCoolTree", charges);
        p.SetInt("ItemBlue", bluePotions);
        p.SetInt("DiaCount_", diamonds);
        KeyTimersStarted(p);
    };
    return o;
}

TEST(TreeCoolMaker, CounterShowsChargesOverCapacity) {
    Harness game(WithCharges(3));
    game.Frames(1);
    EXPECT_EQ(game.Get("TreeCoolMaker.coolTreeCountText"), "3/3");
    EXPECT_EQ(game.Shown("TreeCoolMaker.downCooltimer"), "hidden");
}

// No prefill here, so the store starts without a charge count and the game itself has to write the
// 3.
TEST(TreeCoolMaker, AFirstStartBeginsWithFullCharges) {
    Harness game;
    game.Frames(1);
    EXPECT_EQ(game.Get("TreeCoolMaker.coolTreeCountText"), "3/3");
    EXPECT_EQ(game.Command("pref get currentCoolTree"), "3");
    // Later starts keep what was stored.
    game.Set("DataController.currentCoolTree", "1");
    // The restart reads the charges back from the store, so 1/3 shows both that the changed value
    // was saved and that the first-start fill is not repeated.
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Get("TreeCoolMaker.coolTreeCountText"), "1/3");
}

TEST(TreeCoolMaker, PressSpendsAChargeAndStartsTheRefillGauge) {
    Harness game(WithCharges(3));
    FirstFrameWithPopupClosed(game);
    game.Wait(0.5);  // until the board can plant, the create button takes no press
    game.Tap(kCreateX, kCreateY);
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "2");
    EXPECT_EQ(game.Get("TreeCoolMaker.coolTreeCountText"), "2/3");
    EXPECT_EQ(game.Shown("TreeCoolMaker.downCooltimer"), "shown");
    EXPECT_EQ(game.Get("DownCooltimer.canSlider"), "true");
    EXPECT_EQ(game.Shown("TreeCoolMaker.ButtonFXAni"), "shown");
    // One second outlasts the button effect but is far short of the 15 s refill, so the charge
    // count cannot change meanwhile.
    game.Wait(1);
    EXPECT_EQ(game.Shown("TreeCoolMaker.ButtonFXAni"), "hidden");
    EXPECT_EQ(ShownWarning(game), -1);
}

// Half a second into a start the board finds its free tiles; until then it
// cannot plant, and a press of the create button spends no charge and earns
// no experience. Once it can, a press plants at once.
TEST(TreeCoolMaker, APressBeforeTheBoardCanPlantSpendsNothing) {
    // Counts list entries by their dots: an entry such as 3.3.1 holds two, so "3.3.1,4.4.2" has
    // four dots and gives 2.
    auto entries = [](const std::string& list) { return std::count(list.begin(), list.end(), '.') / 2; };
    // At 60 frames a second the half-second mark is frame 30, so 29 probes the last moment before
    // the board is ready.
    for (int frames : {1, 15, 29}) {
        SCOPED_TRACE(frames);
        Harness game;
        game.Frames(frames);
        const std::string experience = game.Get("MyLevelCtrl.current");
        const auto trees = entries(game.Get("TileSavePosition.strList"));
        // "ok" says only that the call ran, not that a tree was planted; the counts below decide
        // that.
        EXPECT_EQ(game.Call("TreeCoolMaker.TreeCoolMake"), "ok");
        // Waits past the moment the board becomes ready, so an early press that was merely queued
        // would show up as a spent charge or an extra tree.
        game.Wait(1);
        EXPECT_EQ(game.Get("DataController.currentCoolTree"), "3");
        EXPECT_EQ(game.Get("MyLevelCtrl.current"), experience);
        EXPECT_EQ(entries(game.Get("TileSavePosition.strList")), trees);
        game.Call("TreeCoolMaker.TreeCoolMake");
        EXPECT_EQ(game.Get("DataController.currentCoolTree"), "2");
        EXPECT_NE(game.Get("MyLevelCtrl.current"), experience);
        // The charge and the experience change at once, but the new tree is looked for in the
        // saved list only after it has had time to settle.
        game.Wait(1);
        EXPECT_EQ(entries(game.Get("TileSavePosition.strList")), trees + 1);
    }
}

TEST(TreeCoolMaker, GaugeAddsOneChargeAfterTheRefillTimeAndFlashesTheCounter) {
    Harness game(WithCharges(0));
    game.Frames(1);
    // With the first frame this makes about 14.92 s, just short of the refill; the next 0.15 s
    // brings it to about 15.07 s, just past it and still inside the 0.2 s flash.
    game.Wait(14.9);
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "0");
    game.Wait(0.15);
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "1");
    EXPECT_EQ(game.Get("TreeCoolMaker.coolTreeCountText"), "<color=#00ff00>1</color>/3");
    EXPECT_EQ(game.Get("TreeCoolMaker.updatebool"), "true");
    game.Wait(0.25);
    EXPECT_EQ(game.Get("TreeCoolMaker.coolTreeCountText"), "1/3");
    // One charge of three is not full, so the gauge stays up for the next one.
    EXPECT_EQ(game.Shown("TreeCoolMaker.downCooltimer"), "shown");
}

TEST(TreeCoolMaker, ACounterHiddenMidFlashComesBackPlain) {
    Harness game(WithCharges(1, 1));
    game.Frames(1);
    // Uses the one potion to go from 1 to 3 charges, which also starts the green flash that the
    // next step interrupts.
    game.Call("TreeCoolMaker.ItemTreeMax");
    platform::SceneObject& button = game.Find<TreeCoolMaker>()->Object();
    button.SetActive(false);
    // Longer than the 0.2 s flash, so its time runs out while the button is inactive. The flag and
    // the green text must not be left over when it returns.
    game.Wait(0.5);
    button.SetActive(true);
    game.Frames(2);
    EXPECT_EQ(game.Get("TreeCoolMaker.updatebool"), "false");
    EXPECT_EQ(game.Get("TreeCoolMaker.coolTreeCountText"), "3/3");
}

// Each flash keeps its own 0.2 s: a second one shortly after the first shows
// the newer count, and the plain counter is back when the first one is over.
TEST(TreeCoolMaker, ASecondFlashEndsWithTheFirst) {
    Harness game(WithCharges(3));
    game.Frames(1);
    game.Call("TreeCoolMaker.coolTreeCountTextColor");
    game.Wait(0.1);
    // A different capacity makes the second flash's text, 3/4, distinguishable from the first
    // one's 3/3.
    game.Set("DataController.maxCoolTree", "4");
    game.Call("TreeCoolMaker.coolTreeCountTextColor");
    EXPECT_EQ(game.Get("TreeCoolMaker.coolTreeCountText"), "<color=#00ff00>3</color>/4");
    // Now 0.22 s after the first flash and 0.12 s after the second: the first one's end has
    // already restored the plain text, though the second would run until 0.3 s.
    game.Wait(0.12);
    EXPECT_EQ(game.Get("TreeCoolMaker.updatebool"), "false");
    EXPECT_EQ(game.Get("TreeCoolMaker.coolTreeCountText"), "3/4");
    // Passes the second flash's own end as well, which must leave the plain text as it is.
    game.Wait(0.2);
    EXPECT_EQ(game.Get("TreeCoolMaker.coolTreeCountText"), "3/4");
}

TEST(TreeCoolMaker, GaugeFillsEasedAndHidesWhenTheChargesAreFull) {
    Harness game(WithCharges(2));
    game.Frames(1);
    game.Wait(7.5);
    // Half-way the eased fill is exactly one half.
    EXPECT_NEAR(std::stof(game.Get("DownCooltimer.fillAmount")), 0.5f, 0.02f) << "fill at half time";
    game.Wait(7.6);
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "3");
    game.Frames(1);
    EXPECT_EQ(game.Shown("TreeCoolMaker.downCooltimer"), "hidden");
    EXPECT_EQ(game.Get("DownCooltimer.canSlider"), "false");
    // More than a whole refill period, so a gauge still running out of sight would have added a
    // fourth charge.
    game.Wait(20);
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "3");
}

// The blue potion fills the charges in the very frame the refill gauge comes
// full: the gauge stops there and brings no charge beyond the capacity.
TEST(TreeCoolMaker, AGaugeFullInTheFrameTheChargesReachTheirCapAddsNothing) {
    Harness game(WithCharges(2, 1));
    game.Frames(1);
    auto* gauge = game.Find<DownCooltimer>();
    ASSERT_NE(gauge, nullptr);
    // The loop below ends only if updateTime advances; with a stopped gauge it would run forever.
    ASSERT_TRUE(gauge->canSlider);
    // Up to the last frame before the one that fills the gauge, summed as the gauge sums it.
    while (gauge->updateTime + static_cast<float>(GameSession::kFrameTime) <= 15.f) game.Frames(1);
    ASSERT_EQ(game.Get("DataController.currentCoolTree"), "2");
    // Called between two frames, so the charges are already full when the next frame takes the
    // gauge past 15 s. An unchecked refill would then make 4.
    game.Call("TreeCoolMaker.ItemTreeMax");
    ASSERT_EQ(game.Get("DataController.currentCoolTree"), "3");
    game.Frames(1);
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "3");
    // Green because the potion's flash began only a frame ago.
    EXPECT_EQ(game.Get("TreeCoolMaker.coolTreeCountText"), "<color=#00ff00>3</color>/3");
    EXPECT_EQ(game.Shown("TreeCoolMaker.downCooltimer"), "hidden");
    EXPECT_EQ(game.Get("DownCooltimer.canSlider"), "false");
}

TEST(TreeCoolMaker, BluePotionRefillsEveryChargeAndKeepsTheGaugeTime) {
    Harness game(WithCharges(1, 2));
    game.Frames(1);
    game.Wait(5);
    std::string before = game.Get("DownCooltimer.updateTime");
    game.Tap(kBlueX, kBlueY);
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "3");
    EXPECT_EQ(game.Get("DataController.ItemBlue"), "1");
    EXPECT_EQ(game.Get("DataController.ItemBlueText"), "x1");
    EXPECT_EQ(game.Shown("TreeCoolMaker.ItemBlueAni"), "shown");
    game.Frames(1);
    EXPECT_EQ(game.Shown("TreeCoolMaker.downCooltimer"), "hidden");
    // Hidden part-way, it goes on from there after the next spend.
    EXPECT_GE(std::stof(game.Get("DownCooltimer.updateTime")), std::stof(before));
    // Little more than 5 s has been counted, so the lower bound rules out a reset to zero and this
    // upper one rules out the gauge running on to its end.
    EXPECT_LT(std::stof(game.Get("DownCooltimer.updateTime")), 6.f);
}

// A refused press shows its warning and marker and changes nothing else.
struct Refusal {
    // Also used as the suffix of the generated test name, so it must be unique within the suite
    // and hold only letters, digits and underscores.
    const char* name;
    int charges, bluePotions, treesOnBoard;
    const char* operation;
    // Expected results of ShownWarning and ShownMarker, which are positions in the bar's lists.
    int warning, marker;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal;
// without it a failure would print the parameter as raw bytes.
void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

class TreeCoolMakerRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(TreeCoolMakerRefusal, ShowsItsWarningAndKeepsTheCounts) {
    const Refusal& c = GetParam();
    Harness game(WithCharges(c.charges, c.bluePotions, 0));
    game.Frames(1);
    // Sets the tree count directly instead of planting. It is an ASSERT because, if the write
    // failed, BoardFull would go on with the wrong setup.
    ASSERT_EQ(game.Set("DataController.AllTreeCount", std::to_string(c.treesOnBoard)), "ok");
    EXPECT_EQ(game.Call(c.operation), "ok");
    EXPECT_EQ(ShownWarning(game), c.warning);
    EXPECT_EQ(ShownMarker(game), c.marker);
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), std::to_string(c.charges));
    EXPECT_EQ(game.Get("DataController.ItemBlue"), std::to_string(c.bluePotions));
}

// Each row isolates one reason. BoardFull, for example, has 2 charges to spend but 5 trees, the
// default limit, so it gets warning 1 and marker 1 and keeps both charges. The presses come after
// a single frame, so these warnings do not wait for the board to be able to plant.
INSTANTIATE_TEST_SUITE_P(Presses, TreeCoolMakerRefusal,
                         testing::Values(Refusal{"NoCharge", 0, 1, 0, "TreeCoolMaker.TreeCoolMake", 0, 0},
                                         Refusal{"BoardFull", 2, 0, 5, "TreeCoolMaker.TreeCoolMake", 1, 1},
                                         Refusal{"ChargesFull", 3, 2, 0, "TreeCoolMaker.ItemTreeMax", 2, 0},
                                         Refusal{"NoBluePotion", 1, 0, 0, "TreeCoolMaker.ItemTreeMax", 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TreeCoolMaker, AutoZeroTreeCheckUsesABluePotionOnlyWithoutCharges) {
    Harness game(WithCharges(1, 1));
    game.Frames(1);
    EXPECT_EQ(game.Call("TreeCoolMaker.AutoZeroTreeCheck"), "ok");
    EXPECT_EQ(game.Get("DataController.ItemBlue"), "1");
    // Emptying the charges is the only change between the two calls, so it alone decides that the
    // potion is used.
    ASSERT_EQ(game.Set("DataController.currentCoolTree", "0"), "ok");
    EXPECT_EQ(game.Call("TreeCoolMaker.AutoZeroTreeCheck"), "ok");
    EXPECT_EQ(game.Get("DataController.ItemBlue"), "0");
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "3");
}

}  // namespace
}  // namespace grovanta

namespace grovanta {
namespace {

// One case of pressing the blue button with no potion and one charge; the diamonds and
// auto-merging decide which prompt follows the warning.
struct MissingPotion {
    const char* name;
    int diamonds;
    bool autoMerging;
    int offer;  // -1: no prompt
    // Expected text of GM.Useitem after the press, compared as a string.
    const char* useitem;
};
void PrintTo(const MissingPotion& c, std::ostream* out) { *out << c.name; }

class TreeCoolMakerMissingPotion : public testing::TestWithParam<MissingPotion> {};

TEST_P(TreeCoolMakerMissingPotion, OffersAWayToGetOne) {
    const MissingPotion& c = GetParam();
    Harness game(WithCharges(1, 0, c.diamonds));
    FirstFrameWithPopupClosed(game);
    if (c.autoMerging) {
        ASSERT_EQ(game.Set("DataController.AutoRutinebool", "true"), "ok");
    }
    game.Tap(kBlueX, kBlueY);
    EXPECT_EQ(ShownWarning(game), 3);
    EXPECT_EQ(ShownOffer(game), c.offer);
    EXPECT_EQ(game.Get("GM.Useitem"), c.useitem);
    // Showing an offer costs nothing and grants nothing: diamonds and charges stay as they were.
    EXPECT_EQ(game.Get("DataController.Dia"), std::to_string(c.diamonds));
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "1");
}

// The last two rows both have 5 diamonds, so the missing prompt in the last one comes from
// auto-merging and not from a lack of diamonds.
INSTANTIATE_TEST_SUITE_P(BluePotion, TreeCoolMakerMissingPotion,
                         testing::Values(MissingPotion{"NoDiamondsOffersAVideo", 0, false, 0, "0"},
                                         MissingPotion{"DiamondsOfferTheDiamond", 5, false, 4, "2"},
                                         MissingPotion{"DuringAutoMergeOnlyWarns", 5, true, -1, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grovanta

namespace grovanta {
namespace {

// Ordinary trees of level 1 on the board.
int LevelOneTrees(Harness& game) { return std::stoi(game.Get("ForLoopCtrl.InfoIntFind[1]")); }

TEST(TreeCoolMaker, ThreePressesPlantThreeSaplingsThenTheFourthIsRefused) {
    Harness game(WithCharges(3));
    // The free tiles are known half a second after start.
    game.Wait(0.6);
    // The starter tree unlocks row 1 at start; its popup covers the screen until closed.
    game.Call("TreeLevelPopup.Close");
    ASSERT_EQ(LevelOneTrees(game), 1);
    for (int press = 1; press <= 3; ++press) {
        game.Tap(kCreateX, kCreateY);
        // Lets the sapling settle before the next press, which would otherwise be ignored because
        // a tree is still being planted. Three rounds take under a second, so no refill disturbs
        // the counts.
        game.Wait(0.25);
        EXPECT_EQ(LevelOneTrees(game), 1 + press) << "press " << press;
        EXPECT_EQ(game.Get("TreeCoolMaker.coolTreeCountText"), std::to_string(3 - press) + "/3");
    }
    EXPECT_EQ(ShownWarning(game), -1);
    // The board holds 4 trees, one below its limit of 5, so this refusal can only be about
    // charges.
    game.Tap(kCreateX, kCreateY);
    game.Wait(0.25);
    EXPECT_EQ(ShownWarning(game), 0);
    EXPECT_EQ(game.Get("WarningbarFade.Warningbar/0"), "not enough trees created.");
    EXPECT_EQ(LevelOneTrees(game), 4);
}

TEST(TreeCoolMaker, AFullBoardRefusesAndKeepsTheCharge) {
    Harness::Options o;
    o.prefill = [](platform::PreferenceStore& p) {
        p.SetInt("currentCoolTree", 3);
        KeyTimersStarted(p);
        // Five ordinary trees fill the default limit of five; the special tree does not count.
        p.SetString("TileList", "3.3.1,4.4.2,5.5.3,4.3.4,3.4.5,0.9.101");
        // Matches the six entries in the list above, special tree included, whereas AllTreeCount
        // below reads 5.
        p.SetInt("ObjChildCount", 6);
    };
    Harness game(o);
    game.Wait(0.6);
    ASSERT_EQ(game.Get("DataController.AllTreeCount"), "5");
    EXPECT_EQ(game.Call("TreeCoolMaker.TreeCoolMake"), "ok");
    EXPECT_EQ(ShownWarning(game), 1);
    EXPECT_EQ(game.Get("WarningbarFade.Warningbar/1"), "The holding tree is max.");
    EXPECT_EQ(ShownMarker(game), 1);
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "3");
    // Longer than a sapling needs to settle, so a tree planted in spite of the refusal would have
    // raised the stored count to 7.
    game.Wait(0.3);
    EXPECT_EQ(game.Command("pref get ObjChildCount"), "6");
}

TEST(TreeCoolMaker, APressWhileATreeIsStillBeingPlantedDoesNothing) {
    Harness game(WithCharges(3));
    game.Wait(0.6);
    EXPECT_EQ(game.Call("TreeCoolMaker.TreeCoolMake"), "ok");
    // Three frames are 0.05 s, well inside the 0.2 s the first sapling needs. The second press is
    // dropped without a charge, a tree or a warning.
    game.Frames(3);
    EXPECT_EQ(game.Call("TreeCoolMaker.TreeCoolMake"), "ok");
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "2");
    game.Wait(0.25);
    EXPECT_EQ(LevelOneTrees(game), 2);
    EXPECT_EQ(ShownWarning(game), -1);
}

TEST(TreeCoolMaker, AutoMergeStepsPressTheCreateButton) {
    Harness game(WithCharges(3));
    game.Wait(0.6);
    EXPECT_EQ(game.Call("ForLoopCtrl.AutoItemOn"), "ok");
    // The first step comes a second after the start; its sapling settles 0.2 s later.
    game.Wait(1.5);
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "2");
    // The starter tree plus one sapling: 1.5 s leaves room for the first step and its settling,
    // but not for a second charge to be spent.
    EXPECT_EQ(LevelOneTrees(game), 2);
}

}  // namespace
}  // namespace grovanta
