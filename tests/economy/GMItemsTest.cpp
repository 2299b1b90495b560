#include <gtest/gtest.h>

#include "support/Harness.h"

namespace grovanta {
namespace {

// Which offer of the item prompt is shown, or -1 when the prompt is hidden.
int ShownOffer(Harness& game) {
    if (game.Shown("GM.AdsPanel") != "shown") return -1;
    for (int i = 0; i < 5; ++i)
        if (game.Shown("GM.AdsPanel/" + std::to_string(i)) == "shown") return i;
    return -1;
}

TEST(RedItemUse, WithoutPotionOrDiamondsOffersTheRedVideo) {
    Harness game;
    game.Frames(1);
    game.Set("DataController.ItemRed", "0");
    game.Set("DataController.Dia", "0");
    EXPECT_EQ(game.Call("GM.RedItemUse"), "ok");
    EXPECT_EQ(ShownOffer(game), 1);
    EXPECT_EQ(game.Get("DataController.feverbool"), "false");
}

TEST(RedItemUse, WithoutPotionButWithDiamondsOffersOneDiamondAndConfirmStartsFever) {
    Harness game;
    game.Frames(1);
    game.Set("DataController.ItemRed", "0");
    game.Set("DataController.Dia", "5");
    game.Call("GM.RedItemUse");
    EXPECT_EQ(ShownOffer(game), 4);
    EXPECT_EQ(game.Get("GM.Useitem"), "3");

    game.Call("GM.DiaItemUse");
    EXPECT_EQ(game.Get("DataController.Dia"), "4");
    EXPECT_EQ(game.Get("DataController.ItemRed"), "0");
    EXPECT_EQ(game.Get("DataController.feverbool"), "true");
    EXPECT_EQ(game.Get("GM.Useitem"), "0");
    EXPECT_EQ(ShownOffer(game), -1);
}

}  // namespace
}  // namespace grovanta
