#pragma once

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// Lets the warning bar go by itself: a shown warning stays for `holdSeconds`,
// fades out over `fadeSeconds`, then the bar and its markers hide. Showing a
// warning again starts the time anew.
class WarningbarFade : public platform::Component {
  public:
    GROVANTA_COMPONENT(WarningbarFade)

    float holdSeconds = 1.6f;
    float fadeSeconds = 0.4f;
    platform::CanvasGroup* group = nullptr;
    platform::SceneObject* markers = nullptr;  // warningPopupPoint
    float elapsed = 0;

    // The bar itself: children 0..8 are the warnings.
    platform::SceneObject* Warningbar() const { return &Object(); }

    float alpha() const { return group ? group->alpha : 1; }

    // A warning was just shown: full opacity, time from zero.
    void Restart();

    void OnEnable() override;
    void Update() override;
};

}  // namespace grovanta
