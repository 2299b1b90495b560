/*
 * Feeds the slidingtile StateMachine a small graph and compares the order of its callbacks as one
 * log string. States are created before the transitions that name them, and a current state is set
 * last. The other tests check build faults and enumeration values.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "minigames/slidingtile/StateMachine.h"

namespace grovanta::slidingtile {
namespace {

TEST(StateMachine, ATriggerRunsEveryMatchingTransitionOfTheStateItCameIn) {
    StateMachine m;
    std::string log;
    m.CreateState("A", [&] { log += "a"; });
    m.CreateState("B", [&] { log += "b"; });
    m.CreateState("C", [&] { log += "c"; });
    m.CreateTransition(
        "A", "B", "GO", [&] { log += "[out1]"; }, [&] { log += "[in1]"; });
    m.CreateTransition("A", "C", "GO", [&] { log += "[out2]"; });
    m.CreateTransition("B", "A", "GO", [&] { log += "[never]"; });
    m.SetCurrentState("A");
    m.Update();
    // Both GO transitions out of A run in creation order and the last one decides the new state,
    // C. The GO of B stays silent, because matching uses the state in which the trigger arrived.
    m.ProcessTriggerEvent("GO");
    EXPECT_EQ(log, "a[out1][in1][out2]");
    EXPECT_EQ(m.CurrentState()->name, "C");
    m.ProcessTriggerEvent("go");
    m.ProcessTriggerEvent("NOTHING");
    // The callback of C runs on this update, not when the trigger makes C current.
    m.Update();
    EXPECT_EQ(log, "a[out1][in1][out2]c") << "a trigger no transition names changes nothing";
}

TEST(StateMachine, ABuilderFaultIsAnError) {
    StateMachine m;
    m.CreateState(GameManagerState::STARTING, {});
    EXPECT_THROW(m.CreateState("STARTING", {}), std::logic_error);
    EXPECT_THROW(
        m.CreateTransition(GameManagerState::STARTING, GameManagerState::WAITING, GameManagerStateTran::DONE),
        std::logic_error);
}

TEST(StateMachine, TheEnumerationsKeepTheirValuesAndNames) {
    EXPECT_EQ(static_cast<int>(GameManagerState::GAMEOVER), 7);
    EXPECT_STREQ(EnumName(GameManagerState::WAITING), "WAITING");
    EXPECT_EQ(static_cast<int>(GameManagerStateTran::LOSE), 6);
    EXPECT_STREQ(EnumName(GameManagerStateTran::MERGE), "MERGE");
}

}  // namespace
}  // namespace grovanta::slidingtile
