/*
 * Works the sound switch, the music and the effects in a running game, and checks them against a
 * record of music starts and one-shot effects. The choice is stored in soundMuteCheck and read
 * again at launch: off at launch starts no music, off during play mutes music that keeps running,
 * and on again starts it anew. PressSwitch goes through the option window by touch, while other
 * tests call the controller directly. The last part drags one tree onto another to check that the
 * merge itself sounds.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ui/BGSoundCtrl.h"
#include "ui/SoundTestSupport.h"

namespace grovanta {
namespace {

using platform::SceneObject;

SceneObject* Face(Harness& game, const char* name) { return game.Engine().FindObject(name); }

// The player opens the option window and presses one face of the sound switch.
void PressSwitch(Harness& game, const char* face) {
    // ASSERT leaves only this helper, not the calling test, and needs a function that returns
    // void.
    ASSERT_EQ(game.Call("GM.OptionWindow_Open"), "ok");
    game.Frames(1);
    SceneObject* o = Face(game, face);
    ASSERT_NE(o, nullptr);
    // Only the face now showing can be pressed, so the caller names the present state: soundOnBtn
    // to switch off, soundOffBtn to switch on.
    ASSERT_EQ(game.Shown(std::string("BGSoundCtrl.") + face), "shown");
    platform::Vec2 c = CentreOf(*o);
    game.Tap(c.x, c.y);
}

TEST(BGSoundCtrl, StartsTheLoopingMusicOnTheSoundCtrlObject) {
    Harness game;
    game.Frames(1);
    ASSERT_NE(BGSoundCtrl::instance, nullptr);
    EXPECT_EQ(BGSoundCtrl::instance->Object().name, "SoundCtrl");
    EXPECT_EQ(game.Get("BGSoundCtrl.instance"), "shown");
    EXPECT_EQ(Sound(game).StartCount("Music"), 1);
    EXPECT_EQ(game.Get("AudioSource.isPlaying"), "true");
    EXPECT_EQ(game.Get("AudioSource.loop"), "true");
    EXPECT_EQ(game.Get("BGSoundCtrl.audioSource"), "shown");
    // An unset key counts as sound on, and launching does not write it.
    EXPECT_FALSE(game.Prefs().HasKey("soundMuteCheck"));
    game.Call("GM.OptionWindow_Open");
    EXPECT_EQ(game.Shown("BGSoundCtrl.soundOnBtn"), "shown");
    EXPECT_EQ(game.Shown("BGSoundCtrl.soundOffBtn"), "hidden");
}

TEST(BGSoundCtrl, SwitchingOffMutesTheRunningMusicAndIsStored) {
    Harness game;
    game.Frames(1);
    // Forgets the start at launch, so that a count of 0 below means the music was not begun again.
    Sound(game).ClearCalls();
    PressSwitch(game, "soundOnBtn");
    EXPECT_EQ(game.Command("pref get soundMuteCheck"), "1");
    EXPECT_EQ(game.Get("AudioSource.mute"), "true");
    // The music keeps running, silently: nothing stopped it, nothing started it anew.
    EXPECT_EQ(game.Get("AudioSource.isPlaying"), "true");
    EXPECT_EQ(Sound(game).StartCount("Music"), 0);
    EXPECT_EQ(Sound(game).Voices().begin()->second.mute, true);
    EXPECT_EQ(game.Shown("BGSoundCtrl.soundOnBtn"), "hidden");
    EXPECT_EQ(game.Shown("BGSoundCtrl.soundOffBtn"), "shown");
}

TEST(BGSoundCtrl, SwitchedOffAtLaunchStartsNoMusicAndShowsTheOffFace) {
    Harness game;
    game.Frames(1);
    PressSwitch(game, "soundOnBtn");
    game.Restart();
    game.Frames(2);
    // The counts begin anew with a restart: the first run had started the music once, yet 0 is
    // expected.
    EXPECT_EQ(Sound(game).StartCount("Music"), 0);
    EXPECT_EQ(game.Get("AudioSource.isPlaying"), "false");
    EXPECT_EQ(game.Get("AudioSource.mute"), "true");
    game.Call("GM.OptionWindow_Open");
    EXPECT_EQ(game.Shown("BGSoundCtrl.soundOnBtn"), "hidden");
    EXPECT_EQ(game.Shown("BGSoundCtrl.soundOffBtn"), "shown");
}

TEST(BGSoundCtrl, NoEffectPlaysWhileSwitchedOff) {
    // Switched off at launch, and switched off during the game.
    for (bool atLaunch : {true, false}) {
        SCOPED_TRACE(atLaunch ? "off at launch" : "off during the game");
        Harness game(atLaunch ? SoundSwitchedOff() : Harness::Options{});
        game.Frames(1);
        if (!atLaunch) {
            EXPECT_EQ(game.Call("BGSoundCtrl.Sound_MuteOn"), "ok");
        }
        // The calls still answer ok while switched off; only the sound is held back.
        EXPECT_EQ(game.Call("BGSoundCtrl.TreeMergeSound_On"), "ok");
        EXPECT_EQ(game.Call("BGSoundCtrl.RandomResultSound_On"), "ok");
        EXPECT_EQ(Sound(game).OneShotCount("Pop"), 0);
        EXPECT_EQ(Sound(game).OneShotCount("Chime"), 0);
    }
}

TEST(BGSoundCtrl, EffectsPlayOnceEachOverTheMusic) {
    Harness game;
    game.Frames(1);
    game.Call("BGSoundCtrl.TreeMergeSound_On");
    game.Call("BGSoundCtrl.TreeMergeSound_On");
    game.Call("BGSoundCtrl.RandomResultSound_On");
    EXPECT_EQ(Sound(game).OneShotCount("Pop"), 2);
    EXPECT_EQ(Sound(game).OneShotCount("Chime"), 1);
    EXPECT_EQ(Sound(game).StartCount("Music"), 1);
    EXPECT_EQ(game.Get("AudioSource.isPlaying"), "true");
}

TEST(BGSoundCtrl, SwitchingOnAgainRestartsTheMusicFromItsBeginning) {
    Harness game;
    game.Frames(1);
    PressSwitch(game, "soundOnBtn");
    // Lets the muted music run on, so that starting from the beginning differs from just lifting
    // the mute.
    game.Wait(3);
    Sound(game).ClearCalls();
    PressSwitch(game, "soundOffBtn");
    // Switching on stores 0 rather than removing the key.
    EXPECT_EQ(game.Command("pref get soundMuteCheck"), "0");
    EXPECT_EQ(game.Get("AudioSource.mute"), "false");
    EXPECT_EQ(Sound(game).StartCount("Music"), 1);
    EXPECT_EQ(game.Shown("BGSoundCtrl.soundOnBtn"), "shown");
    EXPECT_EQ(game.Shown("BGSoundCtrl.soundOffBtn"), "hidden");
    game.Call("BGSoundCtrl.TreeMergeSound_On");
    EXPECT_EQ(Sound(game).OneShotCount("Pop"), 1);
}

TEST(BGSoundCtrl, SwitchingOnAfterAnOffLaunchStartsTheMusicAndTheEffects) {
    Harness game(SoundSwitchedOff());
    game.Frames(1);
    EXPECT_EQ(game.Call("BGSoundCtrl.Sound_MuteOff"), "ok");
    EXPECT_EQ(Sound(game).StartCount("Music"), 1);
    EXPECT_EQ(game.Get("AudioSource.isPlaying"), "true");
    game.Call("BGSoundCtrl.RandomResultSound_On");
    EXPECT_EQ(Sound(game).OneShotCount("Chime"), 1);
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(Sound(game).StartCount("Music"), 1);
}

TEST(BGSoundCtrl, StopsTheMusicOnRequest) {
    Harness game;
    game.Frames(1);
    EXPECT_EQ(game.Call("BGSoundCtrl.BGSound_Off"), "ok");
    EXPECT_EQ(game.Get("AudioSource.isPlaying"), "false");
    // Either the voice is gone or it is still listed as stopped; the empty check comes first
    // because begin() of an empty map must not be dereferenced.
    EXPECT_TRUE(Sound(game).Voices().empty() || !Sound(game).Voices().begin()->second.playing);
}

TEST(BGSoundCtrl, AReloadedSceneHasItsOwnControllerAndMusic) {
    Harness game;
    game.Frames(1);
    EXPECT_EQ(game.Call("DataController.ResetScene"), "ok");
    game.Frames(2);
    ASSERT_NE(BGSoundCtrl::instance, nullptr);
    // The static pointer must have moved to the new scene's controller, with the old one gone.
    EXPECT_EQ(BGSoundCtrl::instance, game.Find<BGSoundCtrl>());
    EXPECT_EQ(game.Engine().FindComponentsByClass("BGSoundCtrl").size(), 1u);
    // A scene reload keeps the counts, unlike a restart, so the starts of both scenes add up to 2.
    EXPECT_EQ(Sound(game).StartCount("Music"), 2);
    int playing = 0;
    for (const auto& [id, v] : Sound(game).Voices()) playing += v.playing;
    EXPECT_EQ(playing, 1) << "the old scene's music stopped with its source";
}

}  // namespace
}  // namespace grovanta

namespace grovanta {
namespace {

platform::Vec2 TileCentre(Harness& game, int x, int y) {
    return game.TilePoint(static_cast<float>(x), static_cast<float>(y));
}

// Two level-1 trees side by side; the player drags one onto the other.
int PopsOfAHandMerge(bool soundOff) {
    Harness::Options o;
    o.prefill = [soundOff](platform::PreferenceStore& p) {
        // Entries read x.y.level, so these are level-1 trees at 3,3 and 4,3, and the next key
        // holds their number.
        p.SetString("TileList", "3.3.1,4.3.1");
        p.SetInt("ObjChildCount", 2);
        if (soundOff) p.SetInt("soundMuteCheck", 1);
    };
    Harness game(o);
    FirstFrameWithTheScreenClear(game);
    game.Wait(0.6);
    platform::Vec2 from = TileCentre(game, 3, 3), to = TileCentre(game, 4, 3);
    game.Down(from.x, from.y);
    game.Frames(2);
    for (int i = 1; i <= 6; ++i) {
        // Six steps with a frame after each let the game follow the finger; at i = 3 it is
        // halfway, and at i = 6 it is over the target.
        game.Move(from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6);
        game.Frames(1);
    }
    game.Up(to.x, to.y);
    game.Frames(3);
    // One level-2 tree is left at the target. Without this check, a drag that merged nothing would
    // pass as silent when sound is off.
    EXPECT_EQ(game.Command("pref get TileList"), "4.3.2") << "the trees merged";
    return Sound(game).OneShotCount("Pop");
}

TEST(BGSoundCtrl, AMergeByHandPopsOnceUnlessSoundIsOff) {
    EXPECT_EQ(PopsOfAHandMerge(false), 1);
    EXPECT_EQ(PopsOfAHandMerge(true), 0);
}

}  // namespace
}  // namespace grovanta
