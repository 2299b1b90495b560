// libFuzzer target for the sliding-tile board's saved list ("RB_TileList"
// with its count "RB_ObjChildCount"): the first byte is the count (-8 to
// 23), the rest the list. What is kept lies on the 4 x 4 board, one tile a
// cell, each a power of two up to 8192, at most `count` of them; anything
// dropped is said.
#include <set>

#include "fuzz/FuzzSupport.h"
#include "minigames/slidingtile/RB_TileSavePosition.h"

using namespace grovanta::slidingtile;
using grovanta::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int32_t count = static_cast<int32_t>(data[0] % 32) - 8;
    const std::string_view text = grovanta::fuzz::Text(data + 1, size - 1);
    const SavedBoard board = ReadSavedBoard(text, count);
    Require(board.tiles.size() <= 16 && board.tiles.size() <= static_cast<size_t>(std::max(count, 0)),
            "at most count tiles, at most 16");
    std::set<int32_t> cells;
    for (const SavedTile& t : board.tiles) {
        Require(t.col >= 0 && t.col < 4 && t.row >= 0 && t.row < 4, "a kept tile lies on the board");
        Require(cells.insert(t.row * 4 + t.col).second, "one tile a cell");
        Require(t.amount >= 2 && t.amount <= 8192 && (t.amount & (t.amount - 1)) == 0, "a tile value");
    }
    return 0;
}
