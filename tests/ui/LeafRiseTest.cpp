#include <gtest/gtest.h>

#include <algorithm>

#include "forest/TreeInfo.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "support/Harness.h"
#include "ui/LeafRise.h"

namespace grovanta {
namespace {

using platform::SpriteRenderer;

// The leaf as the renderer draws it now.
struct Leaf {
    platform::SceneObject* object = nullptr;
    SpriteRenderer* picture = nullptr;
    LeafRise* rise = nullptr;
    const platform::Engine* engine = nullptr;
    platform::SpritePose Pose() const { return picture->PoseAt(engine->Time()); }
    float Lift() const { return -Pose().pivot.y * picture->width; }
    float Alpha() const { return Pose().alpha; }
};

Leaf FirstTreesLeaf(Harness& game) {
    Leaf leaf;
    auto* tree = game.Find<TreeInfo>();
    if (!tree || !tree->LeafAni) return leaf;
    leaf.object = tree->LeafAni;
    leaf.picture = leaf.object->GetComponent<SpriteRenderer>();
    leaf.rise = leaf.object->GetComponent<LeafRise>();
    leaf.engine = &game.Engine();
    return leaf;
}

// The leaf as the forest's scene data sets it: from 0.3 to 1.5 world units
// above the trunk in 1.6 s, then 1.2 s unseen; it first shows within 3 s.
constexpr float kRiseFrom = 0.3f, kRiseTo = 1.5f, kRiseSeconds = 1.6f, kRestSeconds = 1.2f;
constexpr float kLongestFirstDelay = 3.0f;

TEST(LeafRise, RisesFadingInAndOutThenRestsUnseenAndRisesAgain) {
    Harness game;
    game.Wait(kLongestFirstDelay + 0.1);
    Leaf leaf = FirstTreesLeaf(game);
    ASSERT_NE(leaf.rise, nullptr);
    ASSERT_NE(leaf.picture, nullptr);
    ASSERT_TRUE(leaf.object->ActiveInHierarchy());
    const platform::Vec3 place = leaf.object->position;
    // Drawn from the time alone: a hundred leaves on a full board cost no frame step.
    EXPECT_FALSE(platform::HasFrameStep<LeafRise>());

    // Run to the start of a rise, then follow one whole cycle frame by frame.
    for (int i = 0; i < 400 && leaf.rise->Phase() > 1.0f / 60; ++i) game.Frames(1);
    const int cycleFrames = static_cast<int>((kRiseSeconds + kRestSeconds) * 60);
    float previousLift = leaf.Lift(), brightest = 0, highest = 0;
    int unseenFrames = 0;
    for (int frame = 0; frame < cycleFrames - 2; ++frame) {
        game.Frames(1);
        const float alpha = leaf.Alpha();
        brightest = std::max(brightest, alpha);
        if (alpha == 0) {
            ++unseenFrames;
            continue;
        }
        highest = std::max(highest, leaf.Lift());
        EXPECT_GE(leaf.Lift(), previousLift - 1e-4f) << "frame " << frame << ": a rising leaf never sinks";
        EXPECT_GE(leaf.Lift(), kRiseFrom - 1e-4f) << "frame " << frame;
        EXPECT_LE(leaf.Lift(), kRiseTo + 1e-4f) << "frame " << frame;
        previousLift = leaf.Lift();
        // It rises by its picture, never by its place: the tree's drawing order holds.
        EXPECT_EQ(leaf.object->position, place) << "frame " << frame;
    }
    EXPECT_GT(brightest, 0.95f);
    EXPECT_GT(highest, kRiseTo - 0.1f);
    EXPECT_NEAR(unseenFrames, kRestSeconds * 60, 3) << "it rests unseen between rises";

    game.Frames(4);
    EXPECT_GT(leaf.Alpha(), 0) << "and rises again";
    EXPECT_LT(leaf.Lift(), kRiseFrom + 0.2f) << "from low down";
}

}  // namespace
}  // namespace grovanta
