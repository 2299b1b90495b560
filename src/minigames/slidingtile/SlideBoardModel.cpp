/*
 * Plays the board on an array of sixteen slots holding a tile ID, an amount and a merged mark.
 * Place, Remove, Move and Clear keep the tile count in step with the filled slots, and
 * AnyMoveChanges relies on that count. Move leaves its merged marks standing, so ClearMerged has
 * to run before the next Move, or those tiles refuse to merge again.
 */
#include "minigames/slidingtile/SlideBoardModel.h"

namespace grovanta::slidingtile {

const char* MoveDirName(MoveDir dir) {
    switch (dir) {
        case MoveDir::LEFT:
            return "Left";
        case MoveDir::RIGHT:
            return "Right";
        case MoveDir::UP:
            return "Up";
        case MoveDir::DOWN:
            return "Down";
        case MoveDir::NONE:
            break;
    }
    return "None";
}

void SlideBoardModel::Clear() {
    cells_.fill(Slot{});
    tiles_ = 0;
}

// A negative ID is how a slot reads as empty, so `tileID` has to be zero or more.
bool SlideBoardModel::Place(int32_t tileID, Cell c, int32_t amount) {
    if (!OnBoard(c) || cells_[Index(c)].id >= 0) return false;
    cells_[Index(c)] = Slot{tileID, amount, false};
    ++tiles_;
    return true;
}

void SlideBoardModel::Upgrade(Cell c) {
    if (!OnBoard(c) || cells_[Index(c)].id < 0) return;
    Slot& s = cells_[Index(c)];
    s.amount *= 2;
    s.merged = true;
}

bool SlideBoardModel::Remove(Cell c) {
    if (!OnBoard(c) || cells_[Index(c)].id < 0) return false;
    cells_[Index(c)] = Slot{};
    --tiles_;
    return true;
}

// `n` counts down on empty cells only, because the ID test comes first. With cells 0 and 2 taken,
// n = 1 passes over cell 1 and answers cell 3, {3, 0}. An `n` out of range gives {-1, -1}.
Cell SlideBoardModel::EmptyCell(int32_t n) const {
    for (int32_t i = 0; i < kCells; ++i)
        if (cells_[i].id < 0 && n-- == 0) return Cell{i % kSize, i / kSize};
    return Cell{-1, -1};
}

SlideBoardModel::MoveResult SlideBoardModel::Move(MoveDir dir) {
    MoveResult result;
    if (dir == MoveDir::NONE) return result;
    // The slide direction as a step in cells, and the visiting order: the
    // outer loop runs across the lines, the inner one from the side moved to.
    const int32_t dc = dir == MoveDir::LEFT ? -1 : dir == MoveDir::RIGHT ? 1 : 0;
    const int32_t dr = dir == MoveDir::DOWN ? -1 : dir == MoveDir::UP ? 1 : 0;
    const bool horizontal = dc != 0;
    const bool fromHigh = dc > 0 || dr > 0;
    for (int32_t outer = 0; outer < kSize; ++outer) {
        for (int32_t k = 0; k < kSize; ++k) {
            // Going RIGHT or UP visits 3, 2, 1, 0, so the tiles ahead have settled before the ones
            // behind look for room.
            const int32_t inner = fromHigh ? kSize - 1 - k : k;
            const Cell from = horizontal ? Cell{inner, outer} : Cell{outer, inner};
            Slot tile = cells_[Index(from)];
            if (tile.id < 0) continue;
            // The nearest tile beyond, skipping empty cells.
            Cell dest = from;
            int32_t removed = -1;
            for (Cell next{from.col + dc, from.row + dr}; OnBoard(next);
                 next = {next.col + dc, next.row + dr}) {
                const Slot& other = cells_[Index(next)];
                if (other.id < 0) {
                    dest = next;
                    continue;
                }
                // The moving tile keeps its ID and takes the doubled amount; the standing one is
                // overwritten. For 2 2 4 moving LEFT, the second 2 makes a marked 4 in col 0, and
                // the last 4 stops beside it in col 1.
                if (other.amount == tile.amount && !other.merged) {
                    removed = other.id;
                    dest = next;
                    tile.amount *= 2;
                    tile.merged = true;
                }
                break;
            }
            // Emptied before `dest` is written: a tile that stays put has `dest` equal to `from`
            // and would otherwise be wiped.
            cells_[Index(from)] = Slot{};
            if (removed >= 0) {
                --tiles_;
                ++result.merges;
            }
            cells_[Index(dest)] = tile;
            if (!(dest == from)) ++result.totalMoved;
            result.steps[result.count++] = Step{tile.id, from, dest, removed};
        }
    }
    return result;
}

void SlideBoardModel::ClearMerged() {
    for (Slot& s : cells_) s.merged = false;
}

int32_t SlideBoardModel::SpawnAmount(float v) {
    if (v < 0.01f) return 8;
    if (v < 0.02f) return 4;
    return 2;
}

bool SlideBoardModel::ValidAmount(int64_t amount) {
    // A power of two shares no bit with the number below it: 8 & 7 is 0, 6 & 5 is 4. Zero would
    // pass that test too, so the lower bound is needed.
    return amount >= 2 && amount <= kWinAmount && (amount & (amount - 1)) == 0;
}

int64_t SlideBoardModel::Score() const {
    int64_t sum = 0;
    for (const Slot& s : cells_)
        if (s.id >= 0) sum += s.amount;
    return sum;
}

int32_t SlideBoardModel::HighestAmount() const {
    int32_t best = 0;
    for (const Slot& s : cells_)
        if (s.id >= 0 && s.amount > best) best = s.amount;
    return best;
}

bool SlideBoardModel::AnyMoveChanges() const {
    // With a free cell the answer is yes without looking further. Past this line every slot is
    // filled, so amounts can be compared without checking IDs.
    if (tiles_ < kCells) return true;
    for (int32_t row = 0; row < kSize; ++row)
        for (int32_t col = 0; col < kSize; ++col) {
            const int32_t a = cells_[Index({col, row})].amount;
            // Looking only right and up still meets each neighbouring pair once.
            if (col + 1 < kSize && cells_[Index({col + 1, row})].amount == a) return true;
            if (row + 1 < kSize && cells_[Index({col, row + 1})].amount == a) return true;
        }
    return false;
}

}  // namespace grovanta::slidingtile
