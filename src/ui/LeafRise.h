#pragma once

#include "platform/Component.h"
#include "platform/Widgets.h"

namespace grovanta {

// The leaf over an idle tree: it rises from the trunk past the crown, swaying a
// little and fading in and out, rests a moment unseen, and rises again, so a
// forest at work shimmers with the leaves it earns. The leaf is lifted by its
// picture's pivot, not by its position, so it keeps its tree's place in the
// drawing order and a tree in front still covers it. A board holds a hundred
// leaves, so none is stepped: each is drawn from the time since it was shown.
class LeafRise : public platform::Component, public platform::SpriteMotion {
  public:
    GROVANTA_COMPONENT(LeafRise)

    float riseFrom = 0.3f;     // world units above the tree's base where the leaf appears
    float riseTo = 1.5f;       // and where it has faded away
    float riseSeconds = 1.6f;  // one rise
    float restSeconds = 1.2f;  // unseen between two rises
    float sway = 0.12f;        // world units left and right while it rises

    void OnEnable() override;
    void OnDestroy() override;

    // Seconds into the present rise (the rest follows it).
    float Phase() const;
    // The leaf's lift (its picture's pivot) and opacity at game time `time`.
    void Pose(double time, platform::SpritePose& pose) const override;

  private:
    float PhaseAt(double time) const;
    platform::SpriteRenderer* picture_ = nullptr;
    double shownAt_ = 0;
};

}  // namespace grovanta
