/*
 * Plays through the purchase of a tree level: the button shows a price and a lock, a press starts
 * the wait for a tree, a touched tree opens a panel, and the answer there either pays and raises
 * the tree or leaves everything as it was. Each test starts a game from prefilled preferences,
 * which supply the diamonds, the surcharge or the board, and follows this path up to the step it
 * examines.
 */
#include <gtest/gtest.h>

#include <string>

#include "forest/TreeLvupBtnCtrl.h"
#include "forest/WarningbarShown.h"
#include "platform/PreferenceStore.h"
#include "support/FirstStart.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// Centre of the level-up button, in canvas pixels.
constexpr float kLvupX = 660, kLvupY = 170;

// The lambda captures by value because the harness runs it after this function has returned and
// its parameters are gone.
Harness::Options WithDiamonds(int diamonds, int surcharge = 0) {
    Harness::Options o;
    o.prefill = [=](platform::PreferenceStore& p) {
        p.SetInt("DiaCount_", diamonds);
        p.SetInt("TreeLvDia_", surcharge);
    };
    return o;
}

TEST(TreeLvupBtnCtrl, PriceIsTwoHundredFiftyPlusTheSurcharge) {
    const struct {
        int surcharge;
        const char* price;
    } cases[] = {{0, "250"}, {10, "260"}, {20, "270"}};
    for (auto c : cases) {
        Harness game(WithDiamonds(0, c.surcharge));
        game.Frames(1);
        EXPECT_EQ(game.Get("TreeLvupBtnCtrl.LvDiatext"), c.price);
        EXPECT_EQ(game.Get("TreeLvupBtnCtrl.Price"), c.price);
    }
}

TEST(TreeLvupBtnCtrl, LockShowsWhileTheDiamondsDoNotCoverThePrice) {
    const struct {
        int diamonds, surcharge;
        const char* lock;
    } cases[] = {{249, 0, "shown"}, {250, 0, "hidden"}, {259, 10, "shown"}, {260, 10, "hidden"}};
    // Each price is tried one diamond short and exactly met: 249 against 250 locks, 250 does not.
    // With a surcharge of 10 the edge moves to 259 and 260.
    for (auto c : cases) {
        Harness game(WithDiamonds(c.diamonds, c.surcharge));
        game.Frames(1);
        EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.DiaLock"), c.lock)
            << c.diamonds << " for " << 250 + c.surcharge;
    }
}

TEST(TreeLvupBtnCtrl, ALockedButtonCannotBePressed) {
    Harness game(WithDiamonds(249));
    FirstFrameWithPopupClosed(game);
    game.Tap(kLvupX, kLvupY);
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.TreeLvupbool"), "false");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.Choicetext"), "hidden");
    // Pressed some other way it refuses the same.
    game.Call("TreeLvupBtnCtrl.BtnChoice");
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.TreeLvupbool"), "false");
}

TEST(TreeLvupBtnCtrl, PressAsksForATreeAndCancelGoesBack) {
    Harness game(WithDiamonds(300));
    FirstFrameWithPopupClosed(game);
    game.Tap(kLvupX, kLvupY);
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.TreeLvupbool"), "true");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.Choicetext"), "shown");
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.Choicetext"), "Choose an upgrade tree");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.CancelBtn"), "shown");
    // The panel has not been opened yet at this point; the call that answers no in the panel also
    // ends the wait for a tree.
    game.Call("TreeLvupBtnCtrl.TreeLvupPanel_No");
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.TreeLvupbool"), "false");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.Choicetext"), "hidden");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.CancelBtn"), "hidden");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.TreeLvupPanel"), "hidden");
}

TEST(TreeLvupBtnCtrl, RefusedDuringAutoMerge) {
    Harness game(WithDiamonds(300));
    FirstFrameWithPopupClosed(game);
    ASSERT_EQ(game.Set("DataController.AutoRutinebool", "true"), "ok");
    game.Tap(kLvupX, kLvupY);
    // The button is not locked at 300 diamonds, so the refusal comes from auto merge alone, and
    // warning 7 tells the player.
    EXPECT_EQ(ShownWarning(game), 7);
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.TreeLvupbool"), "false");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.Choicetext"), "hidden");
    EXPECT_EQ(game.Get("DataController.Dia"), "300");
}

