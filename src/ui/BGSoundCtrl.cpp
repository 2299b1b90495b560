#include "ui/BGSoundCtrl.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

using namespace platform;

BGSoundCtrl* BGSoundCtrl::instance = nullptr;

void BGSoundCtrl::Awake() { instance = this; }

// A reloaded scene makes a new controller; the old pointer must not outlive its object.
void BGSoundCtrl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BGSoundCtrl::Start() { StartSound(); }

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
    GetEngine().Prefs().SetInt(kMuteKey, 1);
    if (AudioSource* source = Source()) source->SetMute(true);
    ShowSwitch(false);
}

void BGSoundCtrl::Sound_MuteOff() {
    GetEngine().Prefs().SetInt(kMuteKey, 0);
    if (AudioSource* source = Source()) source->SetMute(false);
    ShowSwitch(true);
    StartSound();
}

void BGSoundCtrl::TreeMergeSound_On() {
    AudioSource* source = Source();
    if (source && !source->Mute()) source->PlayOneShot(TreeMergeSound);
}

void BGSoundCtrl::RandomResultSound_On() {
    AudioSource* source = Source();
    if (source && !source->Mute()) source->PlayOneShot(RandomResultSound);
}

void BGSoundCtrl::BGSound_Off() {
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
}

}  // namespace grovanta
