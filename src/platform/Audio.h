#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace grovanta::platform {

class Engine;

// Sound as the game asks for it. Every sound source owns one voice: one clip
// at a time from its beginning, looping or not, with its own mute and pitch;
// one-shot clips play over a voice with its mute and pitch of the moment; and
// a global volume over everything, under which music (a voice's looped clip)
// and effects (clips played once and one-shots) have volumes of their own. Clips are named ("Music", "Pop",
// "Chime", "Click"); the output knows what they sound like.
//
// This class keeps what every voice is doing, so a newly installed output can
// take over the sound of the one before it; implementations only make noise.
class AudioOutput {
  public:
    struct Voice {
        std::string clip;
        bool loop = false;
        bool playing = false;  // started and not stopped (a clip that is not looped may have ended since)
        bool mute = false;
        float pitch = 1;
    };

    virtual ~AudioOutput() = default;

    // Starts `clip` on the voice from its beginning, replacing what it played.
    void Play(uint64_t voice, const std::string& clip, bool loop);
    void Stop(uint64_t voice);
    // A muted voice keeps running silently, so unmuting resumes it in place.
    void SetMute(uint64_t voice, bool mute);
    // Applies from the voice's next start and to its next one-shots.
    void SetPitch(uint64_t voice, float pitch);
    // One clip over the voice; a muted voice plays none.
    void PlayOneShot(uint64_t voice, const std::string& clip);
    // The voice's source is gone: its sound stops and its state is forgotten.
    void Release(uint64_t voice);
    // The global volume, 0 to 1, over every voice and one-shot.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // The music's and the effects' volumes, 0 to 1, under the global one. A
    // muted voice stays silent whatever they are.
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    float MusicVolume() const { return musicVolume_; }
    float EffectsVolume() const { return effectsVolume_; }
    // The volume a voice's clip plays at: its kind's, or 0 while it is muted.
    float VoiceVolume(const Voice& voice) const;
    // Everything holds where it is, and goes on from there when unpaused (a
    // video in front of the game).
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    const Voice* FindVoice(uint64_t voice) const;
    const std::map<uint64_t, Voice>& Voices() const { return voices_; }

    // Goes on with what `previous` is playing: its volume, and every voice
    // that loops (restarted here from its beginning) with its mute and pitch.
    void TakeOver(const AudioOutput& previous);

  protected:
    virtual void DoPlay(uint64_t voice, const Voice& state) = 0;
    virtual void DoStop(uint64_t voice) = 0;
    virtual void DoMute(uint64_t voice, bool mute) = 0;
    virtual void DoOneShot(uint64_t voice, const std::string& clip, float pitch) = 0;
    virtual void DoVolume(float volume) = 0;
    virtual void DoPause(bool) {}
    // The music's or the effects' volume changed: what plays takes it at once.
    virtual void DoKindVolumes() {}

  private:
    std::map<uint64_t, Voice> voices_;
    float volume_ = 1;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    bool paused_ = false;
};

// Plays nothing and remembers what it was asked: the sound of headless runs,
// of a machine without an audio device, and what tests look at.
class SilentAudio : public AudioOutput {
  public:
    // Every request in order, as text: "Play Music loop", "Stop", "Mute 1",
    // "OneShot Pop", "Volume 0", "Pause 1", "Music 0.5 Effects 1", ...
    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // How many times `clip` was played as a one-shot.
    int OneShotCount(const std::string& clip) const;
    // How many times `clip` was started on a voice from its beginning.
    int StartCount(const std::string& clip) const;

  protected:
    void DoPlay(uint64_t voice, const Voice& state) override;
    void DoStop(uint64_t voice) override;
    void DoMute(uint64_t voice, bool mute) override;
    void DoOneShot(uint64_t voice, const std::string& clip, float pitch) override;
    void DoVolume(float volume) override;
    void DoPause(bool paused) override;
    void DoKindVolumes() override;

  private:
    std::vector<std::string> calls_;
};

// Makes `output` the engine's sound, going on with what plays now; null puts
// the engine's own silent output back (before `output` itself goes away).
void InstallAudio(Engine& engine, AudioOutput* output);

}  // namespace grovanta::platform
