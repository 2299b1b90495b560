#pragma once

#include <array>
#include <cstdint>

namespace grovanta::slidingtile {

// The directions a move can take, with the values the board stores and compares.
enum class MoveDir : int32_t { NONE = 0, LEFT = 1, RIGHT = 2, UP = 3, DOWN = 4 };

const char* MoveDirName(MoveDir dir);

struct Cell {
    int32_t col = 0;
    int32_t row = 0;

    bool operator==(const Cell&) const = default;
};

// The rules of the 4 × 4 board on plain numbers, no scene: which tile slides
// where, which two merge, where a new tile may go and whether any move is
// left. The board controller keeps the tile objects and animates what this
// answers. Col runs 0..3 left to right, row 0..3 bottom to top: LEFT moves
// toward col 0, RIGHT toward col 3, DOWN toward row 0, UP toward row 3.
class SlideBoardModel {
  public:
    static constexpr int32_t kSize = 4;
    static constexpr int32_t kCells = kSize * kSize;
    static constexpr int32_t kWinAmount = 8192;

    // What one visited tile did in a move: every tile on the board is
    // visited, moved or not. `removedID` is the tile it merged with (the one
    // that stood still and goes), or -1.
    struct Step {
        int32_t tileID = -1;
        Cell from;
        Cell to;
        int32_t removedID = -1;
    };
    struct MoveResult {
        std::array<Step, kCells> steps{};
        int32_t count = 0;       // steps used
        int32_t totalMoved = 0;  // tiles whose cell changed
        int32_t merges = 0;
    };

    SlideBoardModel() { Clear(); }

    void Clear();
    static bool OnBoard(Cell c) { return c.col >= 0 && c.col < kSize && c.row >= 0 && c.row < kSize; }
    // False on a cell off the board or already taken.
    bool Place(int32_t tileID, Cell c, int32_t amount);
    // The tile ID in a cell, -1 when empty (or off the board).
    int32_t IdAt(Cell c) const { return OnBoard(c) ? cells_[Index(c)].id : -1; }
    int32_t AmountAt(Cell c) const { return OnBoard(c) ? cells_[Index(c)].amount : 0; }
    bool MergedAt(Cell c) const { return OnBoard(c) && cells_[Index(c)].merged; }
    // The tile in that cell doubles (a merge or the upgrade item) and counts as merged for this move.
    void Upgrade(Cell c);
    // Takes a tile off the board (the eraser); false when the cell is empty.
    bool Remove(Cell c);
    int32_t TileCount() const { return tiles_; }
    int32_t EmptyCount() const { return kCells - tiles_; }
    // The n-th empty cell, row 0 → 3 and col 0 → 3 within a row; n < EmptyCount().
    Cell EmptyCell(int32_t n) const;

    // Every tile slides as far as it can toward `dir`; a tile merges with the
    // first tile it meets when that one has the same value and took no part
    // in a merge this move. Tiles nearest the side moved to go first, so
    // 2 2 2 2 gives 4 4 and 4 4 8 8 gives 8 16.
    MoveResult Move(MoveDir dir);
    // The end of a move: no tile counts as merged any more.
    void ClearMerged();

    // A new tile's value from a draw v in [0, 1]: 8 below 0.01, 4 below 0.02, else 2.
    static int32_t SpawnAmount(float v);
    // Whether `amount` may stand on the board: a power of two from 2 to 8192.
    static bool ValidAmount(int64_t amount);

    int64_t Score() const;
    int32_t HighestAmount() const;
    // Whether some move would change the board; false means the game is stuck.
    bool AnyMoveChanges() const;

  private:
    struct Slot {
        int32_t id = -1;
        int32_t amount = 0;
        bool merged = false;
    };
    static int32_t Index(Cell c) { return c.row * kSize + c.col; }

    std::array<Slot, kCells> cells_{};
    int32_t tiles_ = 0;
};

}  // namespace grovanta::slidingtile
