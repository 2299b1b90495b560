// libFuzzer target for the forest board's saved tile list ("TileList"): any
// text reads without a crash; what it keeps is on the board, one tree a tile,
// every dropped or moved entry is reported, and what it keeps writes and
// reads back the same.
#include <set>

#include "forest/BoardModel.h"
#include "fuzz/FuzzSupport.h"

using namespace grovanta::board;
using grovanta::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<Tile> order = [] {
        std::vector<Tile> tiles;
        for (int32_t y = 0; y < kSide; ++y)
            for (int32_t x = 0; x < kSide; ++x) tiles.push_back({x, y});
        return tiles;
    }();
    const std::string text(grovanta::fuzz::Text(data, size));
    const Loaded loaded = ReadTileList(text, 60, order);
    std::set<size_t> tiles;
    for (const Entry& e : loaded.trees) {
        Require(OnBoard(e.tile), "a kept tree stands on the board");
        Require(tiles.insert(IndexOf(e.tile)).second, "one tree a tile");
    }
    Require(loaded.trees.size() <= loaded.parts, "no more trees than entries");
    size_t dropped = 0;
    for (const Problem& p : loaded.problems)
        if (p.kind != Problem::Kind::Crowded) ++dropped;
    Require(loaded.trees.size() + dropped == loaded.parts || loaded.parts == 0,
            "every entry kept or reported");
    // The game reads no empty list (it starts with the starter tree), so only
    // a list with trees is read again.
    if (!loaded.trees.empty()) {
        const Loaded again = ReadTileList(WriteTileList(loaded.trees), 60, order);
        Require(again.problems.empty() && again.trees == loaded.trees, "what is kept reads back the same");
    }
    std::string why;
    (void)ParseEntry(text, 60, why);
    return 0;
}
