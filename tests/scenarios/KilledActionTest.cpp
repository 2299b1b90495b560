// One player action killed at each of its store writes and commits: a
// relaunch finds the whole action or none of it, never half.
//
// A reference game runs the action and records what the store had committed
// before it and after each of its steps (an action the game spreads over time,
// like a planting that completes 0.2 s after the press, has one step per
// part). Then, for every write and every commit the action made, a fresh game
// runs it again with the memory store stopping there, as a kill would. What
// that store committed must match one of the recorded states on every key the
// action changes, and a game launched from it must read the same as a game
// launched from that state.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "forest/BoardTestSupport.h"
#include "support/FirstStart.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using platform::PreferenceCache;
using platform::PreferenceValue;
using Step = std::function<void(Harness&)>;

struct ActionCase {
    const char* name;
    Harness::Options (*previousRun)();
    // Brings the game to the moment before the action.
    Step prepare;
    // The action's steps; each one's end is a state the action may stop in.
    std::vector<Step> steps;
    // Keys that change with time alone while the action runs, not by it.
    std::set<std::string> unrelated;
    // Driver lines a relaunched game answers about the action's result.
    std::vector<std::string> reads;
};

std::string Text(const PreferenceValue& value) {
    return platform::TypeName(platform::TypeOf(value)) + std::string(":") + platform::ValueText(value);
}

std::string Text(const PreferenceCache& table, const std::string& key) {
    const PreferenceValue* value = table.FindAny(key);
    return value ? Text(*value) : "<none>";
}

// The keys whose committed value differs between two tables.
std::set<std::string> ChangedKeys(const PreferenceCache& a, const PreferenceCache& b) {
    std::set<std::string> keys;
    for (const auto& [key, value] : a.All())
        if (Text(b, key) != Text(value)) keys.insert(key);
    for (const auto& [key, value] : b.All())
        if (!a.Has(key)) keys.insert(key);
    return keys;
}

std::map<std::string, std::string> Project(const PreferenceCache& table, const std::set<std::string>& keys) {
    std::map<std::string, std::string> projected;
    for (const std::string& key : keys) projected[key] = Text(table, key);
    return projected;
}

std::string Describe(const std::map<std::string, std::string>& projected) {
    std::string text;
    for (const auto& [key, value] : projected) text += "\n  " + key + " = " + value.substr(0, 60);
    return text;
}

// What a game launched on a committed table answers to the case's reads.
std::vector<std::string> ReadAfterRelaunch(const ActionCase& c, const PreferenceCache& committed) {
    Harness::Options options = c.previousRun();
    options.prefill = [&committed](platform::PreferenceStore& store) {
        static_cast<platform::MemoryPreferenceStore&>(store).CopyFrom(committed);
    };
    Harness game(options);
    game.Frames(2);
    std::vector<std::string> answers;
    for (const std::string& line : c.reads) answers.push_back(game.Command(line));
    return answers;
}

void PrepareRun(const ActionCase& c, Harness& game) {
    c.prepare(game);
    ASSERT_FALSE(game.Prefs().InTransaction());
}

