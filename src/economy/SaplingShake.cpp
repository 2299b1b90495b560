/*
 * Swings its object on a sine wave and swells it with the same wave; disabling it restores the
 * rest pose, enabling starts the wave from zero.
 */
#include "economy/SaplingShake.h"

#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace grovanta {

void SaplingShake::OnEnable() { elapsed = 0; }

void SaplingShake::OnDisable() {
    Object().rotation = 0;
    Object().scale = {1, 1};
}

void SaplingShake::Update() {
    if (period <= 0) return;
    elapsed = std::fmod(elapsed + static_cast<float>(GetEngine().DeltaTime()), period);
    const float phase = 2 * std::numbers::pi_v<float> * elapsed / period;
    Object().rotation = degrees * std::sin(phase);
    // The absolute value makes it swell on both sides of the swing: with the defaults, 0.0625
    // seconds in, the tilt is 8 and the scale 1.06.
    const float grow = 1 + swell * std::fabs(std::sin(phase));
    Object().scale = {grow, grow};
}

GROVANTA_REGISTER(SaplingShake) {
    r.Field("degrees", &SaplingShake::degrees);
    r.Field("period", &SaplingShake::period);
    r.Field("swell", &SaplingShake::swell);
    r.Field("elapsed", &SaplingShake::elapsed);
}

}  // namespace grovanta
