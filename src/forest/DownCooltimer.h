#pragma once

#include "forest/BoardLinks.h"
#include "platform/Component.h"
#include "platform/Widgets.h"

namespace grovanta {

// The create button's refill gauge: one tree-creation charge every
// coolDownTime seconds, up to maxCoolTree. It hides itself once the charges
// are full; the create button shows it again when it spends one.
class DownCooltimer : public platform::Component {
  public:
    GROVANTA_COMPONENT(DownCooltimer)

    platform::Image* itemSlider = nullptr;
    bool canSlider = false;
    float updateTime = 0;
    ChargeCounterLink* treeCoolMaker = nullptr;  // flashes its counter when a charge comes in
    // The whole seconds to the next charge ("12s"), shown with the gauge.
    platform::Label* secondsText = nullptr;

    // The bar's fill now, 0..1.
    float fillAmount() const { return itemSlider ? itemSlider->fillAmount : 0; }

    void Start() override;
    void Update() override;

  private:
    // The seconds the label shows, so it is written once a second, not every frame.
    int shownSeconds_ = -1;
};

}  // namespace grovanta
