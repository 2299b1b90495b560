#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace grovanta::platform {

// A sound source on a scene object: one voice of the engine's audio output.
// Its clip plays from the beginning on Play(), looping or not; one-shots play
// over it. A muted source plays nothing audible, its one-shots included, while
// its clip keeps running silently.
class AudioSource : public Component {
  public:
    GROVANTA_COMPONENT(AudioSource)

    AudioSource();

    std::string clip;
    bool loop = true;

    void Play();
    void Stop();
    void PlayOneShot(const std::string& oneShot);
    bool IsPlaying() const { return playing_; }

    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);

    uint64_t VoiceId() const { return voice_; }

    // A source that is switched off or goes away takes its sound with it.
    void OnDisable() override;
    void OnDestroy() override;

  private:
    uint64_t voice_;
    bool mute_ = false;
    bool playing_ = false;
    float pitch_ = 1;
};

}  // namespace grovanta::platform
