#pragma once

#include <cstdint>
#include <string>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// The main screen's sound: background music, the merge and draw-result
// effects, and the player's stored sound switch ("soundMuteCheck", 1 = off)
// and volumes of the music and the effects ("MusicVolume", "EffectsVolume",
// 0 to 1). The switch mutes both and leaves the volumes as they are.
class BGSoundCtrl : public platform::Component {
  public:
    GROVANTA_COMPONENT(BGSoundCtrl)

    static constexpr const char* kMuteKey = "soundMuteCheck";
    static constexpr const char* kMusicVolumeKey = "MusicVolume";
    static constexpr const char* kEffectsVolumeKey = "EffectsVolume";
    // The one on "SoundCtrl", from its creation until it goes.
    static BGSoundCtrl* instance;
    // The object `instance` sits on, for tools; none before one is created.
    platform::SceneObject* InstanceObject() const { return instance ? &instance->Object() : nullptr; }

    int32_t scenestate = 0;  // scene data the sound never reads
    std::string clip_A;
    std::string TreeMergeSound;
    std::string RandomResultSound;
    platform::AudioSource* audioSource = nullptr;
    platform::SceneObject* soundOnBtn = nullptr;
    platform::SceneObject* soundOffBtn = nullptr;
    // The option window's sliders of the two volumes.
    platform::Slider* musicSlider = nullptr;
    platform::Slider* effectsSlider = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Sound_MuteOn();
    void Sound_MuteOff();
    void TreeMergeSound_On();
    void RandomResultSound_On();
    void BGSound_Off();
    // Stores a volume (clamped to 0..1), gives it to the sound and its slider.
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    float MusicVolume() const;
    float EffectsVolume() const;

  private:
    // The start step: silent and showing the off face when switched off,
    // else the music from its beginning.
    void StartSound();
    void ShowSwitch(bool on);
    platform::AudioSource* Source();
    // The stored volumes to the sound and the sliders, and the sliders' drags to the store.
    void StartVolumes();
    void SetVolume(bool music, float volume);
};

}  // namespace grovanta
