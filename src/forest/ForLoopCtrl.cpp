/*
 * Plays the board by itself for a limited time, sliding one tree of a pair onto the other.
 * FindTreeLevelLoad copies the board's children into lists and picks the next pair. AutoItemOn
 * spends an auto item and starts RoutineTimer, which raises AutoMovebool after each wait. While
 * that flag is set, Update slides GoalTarget towards AutoTarget; ending the step calls
 * MouseUpCheck, which saves the board and leads back to FindTreeLevelLoad. EndRun settles a step
 * still under way before it lets the run go.
 */
#include "forest/ForLoopCtrl.h"

#include <algorithm>
#include <cmath>

#include "core/DataController.h"
#include "core/Services.h"
#include "forest/AutoCooltimer.h"
#include "forest/AutoMakeCooltimer.h"
#include "forest/BoardModel.h"
#include "forest/DragAndDrop.h"
#include "forest/TileMapCtrl.h"
#include "forest/TileSavePosition.h"
#include "forest/TreeCoolMaker.h"
#include "forest/TreeInfo.h"
#include "platform/Engine.h"
#include "platform/Iso.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"
#include "ui/Warnings.h"

namespace grovanta {

using platform::IsoObject;
using platform::Routine;
using platform::SceneObject;

namespace {

constexpr int kNoAutoItemWarning = 4;
constexpr int kNoAutoItemMarker = 3;
// The item prompt's pages and items.
constexpr int32_t kPromptAutoVideo = 2;
constexpr int32_t kPromptUseDiamond = 4;
constexpr int32_t kUseitemAuto = 1;
// Achievement counter of auto items used.
constexpr int32_t kAutoItemAchievement = 3;

IsoObject* IsoOf(SceneObject* o) { return o ? o->GetComponent<IsoObject>() : nullptr; }

void SetUsable(SceneObject* o, bool usable) {
    if (!o) return;
    if (auto* button = o->GetComponent<platform::Button>()) button->interactable = usable;
}

}  // namespace

TreeCoolMaker* ForLoopCtrl::CreateButton() {
    if (!treeCoolMaker) treeCoolMaker = GetEngine().FindComponent<TreeCoolMaker>();
    return treeCoolMaker;
}

void ForLoopCtrl::SetCreateButtonsUsable(bool usable) {
    if (TreeCoolMaker* maker = CreateButton()) {
        SetUsable(&maker->Object(), usable);
        SetUsable(maker->ItemBtnBlue, usable);
    }
}

TileSavePosition* ForLoopCtrl::Board() const {
    if (auto* board = Object().GetComponent<TileSavePosition>()) return board;
    DataController* data = DataController::Of(GetEngine());
    return data ? data->tileSavePosition : nullptr;
}

TileMapCtrl* ForLoopCtrl::TileMap() const {
    TileSavePosition* board = Board();
    if (board && board->tileMapCtrl) return board->tileMapCtrl;
    DragAndDrop* drag = DragAndDrop::Instance();
    return drag ? drag->tileMapCtrl : nullptr;
}

void ForLoopCtrl::FindTreeLevelLoad() {
    TileSavePosition* saved = Board();
    const SceneObject& board = saved ? saved->Object() : Object();
    // Sized for the larger of Listcount and the child count: with 30 and 12, entries 12 to 29 stay
    // 0 and null. A child without TreeInfo also gets 0.
    size_t size = std::max(static_cast<size_t>(std::max(Listcount, 1)), board.ChildCount());
    InfoInt.assign(size, 0);
    InfoIntObj.assign(size, nullptr);
    for (size_t j = 0; j < board.ChildCount(); ++j) {
        SceneObject* child = board.GetChild(j);
        auto* tree = child->GetComponent<TreeInfo>();
        InfoInt[j] = tree ? tree->TreeNum : 0;
        InfoIntObj[j] = child;
    }
    board::CountLevels(InfoInt, Listcount, InfoIntFind);
    // The tree list unlocks rows and sets AllTreeCount from these.
    if (DataController* data = DataController::Of(GetEngine())) data->ItemButtonsCount(InfoIntFind);
    PairSearch(board.ChildCount());
}

// Searches just the first `children` entries, so the padding after them is not taken for trees.
// The search is given i, and i then keeps what FindPair returns for the next one.
void ForLoopCtrl::PairSearch(size_t children) {
    const int32_t maxLevel = DataController::TreeMaxLevel();
    // InfoInt holds each child's number, so no tree needs to be asked again.
    board::Pair pair = board::FindPair(std::span(InfoInt.data(), children), i, Listcount, maxLevel);
    // With no pair found both targets become null, which Update takes as the end of the step.
    AutoTarget = pair.standing ? InfoIntObj[*pair.standing] : nullptr;
    GoalTarget = pair.moving ? InfoIntObj[*pair.moving] : nullptr;
    i = pair.next;
}

void ForLoopCtrl::AutoItemOn() {
    DataController* data = DataController::Of(GetEngine());
    if (!data || data->AutoRutinebool) return;
    SceneServices& services = SceneServices::Of(GetEngine());
    if (data->AutoItem() == 0) {
        MainScreen& screen = *services.mainScreen;
        if (data->Dia() <= 0) {
            ShowWarning(kNoAutoItemWarning, kNoAutoItemMarker);
            screen.AdsPanelOpen(kPromptAutoVideo);
        } else {
            screen.SetUseitem(kUseitemAuto);
            screen.AdsPanelOpen(kPromptUseDiamond);
        }
    }
    // Whatever the prompt did, a run needs an item in stock: a count still at 0 stops here.
    if (data->AutoItem() <= 0) return;
    services.achievements->CurrentPlus(kAutoItemAchievement, 1);
    data->SetAutoItem(data->AutoItem() - 1);
    services.keyTimers->AutoMakeDayCheck();
    if (auto* refill = AutoMakeTimer ? AutoMakeTimer->GetComponent<AutoMakeCooltimer>() : nullptr) {
        // Reads the count after the spend: going from 3 of 3 to 2, the refill gauge starts and is
        // shown.
        refill->canSlider = data->AutoItem() < data->maxAutoItem();
        if (refill->canSlider) AutoMakeTimer->SetActive(true);
    }
    if (AutoCoolTimer) {
        AutoCoolTimer->SetActive(true);
        if (auto* run = AutoCoolTimer->GetComponent<AutoCooltimer>()) {
            run->canSlider = true;
            run->updateTime = 0;
        }
    }
    // Set before the routine starts, since its first pass ends the run if it finds 0 or less.
    Timer = data->AutoTimer();
    data->AutoRutinebool = true;
    if (AutoModeIng) AutoModeIng->SetActive(true);
    StartRoutine(RoutineTimer());
}

Routine ForLoopCtrl::RoutineTimer() {
    DataController* data = DataController::Of(GetEngine());
    while (true) {
        if (!data->AutoRutinebool) co_return;
        // Tested before the wait, not after it: if the time runs out during the wait, the step
        // below is still raised, and the next pass ends the run at once and settles it.
        if (Timer <= 0) {
            EndRun();
            co_return;
        }
        co_await platform::Seconds(data->AutoCoroutineTime());
        // A step still sliding (steps quicker than its slide) keeps the tile it left.
        if (!AutoMovebool) stepOriginSet_ = false;
        AutoMovebool = true;
        SetCreateButtonsUsable(false);
        if (TreeCoolMaker* maker = CreateButton()) maker->AutoZeroTreeCheck();
    }
}

void ForLoopCtrl::EndRun() {
    DataController* data = DataController::Of(GetEngine());
    // A step still sliding when the run ends puts its tree back on the tile it
    // left, so no tree is left between tiles or half-way into a merge.
    SettleMovingStep();
    MainScreen& screen = *SceneServices::Of(GetEngine()).mainScreen;
    const bool repeat = screen.AutoRepeat();
    const bool again = data->AutoItem() > 0 && repeat;
    if (!again) screen.AutoDiaCheckOff();
    // Cleared before the restart below, because AutoItemOn returns at once while it is set.
    data->AutoRutinebool = false;
    AutoMovebool = false;
    if (AutoModeIng) AutoModeIng->SetActive(false);
    // With repeat on and an auto item left, the next run starts on the spot.
    if (again)
        AutoItemOn();
    else
        SetCreateButtonsUsable(true);
}

// The tree goes back before FinishStep, which forgets the origin and can replace GoalTarget
// through the recount. The origin is used only if it belongs to the present GoalTarget, as a
// recount during the slide can have chosen another. FinishStep is called rather than EndStep, so
// TreeCoolMake does not run here.
void ForLoopCtrl::SettleMovingStep() {
    if (!AutoMovebool) return;
    if (IsoObject* iso = IsoOf(GoalTarget); iso && stepOriginSet_ && stepTree_ == GoalTarget)
        iso->SetIsoPosition(static_cast<float>(stepX_), static_cast<float>(stepY_));
    FinishStep();
}

void ForLoopCtrl::ClearDrop() {
    if (auto* a = TreeInfo::Of(AutoTarget)) a->dropbool = false;
    if (auto* g = TreeInfo::Of(GoalTarget)) g->dropbool = false;
}

// The order matters: the drop flags are cleared while the targets still name this pair, since the
// recount in MouseUpCheck can pick new ones. The step state is reset before the save, so
// StepOrigin no longer reports the old tile.
void ForLoopCtrl::FinishStep() {
    ClearDrop();
    AutoMovebool = false;
    stepOriginSet_ = false;
    if (DragAndDrop* drag = DragAndDrop::Instance()) drag->MouseUpCheck();
    if (TileMapCtrl* tiles = TileMap()) tiles->TileEditOnOff();
}

void ForLoopCtrl::EndStep() {
    FinishStep();
    if (TreeCoolMaker* maker = CreateButton()) maker->TreeCoolMake();
}

// Writes x and y only when it returns true. A tree sliding from (2, 3) to (5, 3) is reported at
// (2, 3) until the step ends.
bool ForLoopCtrl::StepOrigin(const SceneObject* tree, int32_t& x, int32_t& y) const {
    if (!AutoMovebool || !stepOriginSet_ || tree != stepTree_) return false;
    x = stepX_;
    y = stepY_;
    return true;
}

void ForLoopCtrl::Update() {
    if (!AutoMovebool) return;
    DragAndDrop* drag = DragAndDrop::Instance();
    drag->target = AutoTarget;
    if (auto* a = TreeInfo::Of(AutoTarget)) a->dropbool = true;
    IsoObject* from = IsoOf(GoalTarget);
    IsoObject* to = IsoOf(AutoTarget);
    // A missing pair or an inactive moving tree ends the step, so a board with nothing to merge
    // still gets its TreeCoolMake call.
    if (!AutoTarget || !GoalTarget || !from || !to || !GoalTarget->ActiveInHierarchy()) {
        EndStep();
        return;
    }
    // Taken once, before the first move; later the nearest tile could be one the tree is just
    // passing.
    if (!stepOriginSet_) {
        stepOriginSet_ = true;
        stepTree_ = GoalTarget;
        const board::Tile origin = board::NearestTile(from->isoX, from->isoY);
        stepX_ = origin.x;
        stepY_ = origin.y;
    }
    float dx = to->isoX - from->isoX, dy = to->isoY - from->isoY;
    float distance = std::sqrt(dx * dx + dy * dy);
    // Exact zero can be reached because the last move copies the target's coordinates instead of
    // adding a fraction.
    if (distance == 0) {
        // Arrived last frame and no merge came of it (the two no longer match):
        // the tree goes back to its tile and the step ends.
        from->SetIsoPosition(static_cast<float>(stepX_), static_cast<float>(stepY_));
        EndStep();
        return;
    }
    // The farthest the tree may travel this frame. With a reach of 0.5 and a gap of (3, 4),
    // distance 5, it moves by (0.3, 0.4).
    float reach = kMoveTilesPerSecond * static_cast<float>(GetEngine().DeltaTime());
    if (distance <= reach)
        from->SetIsoPosition(to->isoX, to->isoY);
    else
        from->SetIsoPosition(from->isoX + dx / distance * reach, from->isoY + dy / distance * reach);
}

GROVANTA_REGISTER(ForLoopCtrl) {
    r.Field("Listcount", &ForLoopCtrl::Listcount);
    r.Field("InfoInt", &ForLoopCtrl::InfoInt);
    r.Field("InfoIntObj", &ForLoopCtrl::InfoIntObj);
    r.Field("InfoIntFind", &ForLoopCtrl::InfoIntFind);
    r.Field("AutoTarget", &ForLoopCtrl::AutoTarget);
    r.Field("GoalTarget", &ForLoopCtrl::GoalTarget);
    r.Field("AutoModeIng", &ForLoopCtrl::AutoModeIng);
    r.Field("AutoMovebool", &ForLoopCtrl::AutoMovebool);
    r.Field("AutoCoolTimer", &ForLoopCtrl::AutoCoolTimer);
    r.Field("AutoMakeTimer", &ForLoopCtrl::AutoMakeTimer);
    r.Field("treeCoolMaker", &ForLoopCtrl::treeCoolMaker);
    r.Field("Timer", &ForLoopCtrl::Timer);
    r.Field("i", &ForLoopCtrl::i);
    r.Op("FindTreeLevelLoad", &ForLoopCtrl::FindTreeLevelLoad);
    r.Op("AutoItemOn", &ForLoopCtrl::AutoItemOn);
}

GROVANTA_REGISTER(DataController) { r.Field("forLoopCtrl", &DataController::forLoopCtrl); }

}  // namespace grovanta
