// The option window's music and effects volumes: stored, given to the sound,
// dragged on their sliders, and left as they are by the sound switch.
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/Widgets.h"
#include "support/CaseName.h"
#include "ui/BGSoundCtrl.h"
#include "ui/SoundTestSupport.h"

namespace grovanta {
namespace {

using platform::Slider;

Slider& VolumeSlider(Harness& game, const char* name) {
    auto* sound = game.Find<BGSoundCtrl>();
    Slider* slider = std::string(name) == "Music" ? sound->musicSlider : sound->effectsSlider;
    EXPECT_NE(slider, nullptr) << name;
    return *slider;
}

// The canvas point at `share` (0..1) along a slider's track, on its middle line.
platform::Vec2 Along(const Slider& slider, float share) {
    const platform::Rect r = slider.Object().WorldRect();
    return {r.x + r.w * share, r.y + r.h / 2};
}

void OpenOptions(Harness& game) {
    FirstFrameWithTheScreenClear(game);
    ASSERT_EQ(game.Call("GM.OptionWindow_Open"), "ok");
    // Past the window's scale-in, so the sliders stand where they are drawn.
    game.Wait(1);
}

float Stored(Harness& game, const char* key) { return game.Prefs().GetFloat(key, -1); }

TEST(SoundVolumes, StartFullWithNothingStored) {
    Harness game;
    OpenOptions(game);
    EXPECT_EQ(game.Get("BGSoundCtrl.musicVolume"), "1");
    EXPECT_EQ(game.Get("BGSoundCtrl.effectsVolume"), "1");
    EXPECT_EQ(VolumeSlider(game, "Music").value, 1.f);
    EXPECT_EQ(VolumeSlider(game, "Effects").value, 1.f);
    EXPECT_FALSE(game.Prefs().HasKey("MusicVolume"));
    EXPECT_FALSE(game.Prefs().HasKey("EffectsVolume"));
    EXPECT_EQ(game.Shown("BGSoundCtrl.musicSlider"), "shown");
}

// The player drags the music slider from its middle to a quarter of its track.
TEST(SoundVolumes, ADraggedSliderStoresItsVolumeAndTheMusicTakesIt) {
    Harness game;
    OpenOptions(game);
    Slider& music = VolumeSlider(game, "Music");
    const platform::Vec2 from = Along(music, 0.5f), to = Along(music, 0.25f);
    game.Down(from.x, from.y);
    game.Frames(1);
    EXPECT_NEAR(Stored(game, "MusicVolume"), 0.5f, 1e-4);
    game.Move(to.x, to.y);
    game.Frames(1);
    game.Up(to.x, to.y);
    game.Frames(1);
    EXPECT_NEAR(Stored(game, "MusicVolume"), 0.25f, 1e-4);
    EXPECT_EQ(Sound(game).MusicVolume(), Stored(game, "MusicVolume"));
    EXPECT_EQ(VolumeSlider(game, "Music").value, Stored(game, "MusicVolume"));
    EXPECT_EQ(Sound(game).EffectsVolume(), 1.f) << "the effects keep theirs";
    EXPECT_FALSE(game.Prefs().HasKey("EffectsVolume"));
    // Past the track's end the volume stops at silence.
    Slider& effects = VolumeSlider(game, "Effects");
    const platform::Vec2 e = Along(effects, 0.9f), beyond = Along(effects, -0.5f);
    game.Down(e.x, e.y);
    game.Frames(1);
    game.Move(beyond.x, beyond.y);
    game.Frames(1);
    game.Up(beyond.x, beyond.y);
    game.Frames(1);
    EXPECT_EQ(game.Command("pref get EffectsVolume"), "0");
    EXPECT_EQ(Sound(game).EffectsVolume(), 0.f);
}

TEST(SoundVolumes, PersistAcrossARestart) {
    Harness game;
    OpenOptions(game);
    EXPECT_EQ(game.Call("BGSoundCtrl.SetMusicVolume", "0.3"), "ok");
    EXPECT_EQ(game.Call("BGSoundCtrl.SetEffectsVolume", "0.75"), "ok");
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Command("pref get MusicVolume"), "0.3");
    EXPECT_EQ(game.Get("BGSoundCtrl.musicVolume"), "0.3");
    EXPECT_EQ(game.Get("BGSoundCtrl.effectsVolume"), "0.75");
    EXPECT_EQ(VolumeSlider(game, "Music").value, 0.3f);
    EXPECT_EQ(VolumeSlider(game, "Effects").value, 0.75f);
    EXPECT_EQ(Sound(game).MusicVolume(), 0.3f);
    EXPECT_EQ(Sound(game).EffectsVolume(), 0.75f);
}

// The switch still mutes the music and the effects, and the volumes wait under it.
TEST(SoundVolumes, TheSoundSwitchMutesBothAndKeepsTheVolumes) {
    Harness game;
    OpenOptions(game);
    game.Call("BGSoundCtrl.SetMusicVolume", "0.4");
    game.Call("BGSoundCtrl.SetEffectsVolume", "0.6");
    Sound(game).ClearCalls();
    EXPECT_EQ(game.Call("BGSoundCtrl.Sound_MuteOn"), "ok");
    EXPECT_EQ(game.Get("AudioSource.mute"), "true");
    game.Call("BGSoundCtrl.TreeMergeSound_On");
    EXPECT_EQ(Sound(game).OneShotCount("Pop"), 0) << "muted effects";
    EXPECT_EQ(game.Command("pref get MusicVolume"), "0.4");
    EXPECT_EQ(VolumeSlider(game, "Music").value, 0.4f);
    // A slider moved while muted is stored and heard once the sound is back.
    game.Call("BGSoundCtrl.SetEffectsVolume", "0.5");
    EXPECT_EQ(game.Get("AudioSource.mute"), "true");
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Get("AudioSource.mute"), "true");
    EXPECT_EQ(game.Call("BGSoundCtrl.Sound_MuteOff"), "ok");
    EXPECT_EQ(game.Get("AudioSource.mute"), "false");
    EXPECT_EQ(Sound(game).MusicVolume(), 0.4f);
    EXPECT_EQ(Sound(game).EffectsVolume(), 0.5f);
    game.Call("BGSoundCtrl.TreeMergeSound_On");
    EXPECT_EQ(Sound(game).OneShotCount("Pop"), 1);
}

