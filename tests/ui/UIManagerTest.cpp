/*
 * Checks the texts of the main screen against the data store. Each test changes the store, runs a
 * frame so the display can catch up, and reads the text back by name. No text is expected to
 * change before that frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/DataController.h"
#include "platform/PreferenceStore.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

TEST(UIManager, AFreshGameShowsItsStartingCounts) {
    Harness game;
    game.Frames(1);
    // Set after the first frame, so the count shown starts from a known 0 whatever the start of
    // the game did to it.
    game.Find<DataController>()->AllTreeCount = 0;
    game.Frames(1);
    EXPECT_EQ(game.Get("UIManager.TreeCountDisplayer"), "0/5");
    EXPECT_EQ(game.Get("UIManager.autoDisplayer"), "2/2");
    EXPECT_EQ(game.Get("UIManager.DiaDisplayer"), "x0");
    EXPECT_EQ(game.Get("UIManager.goldDisplayer"), "0");
}

TEST(UIManager, FollowsTheStoreEveryFrame) {
    Harness game;
    game.Frames(1);
    game.Set("DataController.gold", "1234");
    game.Set("DataController.Dia", "17");
    game.Set("DataController.AutoItem", "1");
    game.Set("DataController.maxAutoItem", "4");
    game.Frames(1);
    EXPECT_EQ(game.Get("UIManager.goldDisplayer"), "1.234A");
    EXPECT_EQ(game.Get("UIManager.DiaDisplayer"), "x17");
    EXPECT_EQ(game.Get("UIManager.autoDisplayer"), "1/4");
    // A 1 with 858 zeros. Each letter step is worth three zeros, so this is step 858 / 3 = 286;
    // counting A to Z and then AA onwards, JZ is 10 * 26 + 26 = 286. In the same way 1234 is 1.234
    // at step A.
    game.Set("DataController.gold", "1" + std::string(858, '0'));
    game.Frames(1);
    EXPECT_EQ(game.Get("UIManager.goldDisplayer"), "1JZ");
}

TEST(UIManager, ShowsTheTotalsOfTheTreesAndOfTheSpecialTrees) {
    Harness::Options o;
    o.prefill = [](platform::PreferenceStore& p) { p.SetInt("Ruby Tree_isPurchased", 1); };
    Harness game(o);
    game.Frames(1);
    game.Find<DataController>()->ItemButtonsCount({0, 2});
    game.Frames(1);
    // The expected rate comes from the store itself, so this test pins the wording around the
    // number and not the amount.
    const std::string perSec = game.Command("call DataController.GetGoldPerSec");
    EXPECT_EQ(game.Get("UIManager.goldPerSecDisplayer"), "Total: " + perSec + "/s");
    EXPECT_EQ(game.Get("UIManager.OffgoldPerSecStr"), perSec);
    EXPECT_EQ(game.Get("UIManager.Sp_goldPerSecDisplayer"),
              "Total: " + game.Command("call DataController.Sp_GetGoldPerSec") + "/s");
}

}  // namespace
}  // namespace grovanta
