#pragma once

#include "platform/Component.h"

namespace grovanta {

// The popup that announces a newly reached tree level (DataController's
// popupAni). Each time it is shown it stays up for `seconds`, then hides
// itself; Close() hides it at once. It takes no pointer input, so play goes
// on under it.
class TreeLevelPopup : public platform::Component {
  public:
    GROVANTA_COMPONENT(TreeLevelPopup)

    float seconds = 2.5f;

    void Close();

    void OnEnable() override;
};

}  // namespace grovanta
