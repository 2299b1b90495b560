#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/sdl/SdlAudioSynth.h"

namespace grovanta::platform {

namespace {
// Voices (the music and the sound sources of a scene) keep the first channels
// to themselves; one-shots overlap freely on the rest.
constexpr int kVoiceChannels = 8;
constexpr int kChannels = 32;

// A volume of 0 to 1 as the mixer's channel volume.
int MixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// ALSA's own error handler, C-variadic as libasound calls it: says nothing.
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// On a machine with no sound card ALSA prints a dozen lines of its own while
// SDL looks for a device; the game says it once, in its own words. SDL loads
// libasound itself, so it is only asked for here, never linked, and the
// library stays loaded with the quiet handler for as long as the game runs.
void QuietAlsa() {
    static const bool quieted = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set && set(IgnoreAlsaError) == 0;
    }();
    (void)quieted;
}
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts for us, so the clips are made once in one format.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kVoiceChannels);
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    for (SynthClip& c : SynthesizeClips(kSampleRate)) audio->clips_[c.name].mono = std::move(c.samples);
    return audio;
}

SdlAudio::~SdlAudio() {
    // Order matters: playback stops before the chunks go, and they are freed while the mixer is
    // still open. The samples belong to the `pcm` buffers, which outlive this body.
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_)
        for (auto& [pitch, chunk] : clip.byPitch) Mix_FreeChunk(chunk.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Null if the name is unknown, logged once per name, or if loading fails, which is tried again on
// the next call.
Mix_Chunk* SdlAudio::ChunkFor(const std::string& name, float pitch) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        if (unknownLogged_.insert(name).second) LogLine("no sound clip named \"" + name + "\"");
        return nullptr;
    }
    // Pitches come in steps of a hundredth, so a spread of random pitches keeps a handful of copies.
    int key = std::clamp(static_cast<int>(std::lround(pitch * 100)), 10, 400);
    // A pitch of 1.234 shares key 123; pitches outside 0.10 to 4.00 use the nearest end.
    Chunk& c = it->second.byPitch[key];
    if (!c.chunk) {
        std::vector<float> mono = key == 100 ? it->second.mono : Repitch(it->second.mono, key / 100.f);
        c.pcm.resize(mono.size() * 2);
        for (size_t i = 0; i < mono.size(); ++i) {
            auto v = static_cast<int16_t>(std::lround(std::clamp(mono[i], -1.f, 1.f) * 32767));
            // The same sample goes left and right, to match the 16-bit stereo device: 0.5 becomes
            // 16384 in both.
            c.pcm[2 * i] = c.pcm[2 * i + 1] = v;
        }
        // The mixer plays straight from this memory without copying it, so `pcm` must not be
        // resized or freed while the chunk exists.
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                    static_cast<Uint32>(c.pcm.size() * sizeof(int16_t)));
        if (!c.chunk) LogLine("sound clip \"" + name + "\" could not be loaded: " + Mix_GetError());
    }
    return c.chunk;
}

int SdlAudio::ChannelOf(uint64_t voice) const {
    auto it = channels_.find(voice);
    return it == channels_.end() ? -1 : it->second;
}

// Keeps the channel a voice already has, else takes the lowest free one, else one that has gone
// quiet. Gives -1 when all eight are still playing.
int SdlAudio::VoiceChannel(uint64_t voice) {
    if (int ch = ChannelOf(voice); ch >= 0) return ch;
    std::set<int> taken;
    for (auto& [v, ch] : channels_) taken.insert(ch);
    for (int ch = 0; ch < kVoiceChannels; ++ch)
        if (!taken.count(ch)) return channels_[voice] = ch;
    // More sources than reserved channels: one whose sound has ended gives its channel up.
    for (auto it = channels_.begin(); it != channels_.end(); ++it)
        if (!Mix_Playing(it->second)) {
            // Copied out first, since erasing the entry invalidates the iterator.
            int ch = it->second;
            channels_.erase(it);
            return channels_[voice] = ch;
        }
    return -1;
}

void SdlAudio::DoPlay(uint64_t voice, const Voice& state) {
    Mix_Chunk* chunk = ChunkFor(state.clip, state.pitch);
    int ch = VoiceChannel(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    if (!chunk) return;
    Mix_Volume(ch, MixVolume(VoiceVolume(state)));
    Mix_PlayChannel(ch, chunk, state.loop ? -1 : 0);
}

void SdlAudio::DoStop(uint64_t voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
    // A voice that still exists keeps its channel for the next play.
    if (!FindVoice(voice)) channels_.erase(voice);
}

void SdlAudio::DoMute(uint64_t voice, bool) {
    const Voice* state = FindVoice(voice);
    if (int ch = ChannelOf(voice); ch >= 0 && state) Mix_Volume(ch, MixVolume(VoiceVolume(*state)));
}

void SdlAudio::DoOneShot(uint64_t, const std::string& clip, float pitch) {
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return;
    // All free channels busy: a button hammered very fast just skips a click.
    int ch = Mix_PlayChannel(-1, chunk, 0);
    if (ch >= 0) Mix_Volume(ch, MixVolume(EffectsVolume()));
}

void SdlAudio::DoVolume(float volume) {
    // Scales on top of the channel volumes, so muted voices stay silent.
    Mix_MasterVolume(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

// The voices' channels take their kind's volume, and the one-shots still
// sounding on the free channels the effects'.
void SdlAudio::DoKindVolumes() {
    std::set<int> voiceChannels;
    for (const auto& [voice, ch] : channels_) {
        voiceChannels.insert(ch);
        if (const Voice* state = FindVoice(voice)) Mix_Volume(ch, MixVolume(VoiceVolume(*state)));
    }
    for (int ch = kVoiceChannels; ch < kChannels; ++ch)
        if (!voiceChannels.count(ch)) Mix_Volume(ch, MixVolume(EffectsVolume()));
}

void SdlAudio::DoPause(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

std::unique_ptr<AudioOutput> OpenAudioDevice() {
    std::string error;
    if (auto audio = SdlAudio::Open(error)) return audio;
    LogLine("no audio device (" + error + "); the game runs without sound");
    return std::make_unique<SilentAudio>();
}

ScopedAudioDevice::ScopedAudioDevice(Engine& engine) : engine_(&engine), output_(OpenAudioDevice()) {
    InstallAudio(*engine_, output_.get());
}

ScopedAudioDevice::~ScopedAudioDevice() { InstallAudio(*engine_, nullptr); }

void ScopedAudioDevice::MoveTo(Engine& engine) {
    // What the old game left playing ends with it.
    std::vector<uint64_t> playing;
    for (const auto& [id, voice] : output_->Voices())
        if (voice.playing) playing.push_back(id);
    for (uint64_t id : playing) output_->Stop(id);
    engine_ = &engine;
    InstallAudio(*engine_, output_.get());
}

}  // namespace grovanta::platform
