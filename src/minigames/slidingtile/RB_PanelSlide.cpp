/*
 * Slides a set of panels between their resting places and the same places shifted by offset.
 * SetBool starts a slide when the value changes, and one tween then moves all panels together.
 * Targets are worked out from the places measured in Start, so repeated slides do not drift.
 */
#include "minigames/slidingtile/RB_PanelSlide.h"

#include <cstring>

#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"

namespace grovanta::slidingtile {

using namespace platform;

void RB_PanelSlide::Start() {
    rest_.clear();
    // A null panel still gets an entry, which keeps rest_ and panels on the same indexes.
    for (SceneObject* p : panels) rest_.push_back(p ? PlanePosition(*p) : Vec2{});
}

void RB_PanelSlide::SetBool(const char* name, bool value) {
    if (std::strcmp(name, "Slidebool") != 0 || value == slidebool_) return;
    slidebool_ = value;
    Slide(value);
}

void RB_PanelSlide::Slide(bool in) {
    if (rest_.size() != panels.size()) Start();
    if (tween_) StopRoutine(tween_);
    // From wherever the panels stand now, so a slide that turns back midway does not jump.
    std::vector<Vec2> from;
    for (SceneObject* p : panels) from.push_back(p ? PlanePosition(*p) : Vec2{});
    TweenOptions options;
    options.time = seconds;
    options.ease = in ? Ease::OutCubic : Ease::InCubic;
    tween_ = Tween::Value(*this, 0.0f, 1.0f, std::move(options), [this, from, in](float e) {
        for (size_t i = 0; i < panels.size(); ++i) {
            if (!panels[i]) continue;
            // With a rest y of 0 and an offset of 700, a panel sliding out from rest stands at 350
            // when e is 0.5.
            const Vec2 to = in ? rest_[i] : Vec2{rest_[i].x + offset.x, rest_[i].y + offset.y};
            SetPlanePosition(*panels[i],
                             {from[i].x + (to.x - from[i].x) * e, from[i].y + (to.y - from[i].y) * e});
        }
    });
}

GROVANTA_REGISTER(RB_PanelSlide) {
    r.Field("seconds", &RB_PanelSlide::seconds);
    r.Field("panels", &RB_PanelSlide::panels);
    r.Field("offset", &RB_PanelSlide::offset);
    r.ReadOnly("Slidebool", &RB_PanelSlide::Slidebool);
}

}  // namespace grovanta::slidingtile
