#pragma once

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace grovanta {

// The mark on the upgrade tab: shown while some upgrade row that is not at its
// top level can be paid for. Each row already compares the leaves with its
// price every frame to show its lock; the mark only reads those locks.
class UpgradeTabBadge : public platform::Component {
  public:
    GROVANTA_COMPONENT(UpgradeTabBadge)

    platform::SceneObject* mark = nullptr;

    void Update() override;
};

}  // namespace grovanta