TEST(TreeLvupBtnCtrl, TouchingEmptyGroundKeepsWaitingForATree) {
    Harness game(WithDiamonds(300));
    FirstFrameWithPopupClosed(game);
    game.Call("CamZoomInOut.CamCurrentState", 3);
    game.Call("TreeLvupBtnCtrl.BtnChoice");
    // Far corner of the board, tile (9, 0): nothing grows there on a fresh board.
    game.Tap(680 - 40, 460 - 10);
    // A touch that hits no tree neither ends the wait nor opens the panel, so the player can try
    // again.
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.TreeLvupbool"), "true");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.TreeLvupPanel"), "hidden");
}

}  // namespace
}  // namespace grovanta

namespace grovanta {
namespace {

// The stored tree count is fixed at 1, so a list with more trees needs its own ObjChildCount on
// top, as the two-tree test below sets it.
Harness::Options WithBoard(int diamonds, const std::string& tileList) {
    Harness::Options o;
    o.prefill = [=](platform::PreferenceStore& p) {
        p.SetInt("DiaCount_", diamonds);
        p.SetString("TileList", tileList);
        p.SetInt("ObjChildCount", 1);
    };
    return o;
}

// Presses the level-up button and touches the tree on tile (3, 3).
void ChooseTreeOnThreeThree(Harness& game) {
    game.Call("TreeLevelPopup.Close");
    game.Tap(kLvupX, kLvupY);
    // A level reached by the last level-up announces itself over the board meanwhile.
    game.Call("TreeLevelPopup.Close");
    std::string at = game.Command("tile 3 3");
    // The answer holds x and y with a space between them: "400 300" gives 400 before the first
    // space and 300 after it.
    float x = std::stof(at.substr(0, at.find(' '))), y = std::stof(at.substr(at.find(' ') + 1));
    game.Tap(x, y);
}

TEST(TreeLvupBtnCtrl, TouchingATreeChoosesItInsteadOfPickingItUp) {
    Harness game(WithBoard(300, "3.3.4"));
    game.Wait(0.6);
    ChooseTreeOnThreeThree(game);
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.TreeLvupPanel"), "shown");
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.targetLvtext"), "Lv.4");
    EXPECT_EQ(game.Find<TreeLvupBtnCtrl>()->TreePanelImage->sprite, "Tree/Tree_4");
    // The wait for a tree ends with the choice, while the panel is still open, and the same touch
    // must not have begun a drag.
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.TreeLvupbool"), "false");
    EXPECT_EQ(game.Get("DragAndDrop._mouseState"), "false");
}

TEST(TreeLvupBtnCtrl, ASpecialTreeShowsItsSpecialPicture) {
    Harness game(WithBoard(300, "3.3.101"));
    game.Wait(0.6);
    ChooseTreeOnThreeThree(game);
    EXPECT_EQ(game.Find<TreeLvupBtnCtrl>()->TreePanelImage->sprite, "Special/Special_101");
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.targetLvtext"), "Lv.101");
}

TEST(TreeLvupBtnCtrl, EachLevelUpCostsTenMoreThanTheOneBefore) {
    Harness game(WithBoard(1000, "3.3.1"));
    game.Wait(0.6);
    // The balance starts at 1000: 1000 - 250 = 750, 750 - 260 = 490, 490 - 270 = 220.
    const struct { int price, diamondsAfter, level; } steps[] = {{250, 750, 2}, {260, 490, 3}, {270, 220, 4}};
    for (auto step : steps) {
        EXPECT_EQ(game.Get("TreeLvupBtnCtrl.LvDiatext"), std::to_string(step.price));
        ChooseTreeOnThreeThree(game);
        EXPECT_EQ(game.Call("TreeLvupBtnCtrl.TreeLvupPanel_Yes"), "ok");
        EXPECT_EQ(game.Get("DataController.Dia"), std::to_string(step.diamondsAfter));
        EXPECT_EQ(game.Get("TreeInfo.TreeNum"), std::to_string(step.level));
        EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.TreeLvupPanel"), "hidden");
    }
    // Three purchases add 10 each, so the surcharge is 30 and the next price 280. The 220 diamonds
    // left no longer cover it, and the lock returns.
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.LvDiatext"), "280");
    EXPECT_EQ(game.Get("DataController.TreeLvDia"), "30");
    game.Frames(1);
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.DiaLock"), "shown");
}

// The price is stored at once, so the raised level is stored with it: a
// relaunch straight after the confirmation, with no move in between, still
// has the tree one level up and the diamonds spent.
TEST(TreeLvupBtnCtrl, ARelaunchRightAfterALevelUpKeepsTheLevelItPaidFor) {
    Harness game(WithBoard(300, "3.3.2"));
    game.Wait(0.6);
    ChooseTreeOnThreeThree(game);
    ASSERT_EQ(game.Call("TreeLvupBtnCtrl.TreeLvupPanel_Yes"), "ok");
    // Read from the store before the restart, which shows that the save happens at the
    // confirmation and not on the way out.
    EXPECT_EQ(game.Command("pref get TileList"), "3.3.3");
    game.Restart();
    game.Wait(0.6);
    // 300 diamonds less the first price of 250.
    EXPECT_EQ(game.Get("DataController.Dia"), "50");
    EXPECT_EQ(game.Get("TreeInfo.TreeNum"), "3");
}

TEST(TreeLvupBtnCtrl, ATreeAtTheTopLevelIsNotRaisedAndCostsNothing) {
    Harness game(WithBoard(300, "3.3.60"));
    game.Wait(0.6);
    ChooseTreeOnThreeThree(game);
    game.Call("TreeLvupBtnCtrl.TreeLvupPanel_Yes");
    EXPECT_EQ(ShownWarning(game), 8);
    EXPECT_EQ(game.Get("DataController.Dia"), "300");
    // The unchanged label shows that the surcharge did not grow either.
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.LvDiatext"), "250");
    EXPECT_EQ(game.Get("TreeInfo.TreeNum"), "60");
}

TEST(TreeLvupBtnCtrl, CancellingThePanelKeepsTheDiamonds) {
    Harness game(WithBoard(300, "3.3.2"));
    game.Wait(0.6);
    ChooseTreeOnThreeThree(game);
    game.Call("TreeLvupBtnCtrl.TreeLvupPanel_No");
    EXPECT_EQ(game.Get("DataController.Dia"), "300");
    EXPECT_EQ(game.Get("TreeInfo.TreeNum"), "2");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.TreeLvupPanel"), "hidden");
}

TEST(TreeLvupBtnCtrl, DiamondsSpentWhileThePanelIsOpenAreNeverOverdrawn) {
    Harness game(WithBoard(300, "3.3.2"));
    game.Wait(0.6);
    ChooseTreeOnThreeThree(game);
    // The panel opened with enough diamonds, so the confirmation has to compare the balance with
    // the price again: 100 is below 250, and paying would leave -150.
    ASSERT_EQ(game.Set("DataController.Dia", "100"), "ok");
    game.Call("TreeLvupBtnCtrl.TreeLvupPanel_Yes");
    EXPECT_EQ(game.Get("DataController.Dia"), "100");
    EXPECT_EQ(game.Get("TreeInfo.TreeNum"), "2");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.TreeLvupPanel"), "hidden");
}

// The board may be cleared while the panel is open; the chosen tree is then gone.
TEST(TreeLvupBtnCtrl, AChosenTreeDestroyedMeanwhileIsNotRaisedAndCostsNothing) {
    Harness::Options o = WithBoard(300, "5.5.2,3.3.2");
    // The first prefill is copied out and run inside the new one. The order matters: it stores a
    // tree count of 1, which the line after it replaces with 2.
    auto fill = o.prefill;
    o.prefill = [fill](platform::PreferenceStore& p) {
        fill(p);
        p.SetInt("ObjChildCount", 2);
    };
    Harness game(o);
    game.Wait(0.6);
    ChooseTreeOnThreeThree(game);
    ASSERT_EQ(game.Shown("TreeLvupBtnCtrl.TreeLvupPanel"), "shown");
    ASSERT_EQ(game.Call("TileSavePosition.AllDestory"), "ok");
    // The destruction is given two frames to take effect before the target is expected to read
    // null.
    game.Frames(2);
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.target"), "null");
    // The call must still succeed with no target: the panel closes, and neither the diamonds nor
    // the surcharge change.
    EXPECT_EQ(game.Call("TreeLvupBtnCtrl.TreeLvupPanel_Yes"), "ok");
    EXPECT_EQ(game.Get("DataController.Dia"), "300");
    EXPECT_EQ(game.Get("DataController.TreeLvDia"), "0");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.TreeLvupPanel"), "hidden");
}

}  // namespace
}  // namespace grovanta
