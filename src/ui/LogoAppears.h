#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace grovanta {

// A logo that fades in from its sprite's alpha, punches once, and plays its
// object's sound when fully shown.
class LogoAppears : public platform::Component {
  public:
    GROVANTA_COMPONENT(LogoAppears)

    static constexpr float kFadePerSecond = 0.5f;
    static constexpr float kNever = 3.4028235e38f;

    platform::Color color;
    bool finished = false;
    std::string loadScene;  // scene data nothing reads: no scene is loaded
    float timeToLoad = 0;
    float timer = kNever;

    void Start() override;
    void Update() override;
    // The punch's completion; it has nothing to do.
    void PlaySound() {}
    // The colour as r, g, b, a, for tools.
    std::vector<float> ColorValues() const;

  private:
    platform::Color SpriteColor() const;
    void SetSpriteColor(platform::Color c);
};

}  // namespace grovanta
