#pragma once

#include <cstdint>

namespace grovanta::platform {
class DataFile;
}

namespace grovanta::slidingtile {

// The sliding-tile board's values, with their defaults, as Box2D's
// b2DefaultWorldDef: the price of an item, which the rules set, and how many
// items a game allows, which they leave to data/scene/slidingtile.toml. The
// rule and the board's screen both read them from here.
struct SlidingTileDef {
    // Diamonds an item use costs (the eraser or the upgrade), as the purchase panel shows it.
    int32_t itemPrice = 5;
    // Item uses a game allows: RB_TotalItemCount's Maxcount.
    int32_t itemsPerGame = 3;
};

inline SlidingTileDef DefaultSlidingTileDef() { return SlidingTileDef{}; }

// The definition as `file` gives it: a key it leaves out keeps its default,
// one out of its range throws platform::DataFileError with the file and line.
SlidingTileDef ReadSlidingTileDef(const platform::DataFile& file);
// The same from data/scene/slidingtile.toml, read once per scene build.
SlidingTileDef LoadSlidingTileDef();

}  // namespace grovanta::slidingtile
