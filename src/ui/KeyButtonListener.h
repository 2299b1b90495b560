#pragma once

#include <string>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace grovanta {

// The click of a button: plays `aclip` through the sound controller's source
// when the pointer goes down on the button, unless sound is switched off.
class KeyButtonListener : public platform::Component {
  public:
    GROVANTA_COMPONENT(KeyButtonListener)

    platform::AudioSource* audioSource = nullptr;
    std::string aclip;
    platform::SceneObject* go = nullptr;

    void Start() override;
    // Presses are read from the frame's input: the button keeps the press for
    // itself, and the click only needs to hear it.
    void Update() override;
    void OnPointerDown();

  private:
    bool PressedHere() const;
};

}  // namespace grovanta
