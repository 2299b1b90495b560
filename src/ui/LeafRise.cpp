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
    shownAt_ = GetEngine().Time();
    picture_ = Object().GetComponent<SpriteRenderer>();
    if (picture_) picture_->motion = this;
}

void LeafRise::OnDestroy() {
    if (picture_ && picture_->motion == this) picture_->motion = nullptr;
}

float LeafRise::PhaseAt(double time) const {
    const double cycle = std::max(riseSeconds + restSeconds, 1e-3f);
    return static_cast<float>(std::fmod(std::max(time - shownAt_, 0.0), cycle));
}

float LeafRise::Phase() const { return PhaseAt(GetEngine().Time()); }

void LeafRise::Pose(double time, SpritePose& pose) const {
    const float phase = PhaseAt(time);
    const float t = riseSeconds > 0 ? std::clamp(phase / riseSeconds, 0.f, 1.f) : 1.f;
    const bool resting = phase >= riseSeconds;
    // Eased out: quick off the trunk, slowing as it fades above the crown.
    const float eased = 1 - (1 - t) * (1 - t);
    const float lift = riseFrom + (riseTo - riseFrom) * eased;
    float alpha = resting ? 0.f : 1.f;
    if (!resting && t < kFadeInShare) alpha = t / kFadeInShare;
    if (!resting && t > 1 - kFadeOutShare) alpha = (1 - t) / kFadeOutShare;
    pose.alpha = std::clamp(alpha, 0.f, 1.f);
    // The leaf's picture is square, as wide as it is tall: its pivot below the picture lifts it.
    const float size = std::max(picture_ ? picture_->width : 1.f, 1e-3f);
    pose.pictureAnchor = false;
    pose.pivot = {0.5f - sway * std::sin(kTwoPi * t) / size, -lift / size};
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
