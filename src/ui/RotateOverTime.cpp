#include "ui/RotateOverTime.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

namespace {
// Kept within a turn so a spinner running for days keeps its float precision.
float Wrap(float degrees) { return std::fmod(degrees, 360.f); }
}  // namespace

void RotateOverTime::Update() {
    float dt = static_cast<float>(GetEngine().DeltaTime());
    rotationX = Wrap(rotationX + angle_x * dt);
    rotationY = Wrap(rotationY + angle_y * dt);
    Object().rotation = Wrap(Object().rotation + angle_z * dt);
}

GROVANTA_REGISTER(RotateOverTime) {
    r.Field("angle_x", &RotateOverTime::angle_x);
    r.Field("angle_y", &RotateOverTime::angle_y);
    r.Field("angle_z", &RotateOverTime::angle_z);
    r.Field("rotationX", &RotateOverTime::rotationX);
    r.Field("rotationY", &RotateOverTime::rotationY);
}

}  // namespace grovanta
