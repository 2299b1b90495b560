/*
 * Checks the short flash of a button's image: PressBtn gives it the pressed colour, and a timed
 * restore brings back the normal one. Most of the tests work on the scene's blue potion button,
 * reached through the potion itself or by calling PressBtn. The waits place the restore between
 * 0.1 and 0.16 seconds after a press. One test builds its own panel to see what happens when a
 * colour is missing.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Widgets.h"
#include "ui/ButtonPressColor.h"
#include "support/KeyTimersStarted.h"
#include "ui/EffectsTestSupport.h"

namespace grovanta {
namespace {

using platform::Color;
using platform::Image;

// The blue potion button's colours, as the scene's forestcontrols.toml gives them.
const Color kNormal = Color::Hex(0xFFFFFF);
const Color kPressed = Color::Hex(0xB3B3B3);

Image* BlueButtonImage(Harness& game) {
    platform::SceneObject* blue = game.Engine().FindObject("BlueItemButton");
    EXPECT_NE(blue, nullptr);
    EXPECT_NE(blue->GetComponent<ButtonPressColor>(), nullptr);
    return blue->GetComponent<Image>();
}

TEST(ButtonPressColor, UsingABluePotionFlashesItsButtonForAMoment) {
    Harness::Options o;
    // The preferences are filled before the launch, so the game starts with two blue potions to
    // use.
    o.prefill = [](platform::PreferenceStore& p) {
        p.SetInt("currentCoolTree", 0);
        KeyTimersStarted(p);
        p.SetInt("ItemBlue", 2);
    };
    Harness game(o);
    game.Frames(1);
    Image* image = BlueButtonImage(game);
    EXPECT_EQ(game.Call("TreeCoolMaker.ItemTreeMax"), "ok");
    EXPECT_EQ(image->color, kPressed);
    game.Wait(0.1);
    EXPECT_EQ(image->color, kPressed);
    game.Wait(0.06);
    EXPECT_EQ(image->color, kNormal);
}

TEST(ButtonPressColor, EachPressRestoresTheNormalColourAfterItsOwnTime) {
    Harness game;
    game.Frames(1);
    Image* image = BlueButtonImage(game);
    game.Call("ButtonPressColor.PressBtn");
    game.Wait(0.1);
    // The second press does not cancel or delay the first one's restore, so two restores are now
    // pending, 0.1 seconds apart.
    game.Call("ButtonPressColor.PressBtn");
    EXPECT_EQ(image->color, kPressed);
    game.Wait(0.06);  // 0.16 s after the first press
    EXPECT_EQ(image->color, kNormal);
    image->color = kPressed;  // as if still pressed: the second press's own restore comes next
    game.Wait(0.1);           // 0.16 s after the second
    EXPECT_EQ(image->color, kNormal);
}

TEST(ButtonPressColor, AButtonHiddenInMidFlashComesBackInItsNormalColour) {
    Harness game;
    game.Frames(1);
    Image* image = BlueButtonImage(game);
    game.Call("ButtonPressColor.PressBtn");
    // The object is hidden while its restore is still pending, and the wait runs well past the
    // moment it was due.
    image->Object().SetActive(false);
    game.Wait(0.5);
    image->Object().SetActive(true);
    EXPECT_EQ(image->color, kNormal);
}

TEST(ButtonPressColor, WithoutBothColoursItLeavesTheImageAloneAndSaysSo) {
    Harness game;
    platform::SceneObject* o = AddPanel(game, "Plain", {0, 0, 10, 10});
    auto* image = o->AddComponent<Image>();
    auto* press = o->AddComponent<ButtonPressColor>();
    // One colour where the flash needs two, normal and pressed.
    press->TileColorList = {Color{0, 1, 0, 1}};
    game.Frames(1);
    platform::ScopedLogCapture log;
    press->PressBtn();
    press->PressBtn();
    game.Wait(0.2);
    EXPECT_EQ(image->color, kNormal);
    // Two presses leave a single line, so the complaint is not repeated at each press.
    EXPECT_EQ(log.CountContaining("ButtonPressColor"), 1);
}

TEST(ButtonPressColor, ShowsItsColoursAsText) {
    Harness game;
    // Colours print as red, green, blue and alpha, hence the ff at the end of both.
    EXPECT_EQ(game.Get("ButtonPressColor.TileColorList"), "[#ffffffff, #b3b3b3ff]");
}

}  // namespace
}  // namespace grovanta
