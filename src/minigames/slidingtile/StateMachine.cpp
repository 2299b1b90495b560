/*
 * Drives a state machine matched by text; enum values are turned into names first. States have to
 * exist before the transitions that join them, and SetCurrentState picks the starting one. From
 * there ProcessTriggerEvent runs the callbacks of the matching transitions and moves the current
 * state on.
 */
#include "minigames/slidingtile/StateMachine.h"

#include <stdexcept>

namespace grovanta::slidingtile {

// The names stand in the order of the enum values, which index them. A negative value turns into a
// huge index and gives "" like any other unknown one.
const char* EnumName(GameManagerState s) {
    static constexpr const char* kNames[] = {"STARTING", "SPAWNING", "MOVING", "MERGING",
                                             "CHECKING", "WAITING",  "WIN",    "GAMEOVER"};
    const auto i = static_cast<size_t>(s);
    return i < std::size(kNames) ? kNames[i] : "";
}

const char* EnumName(GameManagerStateTran t) {
    static constexpr const char* kNames[] = {"DONE", "MOVE", "SPAWN", "CHECK", "MERGE", "WIN", "LOSE"};
    const auto i = static_cast<size_t>(t);
    return i < std::size(kNames) ? kNames[i] : "";
}

State& StateMachine::CreateState(const std::string& name, SMDelegate onUpdate) {
    auto [it, added] = states_.try_emplace(name, nullptr);
    if (!added) throw std::logic_error("StateMachine: a second state named " + name);
    it->second = std::make_unique<State>(State{std::move(onUpdate), name});
    // Creates an empty list, so a state with no way out is still found by ProcessTriggerEvent.
    transitions_[it->second.get()];
    return *it->second;
}

void StateMachine::CreateTransition(const std::string& source, const std::string& target,
                                    const std::string& triggerEvent, SMDelegate onTransiteOut,
                                    SMDelegate onTransiteIn) {
    auto from = states_.find(source), to = states_.find(target);
    if (from == states_.end() || to == states_.end())
        throw std::logic_error("StateMachine: a transition " + source + " -> " + target + " names no state");
    transitions_[from->second.get()].push_back(Transition{std::move(onTransiteIn), std::move(onTransiteOut),
                                                          triggerEvent, from->second.get(),
                                                          to->second.get()});
}

void StateMachine::SetCurrentState(const std::string& name) {
    auto it = states_.find(name);
    // An unknown name leaves no current state, and triggers then do nothing.
    currentState_ = it == states_.end() ? nullptr : it->second.get();
}

bool StateMachine::In(GameManagerState s) const {
    return currentState_ && currentState_->name == EnumName(s);
}

void StateMachine::ProcessTriggerEvent(const std::string& triggerName) {
    if (!currentState_) return;
    // The walk is over the list of the state current when the trigger came,
    // and does not stop at the first match.
    const auto it = transitions_.find(currentState_);
    if (it == transitions_.end()) return;
    for (const Transition& t : it->second) {
        if (t.triggerAction != triggerName) continue;
        // Callbacks run while the source is still current, and a state they set is overwritten by
        // the next line. With two matches both run, and the last target stays.
        t.Execute();
        currentState_ = t.target;
    }
}

}  // namespace grovanta::slidingtile
