#pragma once

#include <cstdint>
#include <string>

#include "forest/BoardModel.h"
#include "platform/Component.h"
#include "platform/Iso.h"
#include "platform/SceneObject.h"

namespace grovanta {

// Ordinary trees take their picture from "Tree/", special ones from "Special/".
enum class TreeType : int32_t { Tree = 0, Special = 1 };

// One tree of the forest board. TreeNum is the level of an ordinary tree
// (1 .. TreeMaxLevelcount), the identity of a special one (above 99), or 0
// for a tree merged away and parked in the removed-tree holder.
//
// A tree object: tag "Target", an IsoObject and this component; child 0 is the
// level-up effect, child 1 the animation root holding the picture, child 2 the
// leaf animation, child 3 the selection marker.
class TreeInfo : public platform::Component {
  public:
    GROVANTA_COMPONENT(TreeInfo)
    using SceneObject = platform::SceneObject;

    static constexpr const char* kTag = "Target";
    // Numbers above this are special trees.
    static constexpr int32_t kLastOrdinaryNumber = board::kLastOrdinaryNumber;
    // The leaf animation starts somewhere in this window after set-up, so trees rustle out of step.
    static constexpr float kLeafDelayMin = 0.1f;
    static constexpr float kLeafDelayMax = 3.0f;

    TreeType treeType = TreeType::Tree;
    int32_t TreeNum = 1;
    std::string TreeSprite;
    SceneObject* MyTreeImage = nullptr;
    SceneObject* TreeAniRoot = nullptr;
    SceneObject* LeafAni = nullptr;
    float ranValue = 0;
    SceneObject* MyObj = nullptr;
    bool dropbool = false;
    // Art timing: how long the level-up burst shows, and how far the merge pop swells.
    float effectSeconds = 0.6f;
    float popAmount = 0.25f;

    // "Tree/Tree_7", "Special/Special_101".
    static std::string SpritePath(TreeType type, int32_t number);
    // The tree component of a scene object, if it is a tree.
    static TreeInfo* Of(SceneObject* object);

    // The set-up step: picture, a new leaf delay, the delayed leaf animation.
    // Runs before the first frame and again whenever the number changes.
    void SetUp();
    // Waits ranValue seconds, then shows the leaves unless the board is off screen.
    void LeafAniStart();
    // Sets the number (and the type that goes with it) and runs the set-up step.
    void SetTreeNum(int32_t number);
    // The diamond level-up: 250 + TreeLvDia diamonds for one level.
    void TreeLvupItem();

    platform::IsoObject* Iso() const;

    void Start() override;
    void OnIsoTriggerEnter(platform::IsoObject& other) override;

  private:
    platform::Routine LeafAfterDelay(float seconds);
    // The level-up burst and the pop of the tree's picture.
    void PlayLevelUp();
    // The merge as the board sees it: `other` leaves for the removed-tree
    // holder and this tree takes `number`.
    void Merge(TreeInfo& other, int32_t number);
    uint64_t leafRoutine_ = 0;
    bool setUpDone_ = false;
};

}  // namespace grovanta
