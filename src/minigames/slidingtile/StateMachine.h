#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace grovanta::slidingtile {

// The board's states and triggers, with the values they are stored and compared by.
enum class GameManagerState : int32_t {
    STARTING = 0,
    SPAWNING = 1,
    MOVING = 2,
    MERGING = 3,
    CHECKING = 4,
    WAITING = 5,
    WIN = 6,
    GAMEOVER = 7,
};
// CHECK and MERGE exist but no transition uses them.
enum class GameManagerStateTran : int32_t {
    DONE = 0,
    MOVE = 1,
    SPAWN = 2,
    CHECK = 3,
    MERGE = 4,
    WIN = 5,
    LOSE = 6
};

const char* EnumName(GameManagerState s);
const char* EnumName(GameManagerStateTran t);

// A callback with no arguments; one value may chain several, called in the order added.
class SMDelegate {
  public:
    SMDelegate() = default;
    template <class F>
    requires std::is_invocable_v<F> SMDelegate(F call) { Add(std::function<void()>(std::move(call))); }
    void Add(std::function<void()> call) {
        if (call) calls_.push_back(std::move(call));
    }
    explicit operator bool() const { return !calls_.empty(); }
    void operator()() const {
        for (const auto& call : calls_) call();
    }

  private:
    std::vector<std::function<void()>> calls_;
};

struct State {
    SMDelegate onUpdate;
    std::string name;
};

struct Transition {
    SMDelegate onTransiteIn;
    SMDelegate onTransiteOut;
    std::string triggerAction;
    State* source = nullptr;
    State* target = nullptr;

    void Execute() const {
        if (onTransiteOut) onTransiteOut();
        if (onTransiteIn) onTransiteIn();
    }
};

// A small machine keyed by text: states by name, each with its callback run
// once per frame, and the transitions out of each state in the order made.
// A trigger runs every matching transition of the state that was current when
// it came, in order, and a trigger no transition names changes nothing.
class StateMachine {
  public:
    // A second state of the same name, or a transition between states that do
    // not exist, is a fault of the builder: it throws std::logic_error.
    State& CreateState(const std::string& name, SMDelegate onUpdate);
    State& CreateState(GameManagerState s, SMDelegate onUpdate) {
        return CreateState(EnumName(s), std::move(onUpdate));
    }
    void CreateTransition(const std::string& source, const std::string& target,
                          const std::string& triggerEvent, SMDelegate onTransiteOut = {},
                          SMDelegate onTransiteIn = {});
    void CreateTransition(GameManagerState source, GameManagerState target, GameManagerStateTran trigger,
                          SMDelegate onTransiteOut = {}, SMDelegate onTransiteIn = {}) {
        CreateTransition(EnumName(source), EnumName(target), EnumName(trigger), std::move(onTransiteOut),
                         std::move(onTransiteIn));
    }
    void SetCurrentState(const std::string& name);
    void SetCurrentState(GameManagerState s) { SetCurrentState(EnumName(s)); }
    State* CurrentState() const { return currentState_; }
    // Whether the current state is `s`.
    bool In(GameManagerState s) const;

    void Update() const {
        if (currentState_ && currentState_->onUpdate) currentState_->onUpdate();
    }
    void ProcessTriggerEvent(const std::string& triggerName);
    void ProcessTriggerEvent(GameManagerStateTran t) { ProcessTriggerEvent(EnumName(t)); }

  private:
    // Stable addresses: transitions point at their states.
    std::map<std::string, std::unique_ptr<State>> states_;
    std::map<const State*, std::vector<Transition>> transitions_;
    State* currentState_ = nullptr;
};

}  // namespace grovanta::slidingtile