struct StoredVolume {
    const char* name;
    std::function<void(platform::PreferenceStore&)> store;
    const char* volume;
    bool keptAside;
};

class SoundVolumesStored : public testing::TestWithParam<StoredVolume> {};

// What an earlier run or an edited file left under "MusicVolume": a value the
// float holds is read, anything else is kept aside and the music is full.
TEST_P(SoundVolumesStored, AreReadByTheStoresRule) {
    const StoredVolume& c = GetParam();
    Harness::Options options;
    options.prefill = c.store;
    Harness game(options);
    game.Frames(1);
    EXPECT_EQ(game.Get("BGSoundCtrl.musicVolume"), c.volume);
    EXPECT_EQ(game.Prefs().HasKey("MusicVolume.unread"), c.keptAside);
    EXPECT_EQ(game.Get("BGSoundCtrl.effectsVolume"), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundVolumesStored,
    testing::Values(
        StoredVolume{"AFloat", [](platform::PreferenceStore& p) { p.SetFloat("MusicVolume", 0.5f); }, "0.5",
                     false},
        StoredVolume{"AnIntOfZero", [](platform::PreferenceStore& p) { p.SetInt("MusicVolume", 0); }, "0",
                     false},
        StoredVolume{"ATextOfANumber",
                     [](platform::PreferenceStore& p) { p.SetString("MusicVolume", "0.25"); }, "0.25", false},
        StoredVolume{"AText", [](platform::PreferenceStore& p) { p.SetString("MusicVolume", "loud"); }, "1",
                     true},
        StoredVolume{"AboveFull", [](platform::PreferenceStore& p) { p.SetFloat("MusicVolume", 1.5f); }, "1",
                     true},
        StoredVolume{"BelowSilence", [](platform::PreferenceStore& p) { p.SetFloat("MusicVolume", -0.1f); },
                     "1", true},
        StoredVolume{"AnIntAboveFull", [](platform::PreferenceStore& p) { p.SetInt("MusicVolume", 3); }, "1",
                     true}),
    [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
}  // namespace grovanta
