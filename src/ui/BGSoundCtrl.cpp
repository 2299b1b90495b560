/*
 * Drives one audio source for both the looping state of the music and the one-shot effects, and
 * keeps the player's mute switch and two volumes in the preference store. Start applies the stored
 * volumes first and then either mutes the source or plays the music. Later changes from the
 * sliders and the mute buttons are written to the store and passed on to the audio at once.
 * Widgets and the source may be absent; the store is still updated.
 */
#include "ui/BGSoundCtrl.h"

#include <algorithm>
#include <cmath>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/UnreadValues.h"
#include "platform/Value.h"

namespace grovanta {

using namespace platform;

BGSoundCtrl* BGSoundCtrl::instance = nullptr;

void BGSoundCtrl::Awake() { instance = this; }

// A reloaded scene makes a new controller; the old pointer must not outlive its object.
void BGSoundCtrl::OnDestroy() {
    // Compared first because a newer controller may already have put itself here in Awake;
    // clearing without the test would drop the live one.
    if (instance == this) instance = nullptr;
}

void BGSoundCtrl::Start() {
    // Volumes go first so that the music does not begin at a level the player did not choose.
    StartVolumes();
    StartSound();
}

namespace {

constexpr float kFullVolume = 1;

// A stored volume as the store's rule reads it: a value of another type that
// holds no float, or one outside 0..1, is kept aside and the volume is full.
float StoredVolume(PreferenceStore& prefs, const char* key) {
    const float volume = ReadFloatOrKeep(prefs, key, kFullVolume);
    // Both ends are allowed, so a stored 0 stays silent and is not taken for a missing value. The
    // fallback of 1 passes too, so a value already set aside by the read is not reported a second
    // time.
    if (std::isfinite(volume) && volume >= 0 && volume <= 1) return volume;
    KeepUnread(prefs, key, "not a volume from 0 to 1; using 1");
    return kFullVolume;
}

}  // namespace

void BGSoundCtrl::StartVolumes() {
    AudioOutput& audio = GetEngine().Audio();
    audio.SetMusicVolume(StoredVolume(GetEngine().Prefs(), kMusicVolumeKey));
    audio.SetEffectsVolume(StoredVolume(GetEngine().Prefs(), kEffectsVolumeKey));
    if (musicSlider) {
        musicSlider->value = audio.MusicVolume();
        // A drag goes through SetMusicVolume, so each change is clamped and stored as well as
        // heard.
        musicSlider->onValueChanged = [this](float v) { SetMusicVolume(v); };
    }
    if (effectsSlider) {
        effectsSlider->value = audio.EffectsVolume();
        effectsSlider->onValueChanged = [this](float v) { SetEffectsVolume(v); };
    }
}

void BGSoundCtrl::SetVolume(bool music, float volume) {
    // The finite test has to come before the clamp, since NaN compares false with both bounds and
    // would pass through it. So 1.7 becomes 1, -0.2 becomes 0, and NaN or an infinity becomes full
    // volume.
    volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : kFullVolume;
    GetEngine().Prefs().SetFloat(music ? kMusicVolumeKey : kEffectsVolumeKey, volume);
    AudioOutput& audio = GetEngine().Audio();
    if (music)
        audio.SetMusicVolume(volume);
    else
        audio.SetEffectsVolume(volume);
    // The slider shows it without calling back here.
    if (Slider* slider = music ? musicSlider : effectsSlider) slider->value = volume;
}

void BGSoundCtrl::SetMusicVolume(float volume) { SetVolume(true, volume); }

void BGSoundCtrl::SetEffectsVolume(float volume) { SetVolume(false, volume); }

float BGSoundCtrl::MusicVolume() const { return GetEngine().Audio().MusicVolume(); }

float BGSoundCtrl::EffectsVolume() const { return GetEngine().Audio().EffectsVolume(); }

// The object's own source. Taken whenever it is needed, not only when the music
// starts: a game switched off at launch never starts the music, and its effects
// must still find the (muted) source instead of none.
AudioSource* BGSoundCtrl::Source() {
    if (!audioSource) audioSource = Object().GetComponent<AudioSource>();
    return audioSource;
}

void BGSoundCtrl::ShowSwitch(bool on) {
    if (soundOnBtn) soundOnBtn->SetActive(on);
    if (soundOffBtn) soundOffBtn->SetActive(!on);
}

void BGSoundCtrl::StartSound() {
    AudioSource* source = Source();
    // With no stored switch the sound is on; any value other than 0 counts as off. This branch
    // returns before the clip is set, so the music has not been started when the player later
    // switches the sound on.
    if (GetEngine().Prefs().GetInt(kMuteKey, 0) != 0) {
        if (source) source->SetMute(true);
        ShowSwitch(false);
        return;
    }
    if (source) {
        source->clip = clip_A;
        source->Play();
    }
    ShowSwitch(true);
}

void BGSoundCtrl::Sound_MuteOn() {
    // Only the source is muted: the music is not stopped and the stored volumes keep their values.
    GetEngine().Prefs().SetInt(kMuteKey, 1);
    if (AudioSource* source = Source()) source->SetMute(true);
    ShowSwitch(false);
}

void BGSoundCtrl::Sound_MuteOff() {
    // Stored before StartSound, which reads this key again and would otherwise mute the source
    // once more.
    GetEngine().Prefs().SetInt(kMuteKey, 0);
    if (AudioSource* source = Source()) source->SetMute(false);
    ShowSwitch(true);
    // Needed after a launch with the sound off, when no clip was set or played. StartSound does
    // not lift the mute itself, which is why that is done above.
    StartSound();
}

void BGSoundCtrl::TreeMergeSound_On() {
    AudioSource* source = Source();
    // Asks the source, not the store, so a mute set on the source by other means silences the
    // effect too.
    if (source && !source->Mute()) source->PlayOneShot(TreeMergeSound);
}

void BGSoundCtrl::RandomResultSound_On() {
    AudioSource* source = Source();
    if (source && !source->Mute()) source->PlayOneShot(RandomResultSound);
}

void BGSoundCtrl::BGSound_Off() {
    // Leaves the stored switch and the buttons as they are; within this class the music plays
    // again only through StartSound.
    if (AudioSource* source = Source()) source->Stop();
}

GROVANTA_REGISTER(BGSoundCtrl) {
    r.Op("Sound_MuteOn", &BGSoundCtrl::Sound_MuteOn);
    r.Op("Sound_MuteOff", &BGSoundCtrl::Sound_MuteOff);
    r.Op("TreeMergeSound_On", &BGSoundCtrl::TreeMergeSound_On);
    r.Op("RandomResultSound_On", &BGSoundCtrl::RandomResultSound_On);
    r.Op("BGSound_Off", &BGSoundCtrl::BGSound_Off);
    r.ReadOnly("instance", &BGSoundCtrl::InstanceObject);
    r.Field("scenestate", &BGSoundCtrl::scenestate);
    r.Field("clip_A", &BGSoundCtrl::clip_A);
    r.Field("TreeMergeSound", &BGSoundCtrl::TreeMergeSound);
    r.Field("RandomResultSound", &BGSoundCtrl::RandomResultSound);
    r.Field("audioSource", &BGSoundCtrl::audioSource);
    r.Field("soundOnBtn", &BGSoundCtrl::soundOnBtn);
    r.Field("soundOffBtn", &BGSoundCtrl::soundOffBtn);
    r.Field("musicSlider", &BGSoundCtrl::musicSlider);
    r.Field("effectsSlider", &BGSoundCtrl::effectsSlider);
    // The volumes can only be read here; a change has to go through the two Set operations below,
    // which clamp it, store it and move the slider.
    r.ReadOnly("musicVolume", &BGSoundCtrl::MusicVolume);
    r.ReadOnly("effectsVolume", &BGSoundCtrl::EffectsVolume);
    r.Op("SetMusicVolume", &BGSoundCtrl::SetMusicVolume);
    r.Op("SetEffectsVolume", &BGSoundCtrl::SetEffectsVolume);
}

}  // namespace grovanta
