#pragma once

#include <string>

#include "platform/Component.h"

namespace grovanta::platform {

// A sound source on a scene object: its clip plays as the music stream of the
// engine's audio output, and one-shots play over it. A muted source plays
// nothing audible, its one-shots included, while its music keeps running.
class AudioSource : public Component {
public:
    GROVANTA_COMPONENT(AudioSource)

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

    // A source that goes away takes its sound with it.
    void OnDisable() override;

private:
    bool mute_ = false;
    bool playing_ = false;
    float pitch_ = 1;
};

}  // namespace grovanta::platform
