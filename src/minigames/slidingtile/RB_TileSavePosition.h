#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace grovanta::slidingtile {

class RB_GameManager;

// One tile of the saved board.
struct SavedTile {
    int32_t col = 0;
    int32_t row = 0;
    int32_t amount = 0;
    bool operator==(const SavedTile&) const = default;
};

// The saved board read back: the tiles that may stand, and what was wrong.
struct SavedBoard {
    std::vector<SavedTile> tiles;
    std::string problem;  // empty when every entry was good
};

// Reads the saved board "col.row.value,…": only its first `count` entries
// (RB_ObjChildCount). An entry that is not three numbers, lies off the board,
// takes a cell already taken or holds no power of two up to 8192 is left
// out; more than 16 entries cannot be a board, and nothing is kept.
SavedBoard ReadSavedBoard(std::string_view text, int32_t count);

// The board store on the tile container: the saved board "RB_TileList" and
// "RB_ObjChildCount", written from the container's children in child order.
class RB_TileSavePosition : public platform::Component {
  public:
    GROVANTA_COMPONENT(RB_TileSavePosition)
    static constexpr const char* kListKey = "RB_TileList";
    static constexpr const char* kCountKey = "RB_ObjChildCount";
    static constexpr int32_t kCapacity = 16;

    std::vector<std::string> strList = std::vector<std::string>(kCapacity);
    std::string Tile;
    RB_GameManager* GM = nullptr;
    int32_t Chcount = 0;

    void Awake() override;
    void Start() override;
    void CheckTileList();
    void TileListSave();
    // The board as the eraser leaves it, every 2 and 4 gone, saved before the
    // tiles themselves are cleared: the erase and its payment are one action.
    void TileListSaveErased();
    void TileListLoad();
    void TileObjectLoad();
    void GameOverTile();
    void RemoveItemReset();
    void UpgradeFingerOn() { Fingers(true); }
    void UpgradeFingerOff() { Fingers(false); }

  private:
    void Fingers(bool on);
    void Save(bool erased);
    std::vector<SavedTile> loaded_;
};

}  // namespace grovanta::slidingtile
