#pragma once

#include <cstdint>
#include <vector>

#include "platform/BigInteger.h"
#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Widgets.h"

namespace grovanta {

// The "+N/s" that rises from a merged tree when the merge raised the leaves
// per second: the player sees at once what the merge was worth. The board is
// counted into the tree list after the merge (at the drop's save or the
// auto-merge's recount), so the merge leaves the income it found and the
// place of the survivor, and the rise is judged when the store's income has
// been counted again. A few labels are kept and reused, so merges close
// together each get their own and none is made while the game runs.
class MergeIncomeRise : public platform::Component {
  public:
    GROVANTA_COMPONENT(MergeIncomeRise)

    // The pool, each label's object hidden while it is free.
    std::vector<platform::Label*> labels;
    float risePixels = 70;
    float seconds = 1.2f;

    // A merge just raised `survivor`: remembers the income before it is counted.
    void TreesMerged(const platform::SceneObject& survivor);
    // The label that rose last, for tools; null before any.
    platform::Label* Last() const { return last_; }

    void Update() override;

  private:
    struct Rising {
        double shownAt = 0;
        float startY = 0;
    };
    void Show(const platform::BigInteger& rise);

    bool pending_ = false;
    uint64_t revision_ = 0;
    platform::BigInteger before_;
    platform::Vec2 at_{};
    std::vector<Rising> rising_;
    size_t next_ = 0;
    platform::Label* last_ = nullptr;
};

}  // namespace grovanta
