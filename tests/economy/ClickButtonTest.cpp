/*
 * Covers ClickButton by putting it on a scene object made for the test, then calling it or
 * pressing its keys. A frame follows the creation and each key press, so that the engine can act
 * on them before the result is read.
 */
#include <gtest/gtest.h>

#include "economy/ClickButton.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// The main scene carries no click component; a test scene object does.
ClickButton* AddClicker(Harness& game) {
    auto* clicker = game.Engine().CreateObject("Clicker")->AddComponent<ClickButton>();
    game.Frames(1);
    return clicker;
}

TEST(ClickButton, IsNotPartOfTheMainScene) {
    Harness game;
    game.Frames(1);
    EXPECT_EQ(game.Find<ClickButton>(), nullptr);
}

TEST(ClickButton, AClickOrTheKeyBAddsGoldPerClick) {
    Harness game;
    AddClicker(game);
    // Seven and not the default of 1, so the sums show that this value is used: 7 after the click,
    // 14 after the key.
    game.Set("DataController.goldPerClick", "7");
    EXPECT_EQ(game.Call("ClickButton.OnClick"), "ok");
    EXPECT_EQ(game.Get("DataController.gold"), "7");
    game.Key("b");
    game.Frames(1);
    EXPECT_EQ(game.Get("DataController.gold"), "14");
}

TEST(ClickButton, TheKeyRLeavesThePlayersSaveAlone) {
    Harness game;
    AddClicker(game);
    game.Set("DataController.gold", "123456");
    game.Set("DataController.Dia", "40");
    game.Key("r");
    game.Frames(2);
    // The raw keys show that the save itself was not cleared; the read after the restart shows
    // that the game still loads it.
    EXPECT_EQ(game.Command("pref get Gold"), "123456");
    EXPECT_EQ(game.Command("pref get DiaCount_"), "40");
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Get("DataController.gold"), "123456");
}

}  // namespace
}  // namespace grovanta
