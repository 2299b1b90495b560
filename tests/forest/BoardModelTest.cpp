// The board's rules on plain boards, no scene: each case is a board before,
// one rule, and the board after, written as the tile list saves it
// ("X.Y.TreeNum" per tree in child order).

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "forest/BoardModel.h"
#include "support/CaseName.h"

namespace grovanta::board {
namespace {

// The highest level an ordinary tree can reach. The reader refuses 61 but accepts special numbers
// such as 101, which lie above it and never merge.
constexpr int32_t kTop = 60;

// Test names may hold only letters, digits and underscores, so the sentence in `name` has to pass
// through CaseName first. Any case type used here needs a `name` member.
template <class Case>
std::string NameOf(const testing::TestParamInfo<Case>& info) {
    return CaseName(info.param.name);
}

// Reads the fixture without a list of free tiles, so a crowded tree would have nowhere to go. A
// fixture must therefore be sound, and a mistyped one fails here by its text instead of confusing
// the case later.
Board BoardOf(const std::string& text) {
    Loaded loaded = ReadTileList(text, kTop, {});
    EXPECT_TRUE(loaded.problems.empty()) << "fixture " << text;
    return Board(kTop, loaded.trees);
}

const char* OutcomeName(Outcome o) {
    // There is no default label, so a compiler can warn when an enumerator is added without a
    // name. "?" is left for values outside the enum.
    switch (o) {
        case Outcome::Placed:
            return "placed";
        case Outcome::Moved:
            return "moved";
        case Outcome::Merged:
            return "merged";
        case Outcome::Raised:
            return "raised";
        case Outcome::Refused:
            return "refused";
    }
    return "?";
}

const char* RefusalName(Refusal r) {
    switch (r) {
        case Refusal::None:
            return "";
        case Refusal::Busy:
            return "busy";
        case Refusal::NoFreeTile:
            return "no free tile";
        case Refusal::OffBoard:
            return "off the board";
        case Refusal::Taken:
            return "taken";
        case Refusal::OtherNumber:
            return "other number";
        case Refusal::TopLevel:
            return "top level";
    }
    return "?";
}

// "merged", "refused: off the board".
std::string Verdict(const Result& r) {
    std::string v = OutcomeName(r.outcome);
    // A refusal can come without a reason, as when an empty pair is merged; the verdict is then
    // just "refused".
    if (r.why != Refusal::None) v += std::string(": ") + RefusalName(r.why);
    return v;
}

// A tree picked up, carried to a tile and let go.
struct DropCase {
    const char* name;
    const char* before;
    // Position in `before`, counted from 0: 2 in "6.2.3,5.5.1,3.3.3" is the tree on 3.3.
    size_t tree;
    Tile to;
    const char* verdict;
    const char* after;
};
// Found by googletest through its argument type, so a failure shows the case's name instead of the
// raw bytes of the struct.
void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }
// In a merge the dragged tree survives: it takes the other's tile, rises one level and keeps its
// own place in child order, while the standing tree leaves the list. Dragging tree 0 of
// "3.3.3,6.2.3,5.5.1" onto 6.2 gives "6.2.4,5.5.1". Two trees of level 59 still make a 60, but two
// of 60 are refused, and a refused tree returns to its pick-up tile.
const DropCase kDrops[] = {
    {"onto a free tile it stays there", "3.3.1,5.5.2", 0, {7, 2}, "moved", "7.2.1,5.5.2"},
    {"back onto its own tile", "3.3.1,5.5.2", 0, {3, 3}, "moved", "3.3.1,5.5.2"},
    {"onto an equal tree they merge on that tile", "3.3.3,6.2.3,5.5.1", 0, {6, 2}, "merged", "6.2.4,5.5.1"},
    {"the dragged tree survives when it comes later",
     "6.2.3,5.5.1,3.3.3",
     2,
     {6, 2},
     "merged",
     "5.5.1,6.2.4"},
    {"a level below the top still merges", "3.3.59,4.4.59", 1, {3, 3}, "merged", "3.3.60"},
    {"onto another level it goes back", "3.3.1,5.5.2", 0, {5, 5}, "refused: other number", "3.3.1,5.5.2"},
    {"two trees at the top level never merge",
     "3.3.60,5.3.60",
     0,
     {5, 3},
     "refused: top level",
     "3.3.60,5.3.60"},
    {"special twins above the top level never merge",
     "3.3.101,4.4.101",
     0,
     {4, 4},
     "refused: top level",
     "3.3.101,4.4.101"},
    {"off the board at X = 10", "3.3.1", 0, {10, 5}, "refused: off the board", "3.3.1"},
    {"off the board at Y = -1", "3.3.1", 0, {4, -1}, "refused: off the board", "3.3.1"},
};

class BoardDrop : public testing::TestWithParam<DropCase> {};

TEST_P(BoardDrop, EndsAsTheCaseSays) {
    const DropCase& c = GetParam();
    Board b = BoardOf(c.before);
    b.PickUp(c.tree);
    b.Hover(c.to);
    // Until it is let go the tree is saved where it was picked up.
    EXPECT_EQ(b.SaveText(), c.before);
    // Drop takes no tile: it acts on the one last given to Hover, so the order is PickUp, Hover,
    // Drop.
    Result r = b.Drop();
    EXPECT_EQ(Verdict(r), c.verdict);
    EXPECT_EQ(b.SaveText(), c.after);
    // Holds for refused drops too; a tree still held would keep blocking tiles for planting.
    EXPECT_FALSE(b.Held());
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardDrop, testing::ValuesIn(kDrops), NameOf<DropCase>);

// A new tree planted on the free tiles, in a tile-map order of five tiles.
const std::vector<Tile> kOrder = {{3, 3}, {5, 4}, {4, 5}, {5, 5}, {6, 4}};

struct PlantCase {
    const char* name;
    const char* before;
    std::optional<size_t> held;  // a tree picked up and hovering over `hover`
    Tile hover;
    // Counts only the free tiles in kOrder, not the places in kOrder itself. With 3.3 taken, index
    // 2 is 5.5, after 5.4 and 4.5. An index out of range is brought to the nearest end, so 9 takes
    // the last free tile and -4 the first.
    int32_t index;
    bool busy;
    const char* verdict;
    const char* after;
};
void PrintTo(const PlantCase& c, std::ostream* out) { *out << c.name; }
// A held tree blocks two tiles, the one it came from and the one it hovers over. With the tree of
// "5.4.2" over 3.3, both are passed over and the new tree lands on 4.5.
const PlantCase kPlants[] = {
    {"the first free tile in tile-map order", "3.3.1", {}, {}, 0, false, "placed", "3.3.1,5.4.1"},
    {"the free tile at the index", "3.3.1", {}, {}, 2, false, "placed", "3.3.1,5.5.1"},
    {"an index beyond the free tiles takes the last",
     "3.3.1,4.5.2",
     {},
     {},
     9,
     false,
     "placed",
     "3.3.1,4.5.2,6.4.1"},
    {"a negative index takes the first", "3.3.1", {}, {}, -4, false, "placed", "3.3.1,5.4.1"},
    {"nothing while a spawn settles", "3.3.1", {}, {}, 0, true, "refused: busy", "3.3.1"},
    {"nothing on a full board",
     "3.3.1,5.4.1,4.5.1,5.5.1,6.4.1",
     {},
     {},
     0,
     false,
     "refused: no free tile",
     "3.3.1,5.4.1,4.5.1,5.5.1,6.4.1"},
    {"never the held tree's pick-up tile", "5.4.2", 0, {3, 3}, 0, false, "placed", "5.4.2,4.5.1"},
    {"nor the tile it hovers over", "3.3.2", 0, {5, 4}, 0, false, "placed", "3.3.2,4.5.1"},
};

class BoardPlant : public testing::TestWithParam<PlantCase> {};

TEST_P(BoardPlant, EndsAsTheCaseSays) {
    const PlantCase& c = GetParam();
    Board b = BoardOf(c.before);
    // Asks whether a tree is held at all, not which one, since index 0 is a valid tree.
    if (c.held) {
        b.PickUp(*c.held);
        b.Hover(c.hover);
    }
    Result r = b.Plant(1, kOrder, c.index, c.busy);
    EXPECT_EQ(Verdict(r), c.verdict);
    EXPECT_EQ(b.SaveText(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardPlant, testing::ValuesIn(kPlants), NameOf<PlantCase>);

TEST(BoardPlant, ARefusedDropGoesBackToItsTileWhichNoPlantTook) {
    Board b = BoardOf("3.3.2");
    b.PickUp(0);
    b.Hover({4, 5});
    ASSERT_EQ(Verdict(b.Plant(1, kOrder, 0, false)), "placed");
    b.Hover({5, 4});
    EXPECT_EQ(Verdict(b.Drop()), "refused: other number");
    EXPECT_EQ(b.SaveText(), "3.3.2,5.4.1");
    EXPECT_EQ(b.FreeTiles(kOrder), (std::vector<Tile>{{4, 5}, {5, 5}, {6, 4}}));
}

// The diamond level-up of one tree.
struct RaiseCase {
    const char* name;
    const char* before;
    size_t tree;
    const char* verdict;
    const char* after;
};
void PrintTo(const RaiseCase& c, std::ostream* out) { *out << c.name; }
const RaiseCase kRaises[] = {
    {"one level up", "3.3.1,4.4.7", 1, "raised", "3.3.1,4.4.8"},
    {"up to the top level", "3.3.59", 0, "raised", "3.3.60"},
    {"never past the top level", "3.3.60", 0, "refused: top level", "3.3.60"},
};

class BoardRaise : public testing::TestWithParam<RaiseCase> {};

TEST_P(BoardRaise, EndsAsTheCaseSays) {
    const RaiseCase& c = GetParam();
    Board b = BoardOf(c.before);
    // Raise works on a standing tree without a pick-up and changes only its number; tile and child
    // order stay.
    EXPECT_EQ(Verdict(b.Raise(c.tree)), c.verdict);
    EXPECT_EQ(b.SaveText(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardRaise, testing::ValuesIn(kRaises), NameOf<RaiseCase>);

// Auto-merge's pair search, and the step that merges the pair.
struct PairCase {
    const char* name;
    const char* before;
    int32_t start;  // the level the search starts at
    // Positions in child order, or -1 where no pair is expected.
    int standing, moving;
    // The level the following search should start at: the level of the pair just found, so that
    // more pairs there are used up first, or 1 when nothing was found.
    int32_t next;
    const char* after;  // once the moving tree has reached the standing one
};
void PrintTo(const PairCase& c, std::ostream* out) { *out << c.name; }
// Here the standing tree survives, the earlier of the two in child order, unlike a drop by hand
// where the dragged one does. In "9.9.4,0.0.2,5.5.4,1.1.4" trees 0 and 2 pair, tree 0 becomes
// 9.9.5 and tree 2 leaves the list. A search looks only upwards from its start: from 5 it misses
// the pair at level 3 and returns 1, so the next search can find it.
const PairCase kPairs[] = {
    {"first two of the lowest level", "3.3.1,4.3.1,5.3.2,6.3.2", 1, 0, 1, 1, "3.3.2,5.3.2,6.3.2"},
    {"starts where the last search stopped", "3.3.1,4.3.1,5.3.2,6.3.2", 2, 2, 3, 2, "3.3.1,4.3.1,5.3.3"},
    {"a level with one tree is passed over", "3.3.1,4.3.2,5.3.2", 1, 1, 2, 2, "3.3.1,4.3.3"},
    {"the first two of three in child order", "9.9.4,0.0.2,5.5.4,1.1.4", 3, 0, 2, 4, "9.9.5,0.0.2,1.1.4"},
    {"one level below the top pairs", "3.3.59,4.3.59", 1, 0, 1, 59, "3.3.60"},
    {"trees at the top level never pair", "3.3.60,4.3.60", 1, -1, -1, 1, "3.3.60,4.3.60"},
    {"special trees never pair", "3.3.101,4.3.101", 1, -1, -1, 1, "3.3.101,4.3.101"},
    {"a search past the end finds nothing and starts over", "3.3.3,4.3.3", 5, -1, -1, 1, "3.3.3,4.3.3"},
};

class BoardPair : public testing::TestWithParam<PairCase> {};

TEST_P(BoardPair, FindsThePairAndMergesIt) {
    const PairCase& c = GetParam();
    Board b = BoardOf(c.before);
    std::vector<int32_t> numbers;
    // The numbers must stay in the order of Trees(), because FindPair returns positions in this
    // list and MergePair uses them as positions on the board.
    for (const Entry& e : b.Trees()) numbers.push_back(e.number);
    Pair p = FindPair(numbers, c.start, 100, kTop);
    EXPECT_EQ(p.standing ? static_cast<int>(*p.standing) : -1, c.standing);
    EXPECT_EQ(p.moving ? static_cast<int>(*p.moving) : -1, c.moving);
    EXPECT_EQ(p.next, c.next);
    // Merging an empty pair must be harmless: it is refused and the board keeps its text.
    EXPECT_EQ(Verdict(b.MergePair(p)), c.standing >= 0 ? "merged" : "refused");
    EXPECT_EQ(b.SaveText(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardPair, testing::ValuesIn(kPairs), NameOf<PairCase>);

TEST(BoardCount, CountsOrdinaryTreesPerLevelOnly) {
    const std::vector<int32_t> numbers = {1, 1, 7, 101, 60, 0};
    // Deliberately of the wrong size and filled with old counts: CountLevels has to resize the
    // list and clear it, not add to what it finds. The 101 and the 0 among the numbers must leave
    // no trace in the result.
    std::vector<int32_t> counts = {5, 5};
    CountLevels(numbers, 100, counts);
    ASSERT_EQ(counts.size(), 100u);
    std::vector<int32_t> expected(100, 0);
    expected[1] = 2;
    expected[7] = 1;
    expected[60] = 1;
    EXPECT_EQ(counts, expected);
}

TEST(BoardLevels, TheGridHoldsEachTilesLevel) {
    Board b = BoardOf("3.3.1,9.0.12,0.9.101");
    std::array<int32_t, kTileCount> levels = b.Levels();
    std::array<int32_t, kTileCount> expected{};
    expected[3 * kSide + 3] = 1;
    // The index is Y * kSide + X. The trees on 9.0 and 0.9 would trade places if the axes were
    // swapped, which the one on 3.3 could not show. Tiles without a tree hold 0.
    expected[0 * kSide + 9] = 12;
    expected[9 * kSide + 0] = 101;
    EXPECT_EQ(levels, expected);
}

// The saved tile list read back: every sound entry in order, each broken one
// reported once, two trees on one tile kept by moving the later one.
struct ReadCase {
    const char* name;
    const char* saved;
    const char* restored;
    // In the order reported. Unreadable entries come ahead of crowded ones wherever they stand: in
    // "3.3.1,3.3.2,x,3.3.3" the x is third, yet it is reported before the second entry.
    std::vector<Problem::Kind> problems;
};
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
using K = Problem::Kind;
// A crowded tree takes the first free tile of kOrder and keeps its place in child order; with no
// tile left it is dropped and reported as NoRoom. A sound entry may stand on a tile outside
// kOrder, such as 4.4, since that list only says where trees can be moved to.
const ReadCase kReads[] = {
    {"a sound list", "3.3.1,4.3.2,0.9.101", "3.3.1,4.3.2,0.9.101", {}},
    {"an entry with two fields", "3.3.1,4.4,5.5.2", "3.3.1,5.5.2", {K::Unreadable}},
    {"an entry with four fields", "3.3.1,4.4.4.4,5.5.2", "3.3.1,5.5.2", {K::Unreadable}},
    {"letters instead of numbers", "3.3.1,a.b.c,5.5.2", "3.3.1,5.5.2", {K::Unreadable}},
    {"spaces around a number", "3.3.1, 4.4.2", "3.3.1", {K::Unreadable}},
    {"a trailing separator", "3.3.1,5.5.2,", "3.3.1,5.5.2", {K::Unreadable}},
    {"tiles off the board", "3.3.1,10.5.2,5.-1.3,5.5.2", "3.3.1,5.5.2", {K::Unreadable, K::Unreadable}},
    {"no tree number 0", "3.3.1,4.4.0", "3.3.1", {K::Unreadable}},
    {"a level above the highest", "3.3.1,4.4.61", "3.3.1", {K::Unreadable}},
    {"a number too large for 32 bits", "3.3.1,4.4.99999999999", "3.3.1", {K::Unreadable}},
    {"two trees on one tile: the later moves to the first free tile",
     "4.4.2,4.4.3",
     "4.4.2,3.3.3",
     {K::Crowded}},
    {"three on one tile and a broken one",
     "3.3.1,3.3.2,x,3.3.3",
     "3.3.1,5.4.2,4.5.3",
     {K::Unreadable, K::Crowded, K::Crowded}},
    {"no free tile left for a crowded one",
     "3.3.1,5.4.1,4.5.1,5.5.1,6.4.1,6.4.2",
     "3.3.1,5.4.1,4.5.1,5.5.1,6.4.1",
     {K::NoRoom}},
};

class BoardReadTileList : public testing::TestWithParam<ReadCase> {};

TEST_P(BoardReadTileList, RestoresTheSoundEntries) {
    const ReadCase& c = GetParam();
    Loaded loaded = ReadTileList(c.saved, kTop, kOrder);
    EXPECT_EQ(WriteTileList(loaded.trees), c.restored);
    std::vector<K> kinds;
    for (const Problem& p : loaded.problems) kinds.push_back(p.kind);
    EXPECT_EQ(kinds, c.problems);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardReadTileList, testing::ValuesIn(kReads), NameOf<ReadCase>);

TEST(BoardReadTileList, ReportsWhatWasBrokenAndWhere) {
    Loaded loaded = ReadTileList("3.3.1,4.4,4.4.2,3.3.7,q.1.1", kTop, kOrder);
    // `parts` counts the pieces between separators, sound or not, so it is 5 although only three
    // trees are restored.
    EXPECT_EQ(loaded.parts, 5u);
    // Stops the test here if the count is wrong, because the lines below index into the list.
    ASSERT_EQ(loaded.problems.size(), 3u);
    EXPECT_EQ(loaded.problems[0].index, 1u);
    EXPECT_EQ(loaded.problems[0].text, "4.4");
    EXPECT_EQ(loaded.problems[0].why, "has 2 fields, not 3");
    // The position in the saved text, counted from 0. This entry stands after the crowded 3.3.7
    // but is reported before it.
    EXPECT_EQ(loaded.problems[1].index, 4u);
    EXPECT_EQ(loaded.problems[1].why, "is not three whole numbers");
    EXPECT_EQ(loaded.problems[2].kind, K::Crowded);
    EXPECT_EQ(loaded.problems[2].text, "3.3.7");
    // 3.3 comes first in kOrder but is held by the first tree, so the next free tile is 5.4.
    EXPECT_EQ(loaded.problems[2].movedTo, (Tile{5, 4}));
    EXPECT_EQ(loaded.trees, (std::vector<Entry>{{{3, 3}, 1}, {{4, 4}, 2}, {{5, 4}, 7}}));
}

// A separator after the last entry would read back as one more, unreadable entry, so a board saved
// that way would report a problem at the next start.
TEST(BoardWriteTileList, JoinsTheEntriesInChildOrderWithNoSeparatorAfterTheLast) {
    EXPECT_EQ(WriteTileList({}), "");
    EXPECT_EQ(WriteTileList({{{3, 3}, 1}}), "3.3.1");
    EXPECT_EQ(WriteTileList({{{3, 3}, 1}, {{4, 3}, 2}, {{0, 9}, 101}}), "3.3.1,4.3.2,0.9.101");
}

}  // namespace
}  // namespace grovanta::board
