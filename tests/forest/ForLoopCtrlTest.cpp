/*
 * Runs the automatic merge loop on boards stored before the game starts and checks what it leaves
 * behind. A recount tallies the trees by level and picks the pair AutoTarget and GoalTarget,
 * resuming at level i. A step then slides GoalTarget onto AutoTarget, or tries to plant a tree
 * when there is no pair, and the next recount picks again. A run started by AutoItemOn takes one
 * item and repeats such steps until its time is over. Tests that start a run let the board settle
 * first, and saved lists read as x.y.number entries in child order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forest/BoardTestSupport.h"
#include "forest/ForLoopCtrl.h"
#include "forest/TreeInfo.h"
#include "forest/WarningbarShown.h"
#include "support/CaseName.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using boardtest::SavedBoard;
using boardtest::SavedList;
using boardtest::Settle;

// The child index on the board of the pair's tree, or -1.
int ChildIndex(Harness&, platform::SceneObject* tree) { return tree ? tree->SiblingIndex() : -1; }

// One search: the board, the level it resumes from and the pair it must pick. The targets are
// child indexes rather than tiles, so that the last row can tell the two orders apart.
struct PairCase {
    const char* name;
    const char* board;
    int startAt;     // i before the recount
    int autoTarget;  // child index, -1 for none
    int goalTarget;
    // The level the pair was found on, or 1 when the search found none and will begin again from
    // the bottom.
    int iAfter;
};
// gtest finds this overload by argument type and prints the name; without it a failing case would
// be shown as raw bytes.
void PrintTo(const PairCase& c, std::ostream* out) { *out << c.name; }
// In the third row the search enters at level 1, finds a single tree, moves on to level 2 and
// takes children 1 and 2, so i ends at 2. In the last row level 3 is empty and level 4 has
// children 0, 2 and 3, of which the first two are taken.
const PairCase kPairCases[] = {
    {"first two of the lowest level", "3.3.1,4.3.1,5.3.2,6.3.2", 1, 0, 1, 1},
    {"starts where the last search stopped", "3.3.1,4.3.1,5.3.2,6.3.2", 2, 2, 3, 2},
    {"level with one tree is passed over", "3.3.1,4.3.2,5.3.2", 1, 1, 2, 2},
    {"search past the end finds nothing and starts over", "3.3.3,4.3.3", 5, -1, -1, 1},
    {"trees at the top level are never paired", "3.3.60,4.3.60", 1, -1, -1, 1},
    {"trees one level below the top are paired", "3.3.59,4.3.59", 1, 0, 1, 59},
    {"special trees are never paired", "3.3.101,4.3.101", 1, -1, -1, 1},
    {"a pair in child order, not board order", "9.9.4,0.0.2,5.5.4,1.1.4", 3, 0, 2, 4},
};

class ForLoopCtrlPairSearch : public testing::TestWithParam<PairCase> {};

TEST_P(ForLoopCtrlPairSearch, FindsThePairOfTheCase) {
    const PairCase& c = GetParam();
    int entries = 1;
    // Commas separate the entries, so a list has one entry more than it has commas: "3.3.3,4.3.3"
    // gives 2.
    for (const char* p = c.board; *p; ++p) entries += *p == ',';
    Harness game(SavedBoard(c.board, entries));
    game.Frames(1);
    auto* loop = game.Find<ForLoopCtrl>();
    // Set right before the call, so that the search starts from the level of the case and not from
    // where an earlier one stopped.
    loop->i = c.startAt;
    EXPECT_EQ(game.Call("ForLoopCtrl.FindTreeLevelLoad"), "ok");
    EXPECT_EQ(ChildIndex(game, loop->AutoTarget), c.autoTarget);
    EXPECT_EQ(ChildIndex(game, loop->GoalTarget), c.goalTarget);
    EXPECT_EQ(loop->i, c.iAfter);
}

// gtest allows only letters, digits and underscores in a case name, and these names contain
// spaces, so they go through CaseName.
INSTANTIATE_TEST_SUITE_P(Boards, ForLoopCtrlPairSearch, testing::ValuesIn(kPairCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// InfoIntFind is indexed by tree number and leaves the special tree out, while InfoInt is indexed
// by child and keeps it. Two trees of level 1 and one each of 7 and 60 make 4 of the five on the
// board, and child 3 still reads 101.
TEST(ForLoopCtrl, RecountCountsOrdinaryTreesPerLevelOnly) {
    Harness game(SavedBoard("3.3.1,4.3.1,5.3.7,6.3.101,7.3.60", 5));
    game.Frames(1);
    auto* loop = game.Find<ForLoopCtrl>();
    ASSERT_EQ(loop->InfoIntFind.size(), 100u);
    EXPECT_EQ(loop->InfoIntFind[0], 0);
    EXPECT_EQ(loop->InfoIntFind[1], 2);
    EXPECT_EQ(loop->InfoIntFind[7], 1);
    EXPECT_EQ(loop->InfoIntFind[60], 1);
    int all = 0;
    for (int n : loop->InfoIntFind) all += n;
    EXPECT_EQ(all, 4) << "the special tree is not counted";
    EXPECT_EQ(game.Get("DataController.AllTreeCount"), "4");
    EXPECT_EQ(loop->InfoInt[3], 101);
}

TEST(ForLoopCtrl, AStepSlidesTheSecondTreeOntoTheFirstWhichRisesInPlace) {
    Harness game(SavedBoard("3.3.1,4.3.1,5.3.2,6.3.2", 4));
    Settle(game);
    EXPECT_EQ(game.Call("ForLoopCtrl.AutoItemOn"), "ok");
    EXPECT_EQ(game.Get("DataController.AutoRutinebool"), "true");
    // One of the two items the board starts with is spent by the press.
    EXPECT_EQ(game.Get("DataController.AutoItem"), "1");
    EXPECT_EQ(game.Shown("ForLoopCtrl.AutoModeIng"), "shown");
    EXPECT_EQ(game.Shown("ForLoopCtrl.AutoCoolTimer"), "shown");
    // The first step begins one second in and slides one tile at 20 tiles a second.
    game.Wait(1.0);
    EXPECT_EQ(game.Get("ForLoopCtrl.AutoMovebool"), "true");
    // One tile at that speed takes 0.05 s; the rest of the wait leaves time for the merge, the
    // save and the recount checked below.
    game.Wait(0.2);
    EXPECT_EQ(game.Get("ForLoopCtrl.AutoMovebool"), "false");
    // The survivor stayed on (3, 3) and is level 2; the next pair is then searched from level 1 again,
    // and after level 1 the first two of the three level-2 trees, in child order.
    std::string saved = SavedList(game);
    EXPECT_EQ(saved.substr(0, 5), "3.3.2");
    // An entry left on (4, 3) would mean that the tree which slid away is saved beside the one it
    // merged into.
    EXPECT_EQ(saved.find("4.3."), std::string::npos);
    auto* loop = game.Find<ForLoopCtrl>();
    EXPECT_EQ(ChildIndex(game, loop->AutoTarget), 0);
    EXPECT_EQ(ChildIndex(game, loop->GoalTarget), 1);
    EXPECT_EQ(loop->i, 2);
    EXPECT_EQ(game.Get("ForLoopCtrl.InfoIntFind[2]"), "3");
}

// The last merge a run can make: two trees one level below the top become a top tree.
TEST(ForLoopCtrl, AStepMergesTwoTreesOneLevelBelowTheTopIntoATopTree) {
    Harness game(SavedBoard("3.3.59,4.3.59", 2));
    Settle(game);
    game.Call("ForLoopCtrl.AutoItemOn");
    // The step begins at 1 s and its slide of one tile takes 0.05 s, so the merge is over by 1.2
    // s.
    game.Wait(1.2);
    EXPECT_EQ(game.Get("TreeInfo[0].TreeNum"), "60");
    EXPECT_EQ(SavedList(game).substr(0, 6), "3.3.60");
    EXPECT_EQ(SavedList(game).find("4.3."), std::string::npos);
}

TEST(ForLoopCtrl, AStepWithoutAPairEndsAtOnceAndTriesToPlantATree) {
    Harness::Options o = SavedBoard("3.3.3,4.3.3", 2);
    // The lambda holds a copy of the first prefill and calls it before adding its own key.
    // Replacing the prefill without that call would lose what SavedBoard stores, and calling
    // o.prefill by reference would call itself without end.
    auto base = o.prefill;
    o.prefill = [base](platform::PreferenceStore& p) {
        base(p);
        p.SetInt("currentCoolTree", 3);
    };
    Harness game(o);
    Settle(game);
    // Level 5 lies above both trees, so this search finds no pair and leaves the targets empty,
    // which the step needs to take its planting branch.
    game.Find<ForLoopCtrl>()->i = 5;
    game.Call("ForLoopCtrl.FindTreeLevelLoad");
    ASSERT_EQ(game.Get("ForLoopCtrl.GoalTarget"), "null");
    game.Call("ForLoopCtrl.AutoItemOn");
    game.Wait(1.05);
    // No merge; the step planted a base tree and the next recount found the level-3 pair.
    EXPECT_EQ(game.Get("ForLoopCtrl.InfoIntFind[3]"), "2");
    // The stock drops from 3 to 2 as the tree is planted, but the tree is counted on level 1 only
    // once it has settled, hence the further wait before that count is read.
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "2");
    game.Wait(0.3);
    EXPECT_EQ(game.Get("ForLoopCtrl.InfoIntFind[1]"), "1");
    auto* loop = game.Find<ForLoopCtrl>();
    // The planted tree is alone on level 1, so that level is passed over and the pair is the two
    // level-3 trees.
    EXPECT_EQ(ChildIndex(game, loop->AutoTarget), 0);
    EXPECT_EQ(ChildIndex(game, loop->GoalTarget), 1);
}

TEST(ForLoopCtrl, ARunLastsItsTimeThenHandsTheBoardBack) {
    Harness game(SavedBoard("0.0.1", 1));
    Settle(game);
    int steps = 0;
    bool wasMoving = false;
    game.Call("ForLoopCtrl.AutoItemOn");
    // A step without a pair is brief, so the flag is read after every frame. Counting only the
    // change from false to true gives one count per step, however many frames the flag stays on.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        game.Frames(1);
        bool moving = game.Get("ForLoopCtrl.AutoMovebool") == "true";
        if (moving && !wasMoving) ++steps;
        wasMoving = moving;
    }
    EXPECT_GE(steps, 9);
    EXPECT_LE(steps, 10);
    EXPECT_EQ(game.Get("DataController.AutoRutinebool"), "false");
    EXPECT_EQ(game.Shown("ForLoopCtrl.AutoModeIng"), "hidden");
    EXPECT_EQ(game.Shown("ForLoopCtrl.AutoCoolTimer"), "hidden");
    EXPECT_EQ(game.Get("DataController.AutoItem"), "1");
    EXPECT_EQ(game.Get("GM.AutoLoopbool"), "false");
}

TEST(ForLoopCtrl, WithTheRepeatToggleOnRunsFollowEachOtherWhileItemsLast) {
    Harness game(SavedBoard("0.0.1", 1));
    Settle(game);
    game.Call("GM.AutoDiaCheckOn");
    game.Call("ForLoopCtrl.AutoItemOn");
    EXPECT_EQ(game.Get("DataController.AutoItem"), "1");
    // The first run took the count from 2 to 1 and the second takes it to 0. After 11 s more that
    // run is over too, and with no item left the repeat ends and AutoLoopbool falls back to false.
    game.Wait(11.5);
    EXPECT_EQ(game.Get("DataController.AutoRutinebool"), "true") << "the second run started at once";
    EXPECT_EQ(game.Get("DataController.AutoItem"), "0");
    game.Wait(11);
    EXPECT_EQ(game.Get("DataController.AutoRutinebool"), "false");
    EXPECT_EQ(game.Get("GM.AutoLoopbool"), "false");
}

TEST(ForLoopCtrl, TheAutoButtonDuringARunDoesNothingAndTakesNoItem) {
    Harness game(SavedBoard("0.0.1", 1));
    Settle(game);
    game.Call("ForLoopCtrl.AutoItemOn");
    game.Wait(0.5);
    game.Call("ForLoopCtrl.AutoItemOn");
    EXPECT_EQ(game.Get("DataController.AutoItem"), "1");
}

TEST(ForLoopCtrl, WithoutAutoItemsTheButtonWarnsAndOffersAWayToGetOne) {
    // With no diamonds the button shows warning 4 and prompt child 2; with 5 diamonds it shows
    // child 4 and no warning, which ShownWarning reports as -1.
    const struct {
        int diamonds;
        int promptChild;
        int warning;
        const char* useitem;
    } cases[] = {{0, 2, 4, "0"}, {5, 4, -1, "1"}};
    for (auto c : cases) {
        Harness::Options o = SavedBoard("0.0.1", 1, 0);
        auto base = o.prefill;
        o.prefill = [base, c](platform::PreferenceStore& p) {
            base(p);
            p.SetInt("DiaCount_", c.diamonds);
        };
        Harness game(o);
        Settle(game);
        game.Call("ForLoopCtrl.AutoItemOn");
        EXPECT_EQ(game.Get("DataController.AutoRutinebool"), "false");
        EXPECT_EQ(ShownWarning(game), c.warning) << c.diamonds;
        EXPECT_EQ(game.Shown("GM.AdsPanel"), "shown");
        EXPECT_EQ(game.Shown("GM.AdsPanel/" + std::to_string(c.promptChild)), "shown") << c.diamonds;
        EXPECT_EQ(game.Get("GM.Useitem"), c.useitem);
        // The press only opens the prompt; no diamonds are spent by it.
        EXPECT_EQ(game.Get("DataController.Dia"), std::to_string(c.diamonds));
    }
}

TEST(ForLoopCtrl, AutoItemsBelowTheCapacityRefillFromTheStart) {
    Harness game(SavedBoard("0.0.1", 1, 1));
    game.Frames(1);
    EXPECT_EQ(game.Shown("ForLoopCtrl.AutoMakeTimer"), "shown");
    // One item is below the capacity of two, so the timer runs without any press. It brings the
    // second item after 120 s and is then hidden.
    game.Wait(120.1);
    EXPECT_EQ(game.Get("DataController.AutoItem"), "2");
    game.Frames(1);
    EXPECT_EQ(game.Shown("ForLoopCtrl.AutoMakeTimer"), "hidden");
}

TEST(ForLoopCtrl, ARunEndingMidSlidePutsTheTreeBackOnItsTile) {
    // Steps every 0.3 s (a well-upgraded pace) and a run of 0.5 s: the run ends
    // at the second step, while the first one's tree still slides across the board.
    Harness::Options o = SavedBoard("0.0.1,9.9.1", 2);
    auto base = o.prefill;
    o.prefill = [base](platform::PreferenceStore& p) {
        base(p);
        p.SetFloat("AutoCoroutineTime", 0.3f);
        p.SetFloat("AutoTimer", 0.5f);
    };
    Harness game(o);
    Settle(game);
    auto* loop = game.Find<ForLoopCtrl>();
    // Kept from before the run, since a later search may put another tree in GoalTarget.
    platform::SceneObject* sliding = loop->GoalTarget;
    ASSERT_NE(sliding, nullptr);
    game.Call("ForLoopCtrl.AutoItemOn");
    // The slide began at 0.3 s, so after 0.15 s at 20 tiles a second the tree has covered about 3
    // tiles and is well clear of both ends, as the two bounds on isoX require.
    game.Wait(0.45);
    ASSERT_EQ(game.Get("ForLoopCtrl.AutoMovebool"), "true");
    EXPECT_GT(TreeInfo::Of(sliding)->Iso()->isoX, 0.5f);
    EXPECT_LT(TreeInfo::Of(sliding)->Iso()->isoX, 8.5f);
    // A save while the tree slides records the tile it left.
    game.Call("TileSavePosition.CheckTileList");
    game.Call("TileSavePosition.TileListSave");
    EXPECT_EQ(SavedList(game), "0.0.1,9.9.1");
    // This passes the second step at 0.6 s. Nine tiles along one axis alone need 0.45 s, so the
    // slide could not have ended before 0.75 s, and a tree back on (9, 9) was put there by the end
    // of the run.
    game.Wait(0.2);
    EXPECT_EQ(game.Get("DataController.AutoRutinebool"), "false");
    EXPECT_EQ(game.Get("ForLoopCtrl.AutoMovebool"), "false");
    EXPECT_FLOAT_EQ(TreeInfo::Of(sliding)->Iso()->isoX, 9);
    EXPECT_FLOAT_EQ(TreeInfo::Of(sliding)->Iso()->isoY, 9);
    EXPECT_EQ(SavedList(game), "0.0.1,9.9.1");
    // Nothing is left armed to merge later.
    game.Wait(1);
    EXPECT_EQ(SavedList(game), "0.0.1,9.9.1");
    EXPECT_EQ(game.Get("ForLoopCtrl.InfoIntFind[1]"), "2");
}

}  // namespace
}  // namespace grovanta