const ActionCase kCases[] = {
    {"UpgradePurchase",
     [] { return TutorialDone(); },
     [](Harness& game) {
         FirstFrameWithPopupClosed(game);
         game.Set("DataController.gold", "900");
     },
     {[](Harness& game) { game.Call("UpgradeButton[0].PurchaseUpgrade"); }},
     {},
     {"get DataController.gold", "get DataController.goldPerClick", "get DataController.maxAllTree",
      "get UpgradeButton[0].level", "get UpgradeButton[0].currentCost",
      "get UpgradeButton[0].goldByUpgrade"}},
    {"PlantCompletion",
     [] { return TutorialDone(); },
     // Past the first refresh of the free tiles, which a planting needs.
     [](Harness& game) {
         FirstFrameWithPopupClosed(game);
         game.Wait(0.6);
     },
     // The charge is spent at the press; the tree lands on the board 0.2 s later.
     {[](Harness& game) { game.Call("TreeCoolMaker.TreeCoolMake"); }, [](Harness& game) { game.Wait(0.3); }},
     {},
     {"pref get TileList", "pref get ObjChildCount", "get DataController.currentCoolTree",
      "pref get Stat_TreesPlanted"}},
    {"MergeByHand",
     [] { return boardtest::SavedBoard("3.3.1,5.4.1,6.6.1", 3); },
     [](Harness& game) { boardtest::Settle(game); },
     // The touch merges the pair and saves the board; the release recounts it
     // and unlocks the new level's row.
     {[](Harness& game) {
          platform::Vec2 p = game.TilePoint(3, 3);
          game.Down(p.x, p.y);
          game.Frames(1);
      },
      [](Harness& game) {
          platform::Vec2 p = game.TilePoint(5, 4);
          game.Move(p.x, p.y);
          game.Frames(1);
      },
      [](Harness& game) {
          platform::Vec2 p = game.TilePoint(5, 4);
          game.Up(p.x, p.y);
          game.Frames(1);
          game.Wait(0.5);
      }},
     // The trees' income arrives once a second, whatever the hand does, and
     // the sliding-tile board saves its first tiles and their score as its
     // best when it closes itself a second after the start; the play time and
     // the leaves earned in all count on with the seconds.
     {"Gold", "RB_TileList", "RB_ObjChildCount", "RB_playerData", "Stat_LeavesEarned", "Stat_PlaySeconds"},
     {"pref get TileList", "pref get ObjChildCount", "get DataController.TreeLevelInt",
      "get ItemButton[1].isPurchased", "pref get Stat_Merges"}},
    {"VideoReward",
     [] { return TutorialDone(); },
     // Past the start's own writes (the board, the sliding board closing itself).
     [](Harness& game) {
         FirstFrameWithPopupClosed(game);
         game.Wait(2);
     },
     // The video plays, pays its reward panel and counts itself watched; the
     // panel's close gives the potion.
     {[](Harness& game) { game.Call("AdManager.RewardVideo_1"); }, [](Harness& game) { game.Wait(3.5); },
      [](Harness& game) { game.Call("AdManager.VideoRewardPanel_Close"); }},
     {"Gold", "RB_TileList", "RB_ObjChildCount", "RB_playerData", "Stat_LeavesEarned", "Stat_PlaySeconds"},
     {"pref get Stat_VideosWatched", "get DataController.ItemBlue"}},
};

// A failing case names itself instead of dumping its bytes.
void PrintTo(const ActionCase& c, std::ostream* out) { *out << c.name; }

class KilledAction : public ::testing::TestWithParam<ActionCase> {};

