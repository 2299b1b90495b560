#pragma once

#include <string>

#include "platform/Component.h"

namespace grovanta {

// A button that switches the global volume between 0 and 1 and shows which it
// is. Its state is the volume itself: not stored, so a restart is loud again.
class MuteButton : public platform::Component {
  public:
    GROVANTA_COMPONENT(MuteButton)

    // The button's pictures while sound is on (normal, pressed) and off (normal, pressed).
    std::string soundOut, soundIn, muteOut, muteIn;

    void Start() override;
    void CheckSound();
    void Toggle();
    void SwapSpriteIn();
    void SwapSpriteOut();

  private:
    bool Muted() const;
    void Show(const std::string& sprite);
};

}  // namespace grovanta
