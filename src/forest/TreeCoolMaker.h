#pragma once

#include <cstdint>
#include <string>

#include "forest/BoardLinks.h"
#include "platform/ChangeStamp.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

class DownCooltimer;
class TileSavePosition;
class MyLevelCtrl;

// The create button. A press spends one tree-creation charge and plants a
// level-1 tree on a free tile; the blue potion button refills every charge at
// once. The counter under the button reads currentCoolTree/maxCoolTree.
class TreeCoolMaker : public ChargeCounterLink {
  public:
    GROVANTA_COMPONENT(TreeCoolMaker)

    // How long the counter shows the new charge count in green.
    static constexpr double kFlashSeconds = 0.2;

    platform::Label* coolTreeCountText = nullptr;
    DownCooltimer* downCooltimer = nullptr;
    platform::SceneObject* ButtonFXAni = nullptr;
    platform::SceneObject* ItemBtnBlue = nullptr;
    platform::SceneObject* ItemBlueAni = nullptr;
    TileSavePosition* tileSavePosition = nullptr;
    AutoMergeLink* forLoopCtrl = nullptr;
    MyLevelCtrl* myLevelCtrl = nullptr;
    bool updatebool = false;
    // How long the button's effects play before they hide again (scene data).
    float effectSeconds = 0.6f;

    // The create button; auto-merge also presses it at the end of every step.
    void TreeCoolMake();
    // The blue potion button: every charge back at once for one potion.
    void ItemTreeMax();
    // Uses a blue potion as soon as the charges run out (auto-merge calls it every step).
    void AutoZeroTreeCheck();
    // The counter's green flash when charges come in.
    void coolTreeCountTextColor() override;

    void Update() override;
    void OnDisable() override;

  private:
    platform::Routine Flash();
    // What the plain counter was built from, while no flash has written over it since.
    platform::ChangeStamp counterStamp_;
    platform::Label* counterLabel_ = nullptr;
    bool counterShown_ = false;
    // Shows an effect from its start and hides it once it has played.
    void PlayEffect(platform::SceneObject* effect, const char* name);
};

}  // namespace grovanta
