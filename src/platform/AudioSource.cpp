/*
 * Drives one voice of the engine's audio output on behalf of a scene component. Each source takes
 * its voice number at construction and keeps clip, loop, mute and pitch itself, sending mute and
 * pitch ahead of a clip or one-shot it starts. Disabling the source stops its clip; destroying it
 * releases the voice.
 */
#include "platform/AudioSource.h"

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta::platform {

namespace {
// Voices are numbered across engines, so a source of a reloaded scene never
// picks up the state of one that went before it.
uint64_t nextVoice = 1;
}  // namespace

AudioSource::AudioSource() : voice_(nextVoice++) {}

void AudioSource::Play() {
    AudioOutput& out = GetEngine().Audio();
    out.SetMute(voice_, mute_);
    // A pitch applies from the voice's next start, so it has to arrive before Play.
    out.SetPitch(voice_, pitch_);
    out.Play(voice_, clip, loop);
    // An empty clip leaves the source not playing, so a later Stop() sends nothing.
    playing_ = !clip.empty();
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    GetEngine().Audio().Stop(voice_);
}

void AudioSource::PlayOneShot(const std::string& oneShot) {
    if (mute_ || oneShot.empty()) return;
    AudioOutput& out = GetEngine().Audio();
    out.SetMute(voice_, mute_);
    out.SetPitch(voice_, pitch_);
    out.PlayOneShot(voice_, oneShot);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    GetEngine().Audio().SetMute(voice_, mute);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    GetEngine().Audio().SetPitch(voice_, pitch);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { GetEngine().Audio().Release(voice_); }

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
