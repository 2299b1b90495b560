// The sliding-tile rules on plain boards, no scene: each case is a board
// before, one move, and the board after, written row 3 (the top) first,
// "." for an empty cell.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "minigames/slidingtile/SlideBoardModel.h"
#include "support/CaseName.h"

namespace grovanta::slidingtile {
namespace {

// Reads sixteen cells in the order they are written, so column 0 of row 3 comes first. Ids count
// up from 1 over the filled cells alone: "2 . 4 ." gives the 2 id 1 and the 4 id 2. A text with
// too few cells makes std::stoi throw.
SlideBoardModel BoardOf(const std::string& text) {
    SlideBoardModel board;
    std::istringstream in(text);
    int32_t id = 1;
    for (int32_t row = 3; row >= 0; --row)
        for (int32_t col = 0; col < 4; ++col) {
            std::string cell;
            in >> cell;
            // The slash stands before the first cell of the next row, so one more read fetches
            // that cell.
            if (cell == "/") in >> cell;
            if (cell != ".") board.Place(id++, {col, row}, std::stoi(cell));
        }
    return board;
}

// The inverse of BoardOf, down to the spaces, so a whole board can be compared as one string. An
// amount of 0 means an empty cell.
std::string TextOf(const SlideBoardModel& board) {
    std::string out;
    for (int32_t row = 3; row >= 0; --row) {
        if (row != 3) out += " / ";
        for (int32_t col = 0; col < 4; ++col) {
            if (col) out += " ";
            const int32_t a = board.AmountAt({col, row});
            out += a ? std::to_string(a) : ".";
        }
    }
    return out;
}

// The moved field counts tiles that change their cell, not the cells they travel: "4 . 4 8" to the
// left is 2, though both tiles go two cells. A tile that slides into a merge counts in both moved
// and merges.
struct MoveCase {
    const char* name;
    const char* before;
    MoveDir dir;
    const char* after;
    int32_t moved;
    int32_t merges;
};
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class SlideMove : public testing::TestWithParam<MoveCase> {};

TEST_P(SlideMove, SlidesAndMergesOncePerTile) {
    const MoveCase& c = GetParam();
    SlideBoardModel board = BoardOf(c.before);
    SlideBoardModel::MoveResult r = board.Move(c.dir);
    EXPECT_EQ(TextOf(board), c.after);
    EXPECT_EQ(r.totalMoved, c.moved);
    EXPECT_EQ(r.merges, c.merges);
    // A tile that stays put is visited as well, while NONE visits none. The count comes from a
    // fresh board because the moved one has already lost its merged tiles.
    EXPECT_EQ(r.count, c.dir == MoveDir::NONE ? 0 : BoardOf(c.before).TileCount())
        << "every tile is visited once";
}

// Pairs form from the wall the tiles slide to, so "2 2 2 ." to the left gives "4 2", not "2 4". A
// merged tile does not merge again in the same move: "2 2 4 ." gives "4 4", not 8.
const MoveCase kMoves[] = {
    {"four twos left", "2 2 2 2 / . . . . / . . . . / . . . .", MoveDir::LEFT,
     "4 4 . . / . . . . / . . . . / . . . .", 3, 2},
    {"four twos right", "2 2 2 2 / . . . . / . . . . / . . . .", MoveDir::RIGHT,
     ". . 4 4 / . . . . / . . . . / . . . .", 3, 2},
    {"three twos left", "2 2 2 . / . . . . / . . . . / . . . .", MoveDir::LEFT,
     "4 2 . . / . . . . / . . . . / . . . .", 2, 1},
    {"two two four left", "2 2 4 . / . . . . / . . . . / . . . .", MoveDir::LEFT,
     "4 4 . . / . . . . / . . . . / . . . .", 2, 1},
    {"four four eight eight left", "4 4 8 8 / . . . . / . . . . / . . . .", MoveDir::LEFT,
     "8 16 . . / . . . . / . . . . / . . . .", 3, 2},
    {"gap between fours left", "4 . 4 8 / . . . . / . . . . / . . . .", MoveDir::LEFT,
     "8 8 . . / . . . . / . . . . / . . . .", 2, 1},
    {"column up", ". . . . / 2 . . . / 2 . . . / 4 . . .", MoveDir::UP,
     "4 . . . / 4 . . . / . . . . / . . . .", 3, 1},
    {"column down", "2 . . . / 2 . . . / 2 . . . / 2 . . .", MoveDir::DOWN,
     ". . . . / . . . . / 4 . . . / 4 . . .", 3, 2},
    {"blocked row stays", "2 4 8 16 / . . . . / . . . . / . . . .", MoveDir::LEFT,
     "2 4 8 16 / . . . . / . . . . / . . . .", 0, 0},
    {"nothing moves down", ". . . . / . . . . / . . . . / 2 4 2 4", MoveDir::DOWN,
     ". . . . / . . . . / . . . . / 2 4 2 4", 0, 0},
    {"two 4096 make the winning tile", "4096 4096 . . / . . . . / . . . . / . . . .", MoveDir::LEFT,
     "8192 . . . / . . . . / . . . . / . . . .", 1, 1},
    {"none moves nothing", "2 2 . . / . . . . / . . . . / . . . .", MoveDir::NONE,
     "2 2 . . / . . . . / . . . . / . . . .", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, SlideMove, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<MoveCase>& info) {
                             // These names hold spaces, which gtest does not allow in a
                             // parameter's name.
                             return CaseName(info.param.name);
                         });

TEST(SlideBoardModel, MergedTileKeepsTheMovingTilesID) {
    SlideBoardModel board = BoardOf("2 2 . . / . . . . / . . . . / . . . .");
    // Both ids are read before the move, since the merge leaves one of them on the board.
    const int32_t still = board.IdAt({0, 3}), mover = board.IdAt({1, 3});
    SlideBoardModel::MoveResult r = board.Move(MoveDir::LEFT);
    EXPECT_EQ(board.IdAt({0, 3}), mover);
    ASSERT_EQ(r.count, 2);
    // The steps run from the wall outward: the tile at the wall comes first, then the one that
    // slides into it.
    EXPECT_EQ(r.steps[1].tileID, mover);
    EXPECT_EQ(r.steps[1].removedID, still);
}

// The first board is full with no equal neighbours. The others leave a move by an equal pair in
// the corner, by one empty cell, and by an equal pair one row up.
TEST(SlideBoardModel, StuckOnlyWhenNoMoveChangesTheBoard) {
    EXPECT_FALSE(BoardOf("2 4 2 4 / 4 2 4 2 / 2 4 2 4 / 4 2 4 2").AnyMoveChanges());
    EXPECT_TRUE(BoardOf("2 4 2 4 / 4 2 4 2 / 2 4 2 4 / 4 2 4 4").AnyMoveChanges());
    EXPECT_TRUE(BoardOf("2 4 2 4 / 4 2 4 2 / 2 4 2 4 / 4 2 4 .").AnyMoveChanges());
    EXPECT_TRUE(BoardOf("2 4 2 4 / 4 2 4 2 / 2 4 2 2 / 4 2 4 8").AnyMoveChanges());
}

// The draw decides the tile: below 0.01 an 8, below 0.02 a 4, otherwise a 2. Each boundary belongs
// to the smaller tile.
TEST(SlideBoardModel, SpawnValuesAndCells) {
    EXPECT_EQ(SlideBoardModel::SpawnAmount(0.0f), 8);
    EXPECT_EQ(SlideBoardModel::SpawnAmount(0.0099f), 8);
    EXPECT_EQ(SlideBoardModel::SpawnAmount(0.01f), 4);
    EXPECT_EQ(SlideBoardModel::SpawnAmount(0.0199f), 4);
    EXPECT_EQ(SlideBoardModel::SpawnAmount(0.02f), 2);
    EXPECT_EQ(SlideBoardModel::SpawnAmount(1.0f), 2);
    SlideBoardModel board = BoardOf("2 . 2 . / . . . . / . . . . / 2 2 2 2");
    ASSERT_EQ(board.EmptyCount(), 10);
    // Empty cells are numbered from the bottom row up, left to right. Rows 1 and 2 take 0 to 7, so
    // the two gaps in the top row are 8 and 9.
    EXPECT_EQ(board.EmptyCell(0), (Cell{0, 1}));
    EXPECT_EQ(board.EmptyCell(9), (Cell{3, 3}));
    EXPECT_EQ(board.EmptyCell(8), (Cell{1, 3}));
}

TEST(SlideBoardModel, TileValuesArePowersOfTwoUpTo8192) {
    for (int64_t good : {2, 4, 8, 1024, 8192}) EXPECT_TRUE(SlideBoardModel::ValidAmount(good)) << good;
    // 1 and 16384 are powers of two just outside the range, and 0 would pass the usual n & (n - 1)
    // test.
    for (int64_t bad : {0, 1, 3, 6, 16384, -2}) EXPECT_FALSE(SlideBoardModel::ValidAmount(bad)) << bad;
}

}  // namespace
}  // namespace grovanta::slidingtile
