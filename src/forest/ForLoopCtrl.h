#pragma once

#include <cstdint>
#include <vector>

#include "forest/BoardLinks.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace grovanta {

class AutoMakeTimer_Ctrl;
class TreeCoolMaker;
class TileSavePosition;
class TileMapCtrl;

// The board recount and auto-merge. The recount counts the trees of every
// number and looks for the next pair of equal trees, starting at the level
// where the last search stopped; auto-merge slides one tree of the pair onto
// the other every AutoCoroutineTime seconds while an auto item's time lasts.
class ForLoopCtrl : public AutoMergeLink {
  public:
    GROVANTA_COMPONENT(ForLoopCtrl)
    using SceneObject = platform::SceneObject;

    // How fast the moving tree of a step slides, in tiles per second.
    static constexpr float kMoveTilesPerSecond = 20;

    int32_t Listcount = 100;
    std::vector<int32_t> InfoInt;
    std::vector<SceneObject*> InfoIntObj;
    std::vector<int32_t> InfoIntFind;
    SceneObject* AutoTarget = nullptr;
    SceneObject* GoalTarget = nullptr;
    SceneObject* AutoModeIng = nullptr;
    bool AutoMovebool = false;
    SceneObject* AutoCoolTimer = nullptr;
    SceneObject* AutoMakeTimer = nullptr;
    AutoMakeTimer_Ctrl* autoMakeTimer_Ctrl = nullptr;
    TreeCoolMaker* treeCoolMaker = nullptr;
    float Timer = 0;
    int32_t i = 1;

    // Recounts the board, hands the counts to the tree list and searches the next pair.
    void FindTreeLevelLoad() override;
    // The auto button: one auto item for AutoTimer seconds of auto-merge.
    void AutoItemOn();
    // The steps of a run, every AutoCoroutineTime seconds.
    platform::Routine RoutineTimer();

    // Where the moving tree of the current step started, so a save during the
    // slide records a whole tile.
    bool StepOrigin(const SceneObject* tree, int32_t& x, int32_t& y) const override;
    // A merge cleared the goal: the step ends at its next frame.
    void TreesMerged() override { GoalTarget = nullptr; }
    // The run gauge ran out (Timer = 0).
    void RunTimeOver() override { Timer = 0; }

    void Update() override;

  private:
    TreeCoolMaker* CreateButton();
    // The create button and the blue potion button, unusable while a run steps.
    void SetCreateButtonsUsable(bool usable);
    TileSavePosition* Board() const;
    TileMapCtrl* TileMap() const;
    void ClearDrop();
    // The pair among the first `children` entries of InfoInt.
    void PairSearch(size_t children);
    // Lets go of the pair, saves and recounts the board and clears the tile highlights.
    void FinishStep();
    void EndStep();
    void SettleMovingStep();
    void EndRun();
    bool stepOriginSet_ = false;
    const SceneObject* stepTree_ = nullptr;
    int32_t stepX_ = 0, stepY_ = 0;
};

}  // namespace grovanta
