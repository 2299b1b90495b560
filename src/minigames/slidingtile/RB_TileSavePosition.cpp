/*
 * Reads, checks and writes the sliding board as text in the preference store, one "col.row.value"
 * entry per tile. On the way in, Awake parses the text into loaded_ and Start turns loaded_ into
 * tile objects through GM. On the way out, CheckTileList copies the container's tiles into
 * strList, and a save joins strList into Tile and stores it beside the number of entries. The two
 * keys belong together, since the count decides how many entries a load reads.
 */
#include "minigames/slidingtile/RB_TileSavePosition.h"

#include <algorithm>
#include <charconv>

#include "minigames/slidingtile/RB_GameManager.h"
#include "minigames/slidingtile/RB_Items.h"
#include "minigames/slidingtile/RB_Tile.h"
#include "minigames/slidingtile/SlideBoardModel.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/UnreadValues.h"

namespace grovanta::slidingtile {

using namespace platform;

namespace {

bool ReadNumber(std::string_view text, int64_t& out) {
    // Nine characters at most keep the value within int32_t, so the narrowing casts in
    // ReadSavedBoard lose nothing. A minus sign still parses; the board check there refuses a
    // negative cell.
    if (text.empty() || text.size() > 9) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "col.row.value" as three decimal numbers, nothing else.
bool ReadEntry(std::string_view entry, int64_t (&parts)[3]) {
    for (int i = 0; i < 3; ++i) {
        const size_t dot = i < 2 ? entry.find('.') : entry.size();
        if (dot == std::string_view::npos || !ReadNumber(entry.substr(0, dot), parts[i])) return false;
        entry.remove_prefix(i < 2 ? dot + 1 : entry.size());
    }
    return true;
}

}  // namespace

SavedBoard ReadSavedBoard(std::string_view text, int32_t count) {
    SavedBoard board;
    if (text.empty() || count <= 0) return board;
    std::vector<std::string_view> entries;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        entries.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
        if (entries.size() > static_cast<size_t>(SlideBoardModel::kCells)) break;
    }
    if (entries.size() > static_cast<size_t>(SlideBoardModel::kCells)) {
        board.problem = "more than 16 entries; the board starts fresh";
        return board;
    }
    if (static_cast<size_t>(count) > entries.size())
        board.problem =
            std::to_string(count) + " entries counted but " + std::to_string(entries.size()) + " saved";
    // Entries past the count are dropped without a problem; a count above the number of entries
    // keeps them all and only records the mismatch.
    entries.resize(std::min(entries.size(), static_cast<size_t>(count)));
    bool taken[SlideBoardModel::kCells] = {};
    for (std::string_view entry : entries) {
        int64_t p[3];
        const char* wrong = nullptr;
        // The order of these checks matters: the parts are read before use, and the cell is known
        // to be on the board before it indexes taken. Entry "1.2.8" takes index 2 * 4 + 1 = 9.
        if (!ReadEntry(entry, p)) {
            wrong = "not three numbers";
        } else if (!SlideBoardModel::OnBoard({static_cast<int32_t>(p[0]), static_cast<int32_t>(p[1])}) ||
                   p[0] > 3 || p[1] > 3) {
            wrong = "a cell off the board";
        } else if (!SlideBoardModel::ValidAmount(p[2])) {
            wrong = "not a tile value";
        } else if (taken[p[1] * SlideBoardModel::kSize + p[0]]) {
            wrong = "a second tile on one cell";
        }
        if (wrong) {
            if (board.problem.empty()) board.problem = "entry \"" + std::string(entry) + "\" is " + wrong;
            continue;
        }
        taken[p[1] * SlideBoardModel::kSize + p[0]] = true;
        board.tiles.push_back(
            {static_cast<int32_t>(p[0]), static_cast<int32_t>(p[1]), static_cast<int32_t>(p[2])});
    }
    return board;
}

void RB_TileSavePosition::Awake() {
    if (!GM) GM = RB_GameManager::Instance();
    TileListLoad();
}

void RB_TileSavePosition::Start() {
    TileObjectLoad();
    // Upgrade mode kept from an earlier run marks the restored tiles again.
    if (GM && GM->Upgradebool) UpgradeFingerOn();
    // RB_TileBehavior::Start skips its appear tween when this flag is 1, so the flag is cleared
    // after a delay instead of at once.
    Invoke([this] { RemoveItemReset(); }, 0.3, "RemoveItemReset");
}

void RB_TileSavePosition::CheckTileList() {
    // i counts tiles, not children: a child being destroyed or without RB_TileBehavior leaves no
    // gap in strList. The list can grow here but does not shrink, so entries after the last tile
    // keep their old text; Save bounds its loop by LiveTiles for that reason.
    size_t i = 0;
    for (size_t c = 0; c < Object().ChildCount(); ++c) {
        SceneObject* child = Object().GetChild(c);
        auto* tile = child->Destroying() ? nullptr : child->GetComponent<RB_TileBehavior>();
        if (!tile) continue;
        if (i >= strList.size()) strList.resize(i + 1);
        strList[i++] = std::to_string(tile->currentCol) + "." + std::to_string(tile->currentRow) + "." +
                       std::to_string(tile->tileAmount);
    }
}

// Writes strList as it stands, so CheckTileList has to run first for the current board to be
// saved.
void RB_TileSavePosition::TileListSave() { Save(false); }

void RB_TileSavePosition::TileListSaveErased() {
    CheckTileList();
    Save(true);
}

void RB_TileSavePosition::Save(bool erased) {
    const size_t n = std::min(LiveTiles(Object()), strList.size());
    Tile.clear();
    Chcount = 0;
    for (size_t i = 0; i < n; ++i) {
        if (erased) {
            // The value follows the last dot and is compared whole, so "3.0.16" stays. From 0.0.2,
            // 1.0.8, 2.0.4 and 3.0.16 the erased save is "1.0.8,3.0.16" with a count of 2.
            const std::string_view value = std::string_view(strList[i]).substr(strList[i].rfind('.') + 1);
            if (value == "2" || value == "4") continue;
        }
        // Chcount is still 0 at the first kept entry, so no comma leads the text even when earlier
        // entries were erased.
        if (Chcount++) Tile += ",";
        Tile += strList[i];
    }
    PreferenceStore& prefs = GetEngine().Prefs();
    // The board is saved at every close and move request; an unchanged one is not written again.
    if (prefs.GetString(kListKey, "") == Tile && prefs.GetInt(kCountKey, 0) == Chcount) return;
    prefs.SetString(kListKey, Tile);
    prefs.SetInt(kCountKey, Chcount);
}

void RB_TileSavePosition::TileListLoad() {
    PreferenceStore& prefs = GetEngine().Prefs();
    loaded_.clear();
    // A board of another type is kept aside before the next save replaces it.
    if (prefs.HasKey(kListKey) && !prefs.PeekString(kListKey))
        platform::KeepUnread(prefs, kListKey, "not a saved board; the board starts empty");
    const std::string text = prefs.GetString(kListKey, "");
    // A count that cannot be read (below 0, another type) is kept aside, and
    // the board's own entries say how many tiles it had.
    Chcount = platform::ReadIntOrKeep(prefs, kCountKey, -1, 0);
    if (text.empty()) {
        Chcount = std::max(Chcount, 0);
        return;
    }
    if (Chcount < 0) {
        LogLine("RB_TileSavePosition: no readable count with the saved board; its entries are read");
        // There is one entry more than there are commas: "0.0.2,1.0.4" gives 2. The cap of 17
        // keeps the cast in range, and ReadSavedBoard refuses a longer list by its own entry
        // count.
        Chcount = static_cast<int32_t>(
            std::min<size_t>(std::count(text.begin(), text.end(), ',') + 1, kCapacity + 1));
    }
    SavedBoard board = ReadSavedBoard(text, Chcount);
    if (!board.problem.empty()) {
        LogLine("RB_TileSavePosition: the saved board " + board.problem + "; " +
                std::to_string(board.tiles.size()) + " tiles kept");
        // The next save writes the board as it stands: the text it came from is kept.
        platform::KeepUnread(prefs, kListKey, "a board with faults");
    }
    loaded_ = std::move(board.tiles);
    Chcount = static_cast<int32_t>(loaded_.size());
    // Old texts go first; then index i means the same tile in strList and loaded_, which
    // TileObjectLoad relies on. The texts are rebuilt from the numbers, so an entry saved as
    // "01.2.8" becomes "1.2.8".
    std::fill(strList.begin(), strList.end(), std::string());
    if (strList.size() < loaded_.size()) strList.resize(loaded_.size());
    for (size_t i = 0; i < loaded_.size(); ++i)
        strList[i] = std::to_string(loaded_[i].col) + "." + std::to_string(loaded_[i].row) + "." +
                     std::to_string(loaded_[i].amount);
}

void RB_TileSavePosition::TileObjectLoad() {
    if (loaded_.empty() || !GM) return;
    RB_TotalItemCount* items = RB_TotalItemCount::instance;
    const bool erasing = items && items->RemoveItemint() == 1;
    for (size_t i = 0; i < loaded_.size(); ++i) {
        const SavedTile& t = loaded_[i];
        if (erasing && (t.amount == 2 || t.amount == 4)) {
            strList[i].clear();
            continue;
        }
        GM->LoadCreateNewTile(t.col, t.row, t.amount);
    }
}

void RB_TileSavePosition::GameOverTile() {
    // Empties the remembered board and its two stored keys; strList keeps its length, and the tile
    // objects in the container are left alone.
    Tile.clear();
    for (std::string& s : strList) s.clear();
    loaded_.clear();
    PreferenceStore& prefs = GetEngine().Prefs();
    prefs.SetString(kListKey, "");
    prefs.SetInt(kCountKey, 0);
}

void RB_TileSavePosition::RemoveItemReset() {
    if (RB_TotalItemCount* items = RB_TotalItemCount::instance) items->SetRemoveItemint(0);
}

void RB_TileSavePosition::Fingers(bool on) {
    for (size_t c = 0; c < Object().ChildCount(); ++c)
        if (auto* models = Object().GetChild(c)->GetComponent<RB_TileModels>(); models && models->fingerroot)
            models->fingerroot->SetActive(on);
}

GROVANTA_REGISTER(RB_TileSavePosition) {
    r.Field("strList", &RB_TileSavePosition::strList);
    r.Field("Tile", &RB_TileSavePosition::Tile);
    r.Field("Chcount", &RB_TileSavePosition::Chcount);
    r.Field("GM", &RB_TileSavePosition::GM);
    r.Op("CheckTileList", &RB_TileSavePosition::CheckTileList);
    r.Op("TileListSave", &RB_TileSavePosition::TileListSave);
    r.Op("TileListLoad", &RB_TileSavePosition::TileListLoad);
    r.Op("TileObjectLoad", &RB_TileSavePosition::TileObjectLoad);
    r.Op("GameOverTile", &RB_TileSavePosition::GameOverTile);
    r.Op("RemoveItemReset", &RB_TileSavePosition::RemoveItemReset);
    r.Op("UpgradeFingerOn", &RB_TileSavePosition::UpgradeFingerOn);
    r.Op("UpgradeFingerOff", &RB_TileSavePosition::UpgradeFingerOff);
}

}  // namespace grovanta::slidingtile