TEST_P(KilledAction, IsFoundWholeOrNotAtAllAfterAKillAtAnyWriteOrCommit) {
    const ActionCase& c = GetParam();
    std::vector<PreferenceCache> states;
    int writes = 0, commits = 0;
    {
        Harness reference(c.previousRun());
        PrepareRun(c, reference);
        platform::MemoryPreferenceStore& store = reference.Prefs();
        const int writesBefore = store.WriteCount(), commitsBefore = store.CommitCount();
        states.push_back(store.Committed());
        for (const Step& step : c.steps) {
            step(reference);
            states.push_back(store.Committed());
        }
        writes = store.WriteCount() - writesBefore;
        commits = store.CommitCount() - commitsBefore;
    }
    std::set<std::string> keys = ChangedKeys(states.front(), states.back());
    for (const std::string& key : c.unrelated) keys.erase(key);
    ASSERT_FALSE(keys.empty()) << "the action changes nothing stored";
    std::vector<std::map<std::string, std::string>> allowed;
    std::vector<std::vector<std::string>> allowedReads;
    for (const PreferenceCache& state : states) {
        allowed.push_back(Project(state, keys));
        allowedReads.push_back(ReadAfterRelaunch(c, state));
    }
    ASSERT_NE(allowedReads.front(), allowedReads.back()) << "the reads do not show the action";

    struct KillPoint {
        bool byCommits;
        int count;
    };
    std::vector<KillPoint> points;
    for (int k = 1; k <= writes; ++k) points.push_back({false, k});
    for (int k = 1; k <= commits; ++k) points.push_back({true, k});
    for (const KillPoint& point : points) {
        const std::string where =
            std::string(point.byCommits ? "after commit " : "after write ") + std::to_string(point.count);
        PreferenceCache killed;
        {
            Harness game(c.previousRun());
            PrepareRun(c, game);
            if (point.byCommits) {
                game.Prefs().StopAfterCommits(point.count);
            } else {
                game.Prefs().StopAfterWrites(point.count);
            }
            for (const Step& step : c.steps) step(game);
            ASSERT_TRUE(game.Prefs().Stopped()) << where << ": the run took another path";
            killed = game.Prefs().Committed();
        }
        auto projected = Project(killed, keys);
        size_t match = 0;
        while (match < allowed.size() && allowed[match] != projected) ++match;
        ASSERT_LT(match, allowed.size())
            << where << " left half an action:" << Describe(projected)
            << "\nbefore:" << Describe(allowed.front()) << "\nafter:" << Describe(allowed.back());
        // Only one game runs at a time: the killed one is gone before the relaunch.
        EXPECT_EQ(ReadAfterRelaunch(c, killed), allowedReads[match]) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, KilledAction, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PowerCutAfterAction : public ::testing::TestWithParam<ActionCase> {};

TEST_P(PowerCutAfterAction, LosesOnlyTheIdleIncomeSinceTheAction) {
    const ActionCase& c = GetParam();
    Harness game(c.previousRun());
    PrepareRun(c, game);
    platform::MemoryPreferenceStore& store = game.Prefs();
    const PreferenceCache before = store.Committed();
    for (const Step& step : c.steps) step(game);
    const PreferenceCache after = store.Committed();
    std::set<std::string> keys = ChangedKeys(before, after);
    for (const std::string& key : c.unrelated) keys.erase(key);
    ASSERT_FALSE(keys.empty()) << "the action changes nothing stored";

    // Idle play after it: its income and timers need not reach the disk yet.
    game.Wait(30);
    ASSERT_TRUE(store.DurabilityOwed()) << "idle play made every commit durable";
    ASSERT_NE(ChangedKeys(store.Durable(), store.Committed()), std::set<std::string>{})
        << "the cut would drop nothing";
    const PreferenceCache cut = store.Durable();
    EXPECT_EQ(Project(cut, keys), Project(after, keys)) << "the cut lost part of the action";
    EXPECT_EQ(ReadAfterRelaunch(c, cut), ReadAfterRelaunch(c, after));
}

INSTANTIATE_TEST_SUITE_P(Actions, PowerCutAfterAction, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An idle game makes its income durable now and then, not every second, and
// a driver answer is durable before it is given.
TEST(PowerCut, IdleIncomeIsDurableEveryTwoMinutesAndAtEveryDriverAnswer) {
    Harness game(TutorialDone());
    FirstFrameWithPopupClosed(game);
    platform::MemoryPreferenceStore& store = game.Prefs();
    const int commits = store.CommitCount(), points = store.DurablePointCount();
    game.Wait(600);
    EXPECT_GE(store.CommitCount() - commits, 500) << "the income did not commit every second";
    EXPECT_GE(store.DurablePointCount() - points, 4);
    EXPECT_LE(store.DurablePointCount() - points, 5);
    ASSERT_TRUE(store.DurabilityOwed());

    EXPECT_EQ(game.Command("wait 1"), "ok");
    EXPECT_FALSE(store.DurabilityOwed());
    EXPECT_EQ(Text(store.Durable(), "Gold"), Text(store.Committed(), "Gold"));
}

}  // namespace
}  // namespace grovanta
