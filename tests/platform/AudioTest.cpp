/*
 * Checks the sound outputs by their state and by the text log that SilentAudio keeps of its calls,
 * so no sound has to be heard. Voices are addressed by number and hold their clip's playing state,
 * mute and pitch, while the volumes belong to the output. The later tests hand all this from one
 * output to another, first with TakeOver and then through InstallAudio on an Engine.
 */
#include <gtest/gtest.h>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferenceStore.h"

namespace grovanta::platform {
namespace {

TEST(SilentAudio, AMutedVoicePlaysNoOneShotsButKeepsItsMusic) {
    SilentAudio audio;
    audio.Play(1, "Music", true);
    audio.SetMute(1, true);
    audio.PlayOneShot(1, "Pop");
    audio.SetMute(1, false);
    audio.PlayOneShot(1, "Pop");
    // The one-shot asked for while muted is dropped, not put off until the mute ends: it is
    // missing from both the count and the log.
    EXPECT_EQ(audio.OneShotCount("Pop"), 1);
    EXPECT_TRUE(audio.FindVoice(1)->playing);
    EXPECT_EQ(audio.Calls(),
              (std::vector<std::string>{"Play Music loop", "Mute 1", "Mute 0", "OneShot Pop"}));
}

TEST(SilentAudio, VolumeStaysBetweenSilenceAndFull) {
    SilentAudio audio;
    // The first pair spells out its type so that the braced ones after it can be deduced. -1 is
    // raised to 0, 0.5 passes unchanged and 3 is cut to 1.
    for (auto [asked, kept] : {std::pair{-1.f, 0.f}, {0.5f, 0.5f}, {3.f, 1.f}}) {
        audio.SetVolume(asked);
        EXPECT_EQ(audio.Volume(), kept);
    }
}

// Music is a voice's looped clip, effects are clips played once and
// one-shots; each plays at its kind's volume, and a muted voice at none.
TEST(AudioOutput, MusicAndEffectsHaveVolumesOfTheirOwn) {
    SilentAudio audio;
    // The last argument, loop, is what makes voice 1 music and voice 2 an effect.
    audio.Play(1, "Music", true);
    audio.Play(2, "Pop", false);
    audio.SetMusicVolume(0.25f);
    audio.SetEffectsVolume(2);
    EXPECT_EQ(audio.MusicVolume(), 0.25f);
    EXPECT_EQ(audio.EffectsVolume(), 1.f) << "kept within 0..1";
    EXPECT_EQ(audio.VoiceVolume(*audio.FindVoice(1)), 0.25f);
    EXPECT_EQ(audio.VoiceVolume(*audio.FindVoice(2)), 1.f);
    audio.SetEffectsVolume(0.5f);
    EXPECT_EQ(audio.VoiceVolume(*audio.FindVoice(2)), 0.5f);
    audio.SetMute(1, true);
    EXPECT_EQ(audio.VoiceVolume(*audio.FindVoice(1)), 0.f);
    EXPECT_EQ(audio.MusicVolume(), 0.25f) << "muting leaves the volume";
    EXPECT_EQ(audio.Volume(), 1.f) << "the global volume is apart";
    // The same volume again asks the output for nothing.
    audio.ClearCalls();
    audio.SetMusicVolume(0.25f);
    EXPECT_TRUE(audio.Calls().empty());
    audio.SetMusicVolume(0);
    // The log entry names both volumes even though one changed; 0.5 is the effects volume set
    // earlier.
    EXPECT_EQ(audio.Calls(), (std::vector<std::string>{"Music 0 Effects 0.5"}));
}

TEST(SilentAudio, AReleasedVoiceStopsAndIsForgotten) {
    SilentAudio audio;
    audio.Play(4, "Music", true);
    audio.Release(4);
    EXPECT_EQ(audio.FindVoice(4), nullptr);
    EXPECT_EQ(audio.Calls().back(), "Stop");
    // Releasing a voice that is already gone does nothing, so the log still holds just the Play
    // and the Stop.
    audio.Release(4);
    EXPECT_EQ(audio.Calls().size(), 2u);
}

TEST(AudioOutput, TakeOverGoesOnWithTheMusicItsMuteAndTheVolume) {
    SilentAudio before;
    before.Play(1, "Music", true);
    before.SetMute(1, true);
    before.SetPitch(1, 1.2f);
    before.Play(2, "Pop", false);  // a clip that plays once is not started again
    before.SetVolume(0);
    before.SetMusicVolume(0.3f);
    before.SetEffectsVolume(0.6f);
    SilentAudio after;
    after.TakeOver(before);
    ASSERT_NE(after.FindVoice(1), nullptr);
    EXPECT_TRUE(after.FindVoice(1)->playing);
    EXPECT_TRUE(after.FindVoice(1)->mute);
    EXPECT_EQ(after.FindVoice(1)->pitch, 1.2f);
    // The new output starts the looped clip itself, which counts as one start there.
    EXPECT_EQ(after.StartCount("Music"), 1);
    EXPECT_EQ(after.StartCount("Pop"), 0);
    // A volume of 0 is a real setting and has to be carried over like any other.
    EXPECT_EQ(after.Volume(), 0.f);
    EXPECT_EQ(after.MusicVolume(), 0.3f);
    EXPECT_EQ(after.EffectsVolume(), 0.6f);
}

TEST(AudioOutput, InstallingAnOutputMovesTheSoundAndBackAgain) {
    MemoryPreferenceStore prefs;
    VirtualDeviceClock clock{DateTime{2024, 3, 1, 12, 0, 0}};
    Engine engine{EngineServices{&prefs, &clock, 1}};
    // This reference is taken before another output is installed, because engine.Audio() then
    // returns that one instead.
    AudioOutput& own = engine.Audio();
    own.Play(7, "Music", true);
    {
        SilentAudio device;
        InstallAudio(engine, &device);
        EXPECT_EQ(&engine.Audio(), &device);
        // The engine's own output still knows voice 7 after the move, but has stopped it.
        EXPECT_FALSE(own.FindVoice(7)->playing) << "the music does not play twice";
        EXPECT_TRUE(device.FindVoice(7)->playing);
        device.SetVolume(0.25f);
        // Null puts the engine's own output back. This has to happen before the block ends, since
        // device is destroyed there and the engine would be left pointing at it.
        InstallAudio(engine, nullptr);
    }
    EXPECT_EQ(&engine.Audio(), &own);
    EXPECT_TRUE(own.FindVoice(7)->playing);
    // The volume set on the device comes back with the music.
    EXPECT_EQ(own.Volume(), 0.25f);
}

}  // namespace
}  // namespace grovanta::platform
