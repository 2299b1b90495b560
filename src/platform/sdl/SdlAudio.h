#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;

namespace grovanta::platform {

// The sound card through SDL2_mixer, playing the clips made at start
// (SdlAudioSynth.h). Every voice gets a channel of its own; one-shots take
// any free channel of the rest.
class SdlAudio : public AudioOutput {
  public:
    static constexpr int kSampleRate = 44100;

    // Null with the reason when there is no audio device.
    static std::unique_ptr<SdlAudio> Open(std::string& error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // The channel a voice plays on, -1 while it has none (tests and tools).
    int ChannelOf(uint64_t voice) const;
    bool HasClip(const std::string& name) const { return clips_.count(name) > 0; }

  protected:
    void DoPlay(uint64_t voice, const Voice& state) override;
    void DoStop(uint64_t voice) override;
    void DoMute(uint64_t voice, bool mute) override;
    void DoOneShot(uint64_t voice, const std::string& clip, float pitch) override;
    void DoVolume(float volume) override;
    void DoPause(bool paused) override;
    void DoKindVolumes() override;

  private:
    SdlAudio() = default;
    struct Chunk {
        std::vector<int16_t> pcm;  // interleaved stereo, the device's format
        Mix_Chunk* chunk = nullptr;
    };
    struct Clip {
        std::vector<float> mono;
        std::map<int, Chunk> byPitch;  // key: pitch in hundredths
    };
    Mix_Chunk* ChunkFor(const std::string& clip, float pitch);
    int VoiceChannel(uint64_t voice);

    std::map<std::string, Clip> clips_;
    std::map<uint64_t, int> channels_;
    std::set<std::string> unknownLogged_;
};

// The game's sound output: the audio device, or, when there is none, a silent
// output and one log line saying so.
std::unique_ptr<AudioOutput> OpenAudioDevice();

// The window's sound for as long as it lives: opens the device and installs
// it on the engine, taking over the music already started; on the way out it
// gives the engine its silent output back before the device closes.
class ScopedAudioDevice {
  public:
    explicit ScopedAudioDevice(Engine& engine);
    ~ScopedAudioDevice();
    ScopedAudioDevice(const ScopedAudioDevice&) = delete;
    ScopedAudioDevice& operator=(const ScopedAudioDevice&) = delete;
    AudioOutput& Output() { return *output_; }
    // The game started again on a new engine (an import): the sound goes to
    // it. The old engine is gone and is not touched.
    void MoveTo(Engine& engine);

  private:
    Engine* engine_;
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace grovanta::platform
