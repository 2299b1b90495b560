#include "ui/StartPanels.h"

#include <algorithm>
#include <utility>

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

using namespace platform;

namespace {

// A new level's picture takes no pointer and goes by itself: it shares the
// screen with what play brings up (the tutorial, clear of it by layout, a
// level-up and its prompts), and only the gifts and the offer of a start wait for it.
bool ShareTheScreen(StartPanels::Rank a, StartPanels::Rank b) {
    if (b == StartPanels::TreeLevel) std::swap(a, b);
    return a == StartPanels::TreeLevel &&
           (b == StartPanels::Tutorial || b == StartPanels::PlayerLevel || b == StartPanels::Prompt);
}

}  // namespace

StartPanels& StartPanels::Of(Engine& engine) {
    if (auto* queue = engine.FindComponent<StartPanels>()) return *queue;
    return *engine.CreateObject("StartPanels")->AddComponent<StartPanels>();
}

void StartPanels::Watch(SceneObject* panel, Rank rank) {
    if (!panel ||
        std::any_of(watched_.begin(), watched_.end(), [panel](const Watched& w) { return w.panel == panel; }))
        return;
    watched_.push_back({panel, rank});
    if (!panel->GetComponent<StartPanelWatch>()) panel->AddComponent<StartPanelWatch>();
}

bool StartPanels::AnyShowing() const {
    return std::any_of(watched_.begin(), watched_.end(),
                       [](const Watched& w) { return w.panel->ActiveInHierarchy(); });
}

bool StartPanels::HeldBack(Rank rank) const {
    return std::any_of(watched_.begin(), watched_.end(), [rank](const Watched& w) {
        return w.panel->ActiveInHierarchy() && !ShareTheScreen(w.rank, rank);
    });
}

bool StartPanels::Waiting(const SceneObject* panel) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [panel](const Pending& p) { return p.panel == panel; });
}

void StartPanels::Open(SceneObject* panel, Rank rank, std::function<void()> open) {
    Watch(panel, rank);
    if (panel && panel->ActiveInHierarchy()) {
        open();
        return;
    }
    Place(panel, rank).open = std::move(open);
    if (started_) PanelClosed();
}

StartPanels::Pending& StartPanels::Place(SceneObject* panel, Rank rank) {
    auto same = std::find_if(pending_.begin(), pending_.end(),
                             [panel](const Pending& p) { return p.panel == panel; });
    if (same != pending_.end()) return *same;
    // Stable: among equal ranks the first asked opens first.
    auto at =
        std::find_if(pending_.begin(), pending_.end(), [rank](const Pending& p) { return p.rank > rank; });
    return *pending_.insert(at, Pending{panel, rank, {}});
}

void StartPanels::Start() {
    started_ = true;
    PanelClosed();
}

void StartPanels::PanelClosed() {
    // A panel that opens by hiding and showing itself again must not let the next one in between.
    if (opening_) return;
    opening_ = true;
    // Opening one may show nothing (its panel has nothing left to offer): the next one goes then.
    while (!pending_.empty() && !HeldBack(pending_.front().rank)) {
        std::function<void()> open = std::move(pending_.front().open);
        pending_.erase(pending_.begin());
        open();
    }
    opening_ = false;
}

void StartPanelWatch::OnDisable() {
    if (Object().Destroying()) return;
    if (auto* queue = GetEngine().FindComponent<StartPanels>())
        if (!queue->Object().Destroying()) queue->PanelClosed();
}

GROVANTA_REGISTER(StartPanels) {
    r.Computed("Showing", [](StartPanels& q) { return Value(q.AnyShowing()); });
}

GROVANTA_REGISTER(StartPanelWatch) {}

}  // namespace grovanta
