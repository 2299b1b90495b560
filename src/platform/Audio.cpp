#include "platform/Audio.h"

#include <algorithm>

#include "platform/Value.h"

namespace grovanta::platform {

void SilentAudio::PlayMusic(const std::string& clip, bool loop) {
    calls_.push_back("PlayMusic " + clip + (loop ? " loop" : " once"));
    musicClip_ = clip;
    musicPlaying_ = true;
}

void SilentAudio::StopMusic() {
    calls_.push_back("StopMusic");
    musicPlaying_ = false;
}

void SilentAudio::SetMusicMute(bool mute) {
    calls_.push_back(std::string("SetMusicMute ") + (mute ? "1" : "0"));
    musicMuted_ = mute;
}

void SilentAudio::SetPitch(float pitch) {
    calls_.push_back("SetPitch " + FormatFloat(pitch));
    pitch_ = pitch;
}

void SilentAudio::PlayClip(const std::string& clip) { calls_.push_back("PlayClip " + clip); }

void SilentAudio::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    calls_.push_back("SetVolume " + FormatFloat(volume_));
}

int SilentAudio::ClipCount(const std::string& clip) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), "PlayClip " + clip));
}

int SilentAudio::MusicStarts() const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [](const std::string& c) { return c.rfind("PlayMusic ", 0) == 0; }));
}

}  // namespace grovanta::platform
