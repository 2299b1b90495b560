/*
 * Keeps the state of each voice in one map and passes requests on to the Do hooks that an output
 * implements. State is updated before its hook runs, so a hook that reads it back sees the new
 * values. Because that state lives in the base class, TakeOver can rebuild the sound on another
 * output, and InstallAudio uses this to swap outputs while music plays. SilentAudio implements the
 * hooks by logging text, which its counting methods then search.
 */
#include "platform/Audio.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Value.h"

namespace grovanta::platform {

// An empty clip works as a stop: the voice keeps its entry but is marked not playing. Mute and
// pitch are left as they were, so they carry over from clip to clip.
void AudioOutput::Play(uint64_t voice, const std::string& clip, bool loop) {
    Voice& v = voices_[voice];
    v.clip = clip;
    v.loop = loop;
    v.playing = !clip.empty();
    if (v.playing)
        DoPlay(voice, v);
    else
        DoStop(voice);
}

void AudioOutput::Stop(uint64_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.playing) return;
    it->second.playing = false;
    DoStop(voice);
}

void AudioOutput::SetMute(uint64_t voice, bool mute) {
    Voice& v = voices_[voice];
    if (v.mute == mute) return;
    v.mute = mute;
    DoMute(voice, mute);
}

void AudioOutput::SetPitch(uint64_t voice, float pitch) { voices_[voice].pitch = pitch; }

void AudioOutput::PlayOneShot(uint64_t voice, const std::string& clip) {
    if (clip.empty()) return;
    const Voice& v = voices_[voice];
    if (v.mute) return;
    DoOneShot(voice, clip, v.pitch);
}

// The playing flag is copied out first because erasing the entry invalidates the iterator.
void AudioOutput::Release(uint64_t voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    bool playing = it->second.playing;
    voices_.erase(it);
    if (playing) DoStop(voice);
}

void AudioOutput::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    DoVolume(volume_);
}

void AudioOutput::SetMusicVolume(float volume) {
    volume = std::clamp(volume, 0.f, 1.f);
    if (volume == musicVolume_) return;
    musicVolume_ = volume;
    DoKindVolumes();
}

void AudioOutput::SetEffectsVolume(float volume) {
    volume = std::clamp(volume, 0.f, 1.f);
    if (volume == effectsVolume_) return;
    effectsVolume_ = volume;
    DoKindVolumes();
}

// The global volume is not multiplied in. With music at 0.5 a looped clip gives 0.5 whatever
// SetVolume was given.
float AudioOutput::VoiceVolume(const Voice& voice) const {
    if (voice.mute) return 0;
    return voice.loop ? musicVolume_ : effectsVolume_;
}

void AudioOutput::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    DoPause(paused);
}

const AudioOutput::Voice* AudioOutput::FindVoice(uint64_t voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

void AudioOutput::TakeOver(const AudioOutput& previous) {
    SetVolume(previous.Volume());
    SetMusicVolume(previous.MusicVolume());
    SetEffectsVolume(previous.EffectsVolume());
    for (const auto& [id, v] : previous.Voices()) {
        Voice& mine = voices_[id];
        mine.pitch = v.pitch;
        // Mute and pitch are set before Play, so the restarted clip reaches DoPlay with both
        // already in place.
        if (mine.mute != v.mute) {
            mine.mute = v.mute;
            DoMute(id, v.mute);
        }
        // A clip that plays once has long ended or nearly so; only music goes on.
        if (v.playing && v.loop) Play(id, v.clip, true);
    }
    SetPaused(previous.Paused());
}

void SilentAudio::DoPlay(uint64_t, const Voice& state) {
    calls_.push_back("Play " + state.clip + (state.loop ? " loop" : " once"));
}

void SilentAudio::DoStop(uint64_t) { calls_.push_back("Stop"); }

void SilentAudio::DoMute(uint64_t, bool mute) { calls_.push_back(std::string("Mute ") + (mute ? "1" : "0")); }

void SilentAudio::DoOneShot(uint64_t, const std::string& clip, float) { calls_.push_back("OneShot " + clip); }

void SilentAudio::DoVolume(float volume) { calls_.push_back("Volume " + FormatFloat(volume)); }
void SilentAudio::DoPause(bool paused) { calls_.push_back(paused ? "Pause 1" : "Pause 0"); }
void SilentAudio::DoKindVolumes() {
    calls_.push_back("Music " + FormatFloat(MusicVolume()) + " Effects " + FormatFloat(EffectsVolume()));
}

// One-shots on a muted voice are not counted, since PlayOneShot returns before reaching the hook.
int SilentAudio::OneShotCount(const std::string& clip) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), "OneShot " + clip));
}

int SilentAudio::StartCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const std::string& c) {
        return c == "Play " + clip + " loop" || c == "Play " + clip + " once";
    }));
}

void InstallAudio(Engine& engine, AudioOutput* output) {
    AudioOutput& before = engine.Audio();
    engine.SetAudio(output);
    AudioOutput& after = engine.Audio();
    if (&after == &before) return;
    // This must come before the old voices are stopped: TakeOver restarts only voices still marked
    // as playing, so stopping first would lose the music.
    after.TakeOver(before);
    // The old output falls quiet, so nothing plays twice.
    std::vector<uint64_t> playing;
    for (const auto& [id, v] : before.Voices())
        if (v.playing) playing.push_back(id);
    for (uint64_t id : playing) before.Stop(id);
}

}  // namespace grovanta::platform
