#include "ui/LeafRise.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"

namespace grovanta {

using namespace platform;

namespace {
constexpr float kFadeInShare = 0.2f;  // of the rise
constexpr float kFadeOutShare = 0.4f;
constexpr float kTwoPi = 6.2831853f;
}  // namespace

// A leaf shown again starts low, as a fresh one does.
void LeafRise::OnEnable() {
    phase_ = 0;
    Show();
}

void LeafRise::Update() {
    const float cycle = std::max(riseSeconds + restSeconds, 1e-3f);
    phase_ = std::fmod(phase_ + static_cast<float>(GetEngine().DeltaTime()), cycle);
    Show();
}

void LeafRise::Show() {
    auto* picture = Object().GetComponent<SpriteRenderer>();
    if (!picture) return;
    const float t = riseSeconds > 0 ? std::clamp(phase_ / riseSeconds, 0.f, 1.f) : 1.f;
    const bool resting = phase_ >= riseSeconds;
    // Eased out: quick off the trunk, slowing as it fades above the crown.
    const float eased = EaseValue(Ease::OutQuad, t);
    const float lift = riseFrom + (riseTo - riseFrom) * eased;
    float alpha = resting ? 0.f : 1.f;
    if (!resting && t < kFadeInShare) alpha = t / kFadeInShare;
    if (!resting && t > 1 - kFadeOutShare) alpha = (1 - t) / kFadeOutShare;
    picture->color.a = std::clamp(alpha, 0.f, 1.f);
    // The leaf's picture is square, as wide as it is tall: its pivot below the picture lifts it.
    const float size = std::max(picture->width, 1e-3f);
    picture->pictureAnchor = false;
    picture->pivot = {0.5f - sway * std::sin(kTwoPi * t) / size, -lift / size};
}

GROVANTA_REGISTER(LeafRise) {
    r.Field("riseFrom", &LeafRise::riseFrom);
    r.Field("riseTo", &LeafRise::riseTo);
    r.Field("riseSeconds", &LeafRise::riseSeconds);
    r.Field("restSeconds", &LeafRise::restSeconds);
    r.Field("sway", &LeafRise::sway);
    r.ReadOnly("Phase", &LeafRise::Phase);
}

}  // namespace grovanta
