#include "minigames/slidingtile/SlidingTileDef.h"

#include "platform/DataFile.h"

namespace grovanta::slidingtile {

SlidingTileDef ReadSlidingTileDef(const platform::DataFile& file) {
    SlidingTileDef def = DefaultSlidingTileDef();
    const toml::table& items = file.Table();
    // At most the 16 cells: more uses than tiles the board can hold would never run out.
    if (items.contains("itemsPerGame")) def.itemsPerGame = file.Int(items, "itemsPerGame", 1, 16);
    return def;
}

SlidingTileDef LoadSlidingTileDef() {
    return ReadSlidingTileDef(platform::DataFile::LoadScene("slidingtile.toml"));
}

}  // namespace grovanta::slidingtile
