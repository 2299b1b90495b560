#pragma once

#include <cstdint>
#include <string>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace grovanta {

// The main screen's sound: background music, the merge and draw-result
// effects, and the player's stored sound switch ("soundMuteCheck", 1 = off).
class BGSoundCtrl : public platform::Component {
  public:
    GROVANTA_COMPONENT(BGSoundCtrl)

    static constexpr const char* kMuteKey = "soundMuteCheck";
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

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Sound_MuteOn();
    void Sound_MuteOff();
    void TreeMergeSound_On();
    void RandomResultSound_On();
    void BGSound_Off();

  private:
    // The start step: silent and showing the off face when switched off,
    // else the music from its beginning.
    void StartSound();
    void ShowSwitch(bool on);
    platform::AudioSource* Source();
};

}  // namespace grovanta
