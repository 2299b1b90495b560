#include <gtest/gtest.h>

#include <string>

#include "forest/WarningbarShown.h"
#include "platform/PreferenceStore.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// Centre of the level-up button, in canvas pixels.
constexpr float kLvupX = 660, kLvupY = 170;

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
    for (auto c : cases) {
        Harness game(WithDiamonds(c.diamonds, c.surcharge));
        game.Frames(1);
        EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.DiaLock"), c.lock)
            << c.diamonds << " for " << 250 + c.surcharge;
    }
}

TEST(TreeLvupBtnCtrl, ALockedButtonCannotBePressed) {
    Harness game(WithDiamonds(249));
    game.Frames(1);
    game.Tap(kLvupX, kLvupY);
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.TreeLvupbool"), "false");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.Choicetext"), "hidden");
    // Pressed some other way it refuses the same.
    game.Call("TreeLvupBtnCtrl.BtnChoice");
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.TreeLvupbool"), "false");
}

TEST(TreeLvupBtnCtrl, PressAsksForATreeAndCancelGoesBack) {
    Harness game(WithDiamonds(300));
    game.Frames(1);
    game.Tap(kLvupX, kLvupY);
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.TreeLvupbool"), "true");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.Choicetext"), "shown");
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.Choicetext"), "Choose an upgrade tree");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.CancelBtn"), "shown");
    game.Call("TreeLvupBtnCtrl.TreeLvupPanel_No");
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.TreeLvupbool"), "false");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.Choicetext"), "hidden");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.CancelBtn"), "hidden");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.TreeLvupPanel"), "hidden");
}

TEST(TreeLvupBtnCtrl, RefusedDuringAutoMerge) {
    Harness game(WithDiamonds(300));
    game.Frames(1);
    ASSERT_EQ(game.Set("DataController.AutoRutinebool", "true"), "ok");
    game.Tap(kLvupX, kLvupY);
    EXPECT_EQ(ShownWarning(game), 7);
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.TreeLvupbool"), "false");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.Choicetext"), "hidden");
    EXPECT_EQ(game.Get("DataController.Dia"), "300");
}

TEST(TreeLvupBtnCtrl, TouchingEmptyGroundKeepsWaitingForATree) {
    Harness game(WithDiamonds(300));
    game.Frames(1);
    game.Call("CamZoomInOut.CamCurrentState", 3);
    game.Call("TreeLvupBtnCtrl.BtnChoice");
    // Far corner of the board, tile (9, 0): nothing grows there on a fresh board.
    game.Tap(680 - 40, 460 - 10);
    EXPECT_EQ(game.Get("TreeLvupBtnCtrl.TreeLvupbool"), "true");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.TreeLvupPanel"), "hidden");
}

}  // namespace
}  // namespace grovanta
