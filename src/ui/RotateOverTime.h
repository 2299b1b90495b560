#pragma once

#include "platform/Component.h"

namespace grovanta {

// Spins its object at a steady rate, in degrees per second about each axis.
// The scene graph turns objects about z only (they are flat), so the turns
// about x and y are counted in rotationX/rotationY for whoever wants them.
class RotateOverTime : public platform::Component {
  public:
    GROVANTA_COMPONENT(RotateOverTime)

    float angle_x = 0, angle_y = 0, angle_z = 0;
    float rotationX = 0, rotationY = 0;

    void Update() override;
};

}  // namespace grovanta
