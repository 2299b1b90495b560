#pragma once

#include <string>
#include <vector>

namespace grovanta::platform {

// Sound as the game asks for it: one music stream (play from the start, stop,
// mute, pitch), one-shot clips over it, and the global volume. Clips are named
// ("Music", "Pop", "Chime", "Click"); the front end knows what they sound like.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts `clip` as the music from its beginning, replacing any music playing.
    virtual void PlayMusic(const std::string& clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    // A muted music stream keeps running silently, so unmuting resumes it in place.
    virtual void SetMusicMute(bool mute) = 0;
    virtual void SetPitch(float pitch) = 0;
    virtual void PlayClip(const std::string& clip) = 0;
    // The global volume, 0 to 1, over music and clips alike.
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
};

// Plays nothing and remembers what it was asked: the sound of headless runs,
// and what tests look at.
class SilentAudio : public AudioOutput {
public:
    void PlayMusic(const std::string& clip, bool loop) override;
    void StopMusic() override;
    void SetMusicMute(bool mute) override;
    void SetPitch(float pitch) override;
    void PlayClip(const std::string& clip) override;
    void SetVolume(float volume) override;
    float Volume() const override { return volume_; }

    // Every call in order, as text: "PlayMusic Music loop", "PlayClip Pop", "SetMusicMute 1", ...
    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // How many times `clip` was played as a one-shot.
    int ClipCount(const std::string& clip) const;
    // How many times music was started from its beginning.
    int MusicStarts() const;

    bool MusicPlaying() const { return musicPlaying_; }
    bool MusicMuted() const { return musicMuted_; }
    const std::string& MusicClip() const { return musicClip_; }
    float Pitch() const { return pitch_; }

private:
    std::vector<std::string> calls_;
    std::string musicClip_;
    bool musicPlaying_ = false;
    bool musicMuted_ = false;
    float pitch_ = 1;
    float volume_ = 1;
};

}  // namespace grovanta::platform
