#pragma once

#include "platform/Component.h"
#include "platform/Widgets.h"

namespace grovanta {

// A panel that fades in and out: every frame its group's alpha moves a tenth
// of the way to the target, snapping to 0 or 1 at the ends.
class UIScreenDisplay : public platform::Component {
  public:
    GROVANTA_COMPONENT(UIScreenDisplay)

    float targetAlpha = 0;
    platform::CanvasGroup* cGroup = nullptr;

    void Show();
    void Hide();
    // Takes input and holds it, or lets it through.
    void Activate();
    void Disable();

    void Start() override;
    void Update() override;
};

}  // namespace grovanta
