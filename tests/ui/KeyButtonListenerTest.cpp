/*
 * Checks the click that a button plays when the pointer goes down on it. The first tests look at
 * the wiring: each button under the canvas has a listener with the "Click" clip, and the listener
 * finds the audio source of SoundCtrl. The others send pointer input at screen positions and count
 * the one-shots played. They clear the screen first, so that the press reaches the button beneath.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/KeyButtonListener.h"
#include "ui/SoundTestSupport.h"

namespace grovanta {
namespace {

using platform::Button;
using platform::SceneObject;

platform::Vec2 CreateButton(Harness& game) {
    SceneObject* b = game.Engine().FindObject("TreeCoolMakeButton");
    EXPECT_NE(b, nullptr);
    return b ? CentreOf(*b) : platform::Vec2{};
}

TEST(KeyButtonListener, EveryButtonOfTheMainScreenClicks) {
    Harness game;
    std::vector<Button*> buttons;
    game.Engine().FindObject("Canvas")->GetComponentsInChildren(buttons, true);
    // With no buttons found, the loop below would pass without checking anything.
    ASSERT_FALSE(buttons.empty());
    for (Button* b : buttons) {
        auto* listener = b->Object().GetComponent<KeyButtonListener>();
        ASSERT_NE(listener, nullptr) << b->Object().name;
        EXPECT_EQ(listener->aclip, "Click") << b->Object().name;
    }
}

TEST(KeyButtonListener, FindsTheSoundControllersSource) {
    Harness game;
    game.Frames(1);
    auto* listener = game.Find<KeyButtonListener>();
    ASSERT_NE(listener, nullptr);
    ASSERT_NE(listener->go, nullptr);
    EXPECT_EQ(listener->go->name, "SoundCtrl");
    EXPECT_EQ(listener->audioSource, listener->go->GetComponent<platform::AudioSource>());
}

TEST(KeyButtonListener, ClicksOnceWhenThePointerGoesDownNotWhenItComesUp) {
    Harness game;
    FirstFrameWithTheScreenClear(game);
    platform::Vec2 c = CreateButton(game);
    game.Down(c.x, c.y);
    game.Frames(1);
    // Counted while the pointer is still down. The same count after the release shows that coming
    // up adds no second click.
    EXPECT_EQ(Sound(game).OneShotCount("Click"), 1);
    game.Frames(3);
    game.Up(c.x, c.y);
    game.Frames(2);
    EXPECT_EQ(Sound(game).OneShotCount("Click"), 1);
}

TEST(KeyButtonListener, APressAwayFromButtonsIsSilent) {
    Harness game;
    FirstFrameWithTheScreenClear(game);
    game.Tap(360, 400);  // the middle of the forest
    game.Tap(5, 1275);   // the bottom-left corner of the list area
    EXPECT_EQ(Sound(game).OneShotCount("Click"), 0);
}

TEST(KeyButtonListener, SilentWhileSoundIsSwitchedOff) {
    // The switch can come from the preference read at launch or from a call during play; both have
    // to silence the button.
    for (bool atLaunch : {true, false}) {
        SCOPED_TRACE(atLaunch ? "off at launch" : "off during the game");
        Harness::Options o;
        o.prefill = [atLaunch](platform::PreferenceStore& p) {
            p.SetInt("currentCoolTree", 3);
            if (atLaunch) p.SetInt("soundMuteCheck", 1);
        };
        Harness game(o);
        FirstFrameWithTheScreenClear(game);
        if (!atLaunch) {
            game.Call("BGSoundCtrl.Sound_MuteOn");
        }
        game.Wait(0.5);  // until the board can plant, the create button takes no press
        platform::Vec2 c = CreateButton(game);
        game.Tap(c.x, c.y);
        EXPECT_EQ(Sound(game).OneShotCount("Click"), 0);
        // The count falls from 3 to 2, so the tap did arrive and the silence comes from the
        // switch, not from a missed button.
        EXPECT_EQ(game.Get("DataController.currentCoolTree"), "2") << "the press reached the button";
    }
}

TEST(KeyButtonListener, AButtonInAGroupThatTakesNoInputIsSilent) {
    Harness game;
    FirstFrameWithTheScreenClear(game);
    // The group sits on ActionRow and not on the button, so the listener has to respect a setting
    // made above it.
    auto* group = game.Engine().FindObject("ActionRow")->AddComponent<platform::CanvasGroup>();
    group->interactable = false;
    platform::Vec2 c = CreateButton(game);
    game.Tap(c.x, c.y);
    EXPECT_EQ(Sound(game).OneShotCount("Click"), 0);
    group->interactable = true;
    // The same tap now clicks, which shows that the position was right and that only the group
    // kept it silent. The total of 1 also means the first tap was not played late.
    game.Tap(c.x, c.y);
    EXPECT_EQ(Sound(game).OneShotCount("Click"), 1);
}

}  // namespace
}  // namespace grovanta
