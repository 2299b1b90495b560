/*
 * Checks that a button's picture follows the engine's global volume, and that another component
 * puts a named picture on an image. AddMuteButton hangs the button under the Canvas with four
 * different picture names, so the sprite alone tells which state was chosen. The tests then call
 * methods by component and method name, or set the volume directly, and read the sprite back.
 */
#include <gtest/gtest.h>

#include "ui/MuteButton.h"
#include "ui/SoundTestSupport.h"
#include "ui/SwapSprite.h"

namespace grovanta {
namespace {

using platform::Image;
using platform::SceneObject;

// A screen that carries a mute button with its four pictures.
Image* AddMuteButton(Harness& game) {
    SceneObject* o = game.Engine().FindObject("Canvas")->CreateChild("MuteButton");
    o->rect = {600, 20, 80, 80};
    auto* image = o->AddComponent<Image>();
    auto* mute = o->AddComponent<MuteButton>();
    mute->soundOut = "Sound/Out";
    mute->soundIn = "Sound/In";
    mute->muteOut = "Mute/Out";
    mute->muteIn = "Mute/In";
    // One frame lets the new component choose its picture, since the first test reads the sprite
    // straight after this.
    game.Frames(1);
    return image;
}

TEST(MuteButton, ShowsTheSoundPictureWhileTheVolumeIsUp) {
    Harness game;
    Image* image = AddMuteButton(game);
    EXPECT_EQ(image->sprite, "Sound/Out");
}

TEST(MuteButton, ToggleSwitchesTheGlobalVolumeAndItsPicture) {
    Harness game;
    game.Frames(1);
    Image* image = AddMuteButton(game);
    EXPECT_EQ(game.Call("MuteButton.Toggle"), "ok");
    EXPECT_EQ(game.Engine().Audio().Volume(), 0.f);
    EXPECT_EQ(image->sprite, "Mute/Out");
    EXPECT_EQ(game.Call("MuteButton.Toggle"), "ok");
    EXPECT_EQ(game.Engine().Audio().Volume(), 1.f);
    EXPECT_EQ(image->sprite, "Sound/Out");
}

TEST(MuteButton, PressedPicturesFollowTheCurrentState) {
    Harness game;
    Image* image = AddMuteButton(game);
    struct Case {
        bool muted;
        const char* in;
        const char* out;
    } cases[] = {{false, "Sound/In", "Sound/Out"}, {true, "Mute/In", "Mute/Out"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.muted ? "muted" : "sound on");
        // Set without Toggle, so the pictures must come from the volume at the time of each call
        // and not from a state the button remembers.
        game.Engine().Audio().SetVolume(c.muted ? 0 : 1);
        game.Call("MuteButton.SwapSpriteIn");
        EXPECT_EQ(image->sprite, c.in);
        game.Call("MuteButton.SwapSpriteOut");
        EXPECT_EQ(image->sprite, c.out);
        // SwapSpriteOut has just left the expected picture here; without blanking it, the check on
        // CheckSound would pass even if that call did nothing.
        image->sprite = "";
        game.Call("MuteButton.CheckSound");
        EXPECT_EQ(image->sprite, c.out);
    }
}

TEST(MuteButton, VolumeIsNotStoredAndIsLoudAgainAfterARestart) {
    Harness game;
    game.Frames(1);
    AddMuteButton(game);
    game.Call("MuteButton.Toggle");
    EXPECT_FALSE(game.Prefs().HasKey("soundMuteCheck"));
    EXPECT_EQ(game.Get("AudioSource.mute"), "false") << "the sound switch is a different thing";
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Engine().Audio().Volume(), 1.f);
    // A new button is added after the restart, so its first picture shows the volume the new run
    // started with.
    Image* image = AddMuteButton(game);
    EXPECT_EQ(image->sprite, "Sound/Out");
}

TEST(SwapSprite, PutsTheGivenPictureOnTheImage) {
    Harness game;
    SceneObject* o = game.Engine().FindObject("Canvas")->CreateChild("Face");
    auto* image = o->AddComponent<Image>();
    image->sprite = "Icon/Sound";
    o->AddComponent<SwapSprite>();
    game.Frames(1);
    EXPECT_EQ(game.Call("SwapSprite.Swap", "Icon/SoundOff"), "ok");
    EXPECT_EQ(image->sprite, "Icon/SoundOff");
}

}  // namespace
}  // namespace grovanta
