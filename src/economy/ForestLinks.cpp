/*
 * Finds the forest board's controllers in the running scene afresh on each call and keeps no
 * pointer to them, so a change of scene leaves nothing stale here. Without the controller, a query
 * gives an empty or false answer and an action does nothing to the board.
 */
#include "economy/ForestLinks.h"

#include <string>

#include "core/DataController.h"
#include "forest/AutoMakeCooltimer.h"
#include "forest/DownCooltimer.h"
#include "forest/DragAndDrop.h"
#include "forest/ForLoopCtrl.h"
#include "forest/TileSavePosition.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace grovanta {

using platform::Engine;
using platform::SceneObject;

namespace {

// The first live component of type T in the running scene, or null.
template <class T>
T* First() {
    Engine* engine = Engine::Current();
    T* found = engine ? engine->FindComponent<T>() : nullptr;
    // An object already being destroyed can still be found, so it counts as absent.
    return found && !found->Object().Destroying() ? found : nullptr;
}

// Shows a refill gauge and sets it running.
template <class Gauge>
void RunGauge(SceneObject* gauge) {
    if (!gauge) return;
    gauge->SetActive(true);
    if (auto* g = gauge->GetComponent<Gauge>()) g->canSlider = true;
}

}  // namespace

std::vector<int32_t> ForestLevelCounts() {
    ForLoopCtrl* loop = First<ForLoopCtrl>();
    return loop ? loop->InfoIntFind : std::vector<int32_t>();
}

bool ForestSpawnInProgress() {
    DragAndDrop* drag = First<DragAndDrop>();
    return drag && drag->ButtonCheckbool;
}

void ForestPlantSpecialTree(int32_t number) {
    TileSavePosition* board = First<TileSavePosition>();
    // The purchase is already made at this point, so the missing board is logged.
    if (!board) {
        platform::LogLine("special tree " + std::to_string(number) + " bought with no board to plant it on");
        return;
    }
    board->SpecialTreeInstantiate(number);
}

void ForestShowTreeRefillGauge(DataController& store) { RunGauge<DownCooltimer>(store.downCoolSliderObj); }

// This gauge hangs on the loop controller, not on the store, so the store argument goes unused.
void ForestShowAutoRefillGauge(DataController&) {
    if (ForLoopCtrl* loop = First<ForLoopCtrl>()) RunGauge<AutoMakeCooltimer>(loop->AutoMakeTimer);
}

}  // namespace grovanta
