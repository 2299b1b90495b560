#include "platform/AudioSource.h"

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta::platform {

void AudioSource::Play() {
    AudioOutput& out = GetEngine().Audio();
    out.PlayMusic(clip, loop);
    out.SetMusicMute(mute_);
    out.SetPitch(pitch_);
    playing_ = true;
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    GetEngine().Audio().StopMusic();
}

void AudioSource::PlayOneShot(const std::string& oneShot) {
    if (mute_ || oneShot.empty()) return;
    GetEngine().Audio().PlayClip(oneShot);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    GetEngine().Audio().SetMusicMute(mute);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    if (playing_) GetEngine().Audio().SetPitch(pitch);
}

void AudioSource::OnDisable() { Stop(); }

GROVANTA_REGISTER(AudioSource) {
    r.Op("Play", &AudioSource::Play);
    r.Op("Stop", &AudioSource::Stop);
    r.Op("PlayOneShot", &AudioSource::PlayOneShot);
    r.Field("clip", &AudioSource::clip);
    r.Field("loop", &AudioSource::loop);
    r.Property("mute", &AudioSource::Mute, &AudioSource::SetMute);
    r.Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch);
    r.ReadOnly("isPlaying", &AudioSource::IsPlaying);
}

}  // namespace grovanta::platform
