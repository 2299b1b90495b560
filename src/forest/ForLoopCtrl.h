#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace grovanta {

class AutoMakeTimer_Ctrl;
class TreeCoolMaker;
class ForLoopCtrl;
class TileSavePosition;
class TileMapCtrl;

// Calls from the recount and auto-merge into subsystems built elsewhere. Each
// stays empty until its owner sets it from its own source file; an empty hook
// does nothing (or reads as "off"), so the board runs on its own.
struct ForLoopCtrlHooks {
    // The tree list takes the per-level counts (DataController::ItemButtonsCount).
    std::function<void(const std::vector<int32_t>& infoIntFind)> itemButtonsCount;
    // Achievement row 3, auto items used (CurrentPlus_3).
    std::function<void()> countAutoItemUsed;
    // Stamps the offline auto-item refill clock (DayCheck of AutoMakeTimer_Ctrl).
    std::function<void(ForLoopCtrl&)> autoItemDayCheck;
    // The item prompt: opens AdsPanel on child `child`; `useitem` >= 0 sets GM.Useitem first.
    std::function<void(int32_t child, int32_t useitem)> openItemPrompt;
    // The repeat toggle of the auto potion (GM.AutoLoopbool), and switching it off (AutoDiaCheckOff).
    std::function<bool()> autoLoopOn;
    std::function<void()> autoDiaCheckOff;
    // The create button and the blue potion button usable or not during a run.
    std::function<void(bool usable)> setCreateButtonsUsable;
    // The create button's press and its blue-potion check (TreeCoolMaker).
    std::function<void()> treeCoolMake;
    std::function<void()> autoZeroTreeCheck;
};

// The board recount and auto-merge. The recount counts the trees of every
// number and looks for the next pair of equal trees, starting at the level
// where the last search stopped; auto-merge slides one tree of the pair onto
// the other every AutoCoroutineTime seconds while an auto item's time lasts.
class ForLoopCtrl : public platform::Component {
  public:
    GROVANTA_COMPONENT(ForLoopCtrl)
    using SceneObject = platform::SceneObject;

    // How fast the moving tree of a step slides, in tiles per second.
    static constexpr float kMoveTilesPerSecond = 20;

    static ForLoopCtrlHooks& Hooks();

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
    void FindTreeLevelLoad();
    // The auto button: one auto item for AutoTimer seconds of auto-merge.
    void AutoItemOn();
    // The steps of a run, every AutoCoroutineTime seconds.
    platform::Routine RoutineTimer();

    // Where the moving tree of the current step started, so a save during the
    // slide records a whole tile.
    bool StepOrigin(const SceneObject* tree, int32_t& x, int32_t& y) const;

    void Update() override;

  private:
    TileSavePosition* Board() const;
    TileMapCtrl* TileMap() const;
    void ClearDrop();
    void PairSearch();
    void EndStep();
    void SettleMovingStep();
    void EndRun();
    bool stepOriginSet_ = false;
    const SceneObject* stepTree_ = nullptr;
    int32_t stepX_ = 0, stepY_ = 0;
};

}  // namespace grovanta
