#pragma once

#include "platform/Component.h"

namespace grovanta {

// The leaf over an idle tree: it rises from the trunk past the crown, swaying a
// little and fading in and out, rests a moment unseen, and rises again, so a
// forest at work shimmers with the leaves it earns. The leaf is lifted by its
// picture's pivot, not by its position, so it keeps its tree's place in the
// drawing order and a tree in front still covers it.
class LeafRise : public platform::Component {
  public:
    GROVANTA_COMPONENT(LeafRise)

    float riseFrom = 0.3f;     // world units above the tree's base where the leaf appears
    float riseTo = 1.5f;       // and where it has faded away
    float riseSeconds = 1.6f;  // one rise
    float restSeconds = 1.2f;  // unseen between two rises
    float sway = 0.12f;        // world units left and right while it rises

    void OnEnable() override;
    void Update() override;

    // Seconds into the present rise (the rest follows it).
    float Phase() const { return phase_; }

  private:
    void Show();
    float phase_ = 0;
};

}  // namespace grovanta
