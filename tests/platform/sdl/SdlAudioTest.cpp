/*
 * Checks the built-in sound clips as plain sample vectors first, then the SDL output that plays
 * them. The clip tests need no device: they synthesize at the output's own rate and measure
 * length, loudness and endings. The device tests choose a driver through SDL_AUDIODRIVER before
 * anything opens audio, because SDL reads it at that moment, and the variable is shared by the
 * whole process. The game tests start a game, put a device on its engine and follow a source's
 * voice id to its SDL_mixer channel.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/TempFolder.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlAudioSynth.h"
#include "support/Harness.h"

namespace grovanta::platform {
namespace {

constexpr int kRate = SdlAudio::kSampleRate;

// Root mean square of the samples in [from, to), so `to` must not pass the end of `s`. An empty
// range divides by 1 and gives 0. For 0.5 and -0.5 the sum is 0.5, and the root of 0.5 / 2 is 0.5.
float Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return static_cast<float>(std::sqrt(sum / std::max<size_t>(1, to - from)));
}

TEST(SynthClips, EveryClipIsAudibleAndNeverClips) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
    } cases[] = {{"Music", 15, 40}, {"Pop", 0.05, 0.3}, {"Chime", 0.5, 2}, {"Click", 0.01, 0.08}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> s = SynthesizeClip(c.name, kRate);
        double seconds = static_cast<double>(s.size()) / kRate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 1.f);
        // The peak limit alone would pass a clip of zeros; this lower bound on loudness rejects
        // it.
        EXPECT_GT(Rms(s, 0, s.size()), 0.02f);
    }
    EXPECT_TRUE(SynthesizeClip("Trumpet", kRate).empty());
}

TEST(SynthClips, OneShotsEndInSilenceAndTheMusicLoopsWithoutASeam) {
    for (const char* name : {"Pop", "Chime", "Click"}) {
        std::vector<float> s = SynthesizeClip(name, kRate);
        EXPECT_LT(std::fabs(s.back()), 1e-3f) << name;
    }
    std::vector<float> music = SynthesizeClip("Music", kRate);
    // Across the loop point the wave moves no more than it does anywhere else.
    float biggestStep = 0;
    for (size_t i = 1; i < music.size(); ++i)
        biggestStep = std::max(biggestStep, std::fabs(music[i] - music[i - 1]));
    // When the clip repeats, front() is heard right after back(), so that jump is held to the
    // clip's own largest step instead of a fixed threshold.
    EXPECT_LE(std::fabs(music.front() - music.back()), biggestStep);
    EXPECT_GT(Rms(music, 0, kRate / 10), 0.005f) << "the loop starts with sound, not a gap";
}

// The samples are compared exactly, so noise seeded differently on each call would fail here.
TEST(SynthClips, ClipsAreTheSameEveryStart) {
    EXPECT_EQ(SynthesizeClip("Click", kRate), SynthesizeClip("Click", kRate));
}

TEST(SynthClips, RepitchPlaysFasterAndHigher) {
    std::vector<float> s = SynthesizeClip("Chime", kRate);
    std::vector<float> up = Repitch(s, 1.25f);
    EXPECT_NEAR(static_cast<double>(up.size()), s.size() / 1.25, 2);
    EXPECT_EQ(up[0], s[0]);
    // Output sample i is read at input position i * 1.25, so 4 falls exactly on 5, with no blend
    // of neighbours to allow for.
    EXPECT_FLOAT_EQ(up[4], s[5]);
    EXPECT_EQ(Repitch(s, 1.f), s);
}

TEST(SdlAudio, OpensTheDeviceWithEveryClip) {
    // A machine without a sound card still has SDL's dummy device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto audio = SdlAudio::Open(error);
    ASSERT_NE(audio, nullptr) << error;
    for (const std::string& name : SynthClipNames()) EXPECT_TRUE(audio->HasClip(name)) << name;
    audio->Play(1, "Music", true);
    EXPECT_GE(audio->ChannelOf(1), 0);
    // Voice 2 has played nothing yet, so a pitch must be accepted ahead of its first Play.
    audio->SetPitch(2, 1.1f);
    audio->Play(2, "Pop", false);
    EXPECT_NE(audio->ChannelOf(2), audio->ChannelOf(1));
    audio->PlayOneShot(1, "Chime");
    audio->SetMute(1, true);
    audio->SetVolume(0.5f);
    audio->Release(2);
    EXPECT_EQ(audio->ChannelOf(2), -1);
    ScopedLogCapture log;
    audio->PlayOneShot(1, "NoSuchClip");
    audio->SetMute(1, false);
    audio->PlayOneShot(1, "NoSuchClip");
    // The same missing clip was asked for twice, once muted and once not, yet it is logged once.
    EXPECT_EQ(log.CountContaining("NoSuchClip"), 1);
}

TEST(SdlAudio, TheWindowsDeviceGoesOnWithTheMusicTheGameStarted) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    grovanta::Harness game;
    game.Frames(1);
    auto* source = game.Find<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->IsPlaying());
    {
        ScopedAudioDevice device(game.Engine());
        auto* sdl = dynamic_cast<SdlAudio*>(&device.Output());
        ASSERT_NE(sdl, nullptr);
        EXPECT_EQ(&game.Engine().Audio(), sdl);
        // The music began before this device existed, so a channel here shows that the running
        // voice was handed over.
        int channel = sdl->ChannelOf(source->VoiceId());
        ASSERT_GE(channel, 0);
        EXPECT_TRUE(Mix_Playing(channel));
        game.Call("BGSoundCtrl.Sound_MuteOn");
        // A volume of -1 only queries the channel and leaves it unchanged.
        EXPECT_EQ(Mix_Volume(channel, -1), 0);
        game.Call("BGSoundCtrl.Sound_MuteOff");
        EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
    }
    // The device is gone; the game plays on, silently, without noticing.
    EXPECT_NE(dynamic_cast<SilentAudio*>(&game.Engine().Audio()), nullptr);
    game.Call("BGSoundCtrl.TreeMergeSound_On");
    game.Frames(2);
    EXPECT_TRUE(source->IsPlaying());
}

// An import in the window ends the game and starts it again on a new engine:
// the window moves its device there, and the music plays on once, not twice.
TEST(SdlAudio, TheDeviceFollowsAGameStartedAgainByAnImport) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Declared before the game, so the folder is removed only after the game that saves into it is
    // destroyed.
    grovanta::platform::testing::TempFolder documents;
    grovanta::Harness::Options options;
    options.settings["savesFolder"] = documents.Path();
    grovanta::Harness game(options);
    game.Frames(1);
    ScopedAudioDevice device(game.Engine());
    auto* sdl = dynamic_cast<SdlAudio*>(&device.Output());
    ASSERT_NE(sdl, nullptr);
    ASSERT_EQ(game.Call("SaveTransferCtrl.Export"), "ok");
    ASSERT_EQ(game.Call("SaveTransferCtrl.ImportOpen"), "ok");
    ASSERT_EQ(game.Call("SaveTransferCtrl.ImportChoose", 0), "ok");
    const uint64_t starts = game.Session().Starts();
    ASSERT_EQ(game.Command("call SaveTransferCtrl.ImportConfirm"), "ok");
    ASSERT_EQ(game.Session().Starts(), starts + 1);
    // The import replaced the engine, so game.Engine() is asked for again here, and the source is
    // looked up anew below.
    device.MoveTo(game.Engine());
    game.Frames(2);
    EXPECT_EQ(&game.Engine().Audio(), sdl);
    auto* source = game.Find<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->IsPlaying());
    const int channel = sdl->ChannelOf(source->VoiceId());
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(Mix_Playing(channel));
    // Channel -1 counts all playing channels; music left over from the old engine would make it 2.
    EXPECT_EQ(Mix_Playing(-1), 1) << "the old game's music ended with it";
}

TEST(SdlAudio, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer from getenv; afterwards `was` only tells
    // whether the variable was set.
    std::string previous = was ? was : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<AudioOutput> out;
    {
        ScopedLogCapture log;
        out = OpenAudioDevice();
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.CountContaining("no audio device"), 1);
    }
    if (was)
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(dynamic_cast<SilentAudio*>(out.get()), nullptr);
}

// Where there is no sound card, opening the audio through ALSA prints nothing
// of ALSA's own on the terminal; the game's one line says it. (On a machine
// with a card this only checks that ALSA stays quiet while it opens.)
TEST(SdlAudio, AMachineWithoutASoundCardKeepsALSAQuiet) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    std::string previous = was ? was : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // Text already buffered must reach the real stderr before the descriptor is switched, or it
    // would land in the capture.
    std::fflush(stderr);
    FILE* captured = std::tmpfile();
    ASSERT_NE(captured, nullptr);
    const int saved = dup(STDERR_FILENO);
    // Redirecting the descriptor itself also catches what a C library prints, which swapping a C++
    // stream buffer would miss.
    dup2(fileno(captured), STDERR_FILENO);
    std::unique_ptr<AudioOutput> out = OpenAudioDevice();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    out.reset();
    if (was)
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    std::string text;
    // The writes left the file offset at the end, so reading without this would find nothing.
    std::rewind(captured);
    for (int c; (c = std::fgetc(captured)) != EOF;) text += static_cast<char>(c);
    std::fclose(captured);
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
}

}  // namespace
}  // namespace grovanta::platform
