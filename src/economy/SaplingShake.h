#pragma once

#include "platform/Component.h"

namespace grovanta {

// The draw's sapling while the draw runs: it rocks from side to side and
// swells a little, as if something were about to come out of it. It stands
// still again when it is hidden.
class SaplingShake : public platform::Component {
  public:
    GROVANTA_COMPONENT(SaplingShake)

    float degrees = 8;     // the widest tilt either way
    float period = 0.25f;  // seconds of one rock there and back
    float swell = 0.06f;   // share of its size it grows at the top of a rock
    float elapsed = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace grovanta
