#include "forest/TileSavePosition.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>

#include "core/DataController.h"
#include "forest/DragAndDrop.h"
#include "forest/ForLoopCtrl.h"
#include "forest/TileDestroy.h"
#include "forest/TileMapCtrl.h"
#include "forest/TreeInfo.h"
#include "platform/Iso.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace grovanta {

using platform::IsoObject;
using platform::Routine;
using platform::SceneObject;

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

// Whole decimal numbers only: no spaces, no signs but a leading minus, no fractions.
bool ReadInt(const std::string& text, int32_t& out) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

std::string EntryText(int32_t x, int32_t y, int32_t number) {
    return std::to_string(x) + "." + std::to_string(y) + "." + std::to_string(number);
}

// The whole tile an iso object stands on.
std::pair<int32_t, int32_t> TileOf(const IsoObject& iso) {
    return {static_cast<int32_t>(std::lround(iso.isoX)), static_cast<int32_t>(std::lround(iso.isoY))};
}

int32_t MaxLevel() {
    DataController* data = DataController::Instance();
    // Without the store's setting every ordinary number is allowed.
    return data && data->TreeMaxLevelcount > 0 ? data->TreeMaxLevelcount : TreeInfo::kLastOrdinaryNumber;
}

ForLoopCtrl* LoopOf(const SceneObject& board) {
    if (auto* loop = board.GetComponent<ForLoopCtrl>()) return loop;
    DataController* data = DataController::Instance();
    return data ? data->forLoopCtrl : nullptr;
}

}  // namespace

std::optional<TileSavePosition::Entry> TileSavePosition::ParseEntry(const std::string& text, int32_t maxLevel,
                                                                    std::string& reason) {
    std::vector<std::string> parts = Split(text, '.');
    if (parts.size() != 3) {
        reason = "has " + std::to_string(parts.size()) + " fields, not 3";
        return std::nullopt;
    }
    Entry e;
    if (!ReadInt(parts[0], e.x) || !ReadInt(parts[1], e.y) || !ReadInt(parts[2], e.number)) {
        reason = "is not three whole numbers";
        return std::nullopt;
    }
    if (!TileMapCtrl::OnBoard(e.x, e.y)) {
        reason = "lies off the board";
        return std::nullopt;
    }
    bool ordinary = e.number >= 1 && e.number <= maxLevel;
    if (!ordinary && e.number <= TreeInfo::kLastOrdinaryNumber) {
        reason = "has no tree number " + std::to_string(e.number);
        return std::nullopt;
    }
    return e;
}

std::vector<TreeInfo*> TileSavePosition::Trees() const {
    std::vector<TreeInfo*> trees;
    trees.reserve(Object().ChildCount());
    for (size_t k = 0; k < Object().ChildCount(); ++k)
        if (auto* tree = Object().GetChild(k)->GetComponent<TreeInfo>()) trees.push_back(tree);
    return trees;
}

void TileSavePosition::Awake() {
    platform::PreferenceStore& prefs = GetEngine().Prefs();
    const std::string saved = prefs.GetString(kTileListKey, "");
    const int32_t savedCount = prefs.GetInt(kCountKey, 1);
    restored_.clear();
    restoring_ = !saved.empty();
    if (restoring_) {
        // Every sound entry comes back; a broken one is logged and left out,
        // and the first save writes the board without it.
        const int32_t maxLevel = MaxLevel();
        std::vector<std::string> parts = Split(saved, ',');
        std::set<std::pair<int32_t, int32_t>> taken;
        std::vector<Entry> crowded;
        for (size_t k = 0; k < parts.size(); ++k) {
            std::string reason;
            auto entry = ParseEntry(parts[k], maxLevel, reason);
            if (!entry) {
                platform::LogLine("TileSavePosition: skipped \"TileList\" entry " + std::to_string(k) +
                                  " \"" + parts[k] + "\": it " + reason);
                continue;
            }
            if (!taken.insert({entry->x, entry->y}).second) {
                crowded.push_back(*entry);
                continue;
            }
            restored_.push_back(*entry);
        }
        // Two trees saved on one tile: the later one moves to the first free
        // tile in tile-map order, so no tree that was read is lost.
        for (Entry entry : crowded) {
            bool placed = false;
            if (tileMapCtrl && tileMapCtrl->InTileMap) {
                for (size_t k = 0; k < tileMapCtrl->InTileMap->ChildCount() && !placed; ++k) {
                    auto* iso = tileMapCtrl->InTileMap->GetChild(k)->GetComponent<IsoObject>();
                    if (!iso) continue;
                    std::pair<int32_t, int32_t> at = TileOf(*iso);
                    if (taken.insert(at).second) {
                        platform::LogLine("TileSavePosition: \"TileList\" entry " +
                                          EntryText(entry.x, entry.y, entry.number) +
                                          " shares its tile with an earlier tree; moved to " +
                                          std::to_string(at.first) + "." + std::to_string(at.second));
                        entry.x = at.first;
                        entry.y = at.second;
                        restored_.push_back(entry);
                        placed = true;
                    }
                }
            }
            if (!placed)
                platform::LogLine("TileSavePosition: skipped \"TileList\" entry " +
                                  EntryText(entry.x, entry.y, entry.number) +
                                  ": no free tile is left for it");
        }
        if (static_cast<size_t>(savedCount) != parts.size())
            platform::LogLine("TileSavePosition: \"ObjChildCount\" is " + std::to_string(savedCount) +
                              " but \"TileList\" has " + std::to_string(parts.size()) +
                              " entries; restoring the " + std::to_string(restored_.size()) + " sound ones");
    } else if (savedCount != 1 && prefs.HasKey(kCountKey)) {
        platform::LogLine("TileSavePosition: \"ObjChildCount\" is " + std::to_string(savedCount) +
                          " but \"TileList\" is empty; starting with the single starter tree");
    }

    // At least the starter tree: a board whose every entry was broken starts like a fresh one.
    Chcount = restored_.empty() ? 1 : static_cast<int32_t>(restored_.size());
    if (TreeTemplateObj)
        for (int32_t k = 0; k < Chcount; ++k) GetEngine().Instantiate(TreeTemplateObj, &Object());
    if (restored_.empty()) restoring_ = false;
    TileListLoad();
}

void TileSavePosition::TileListLoad() {
    Chcount = GetEngine().Prefs().GetInt(kCountKey, 0);
    if (!restoring_) {
        CheckTileList();
        return;
    }
    strList.clear();
    for (const Entry& e : restored_) strList.push_back(EntryText(e.x, e.y, e.number));
    Chcount = static_cast<int32_t>(strList.size());
}

void TileSavePosition::Start() { TileObjectLoad(); }

void TileSavePosition::TileObjectLoad() {
    if (restoring_) {
        std::vector<TreeInfo*> trees = Trees();
        for (size_t k = 0; k < restored_.size() && k < trees.size(); ++k) {
            TreeInfo* tree = trees[k];
            if (IsoObject* iso = tree->Iso()) iso->SetIsoPosition(restored_[k].x, restored_[k].y);
            // The tree's picture comes from its restored number.
            tree->SetTreeNum(restored_[k].number);
        }
        restoring_ = false;
    }
    if (ForLoopCtrl* loop = LoopOf(Object())) loop->FindTreeLevelLoad();
}

void TileSavePosition::CheckTileList() {
    const std::string* saved = GetEngine().Prefs().PeekString(kTileListKey);
    if (!saved || saved->empty()) {
        strList = {kFreshEntry};
        Tile = kFreshEntry;
        return;
    }
    ForLoopCtrl* loop = LoopOf(Object());
    strList.clear();
    strList.reserve(Object().ChildCount());
    for (size_t k = 0; k < Object().ChildCount(); ++k) {
        SceneObject* child = Object().GetChild(k);
        auto* tree = child->GetComponent<TreeInfo>();
        auto* iso = child->GetComponent<IsoObject>();
        if (!tree || !iso) continue;
        auto [x, y] = TileOf(*iso);
        // A tree sliding during an auto-merge step is recorded on the tile it left.
        if (loop) loop->StepOrigin(child, x, y);
        strList.push_back(EntryText(x, y, tree->TreeNum));
    }
}

void TileSavePosition::SaveBoard() {
    CheckTileList();
    TileListSave();
}

void TileSavePosition::TileListSave() {
    size_t count = std::min(strList.size(), Object().ChildCount());
    std::string text;
    text.reserve(count * 8);
    for (size_t k = 0; k < count; ++k) {
        if (k) text += ',';
        text += strList[k];
    }
    Tile = text;
    Chcount = static_cast<int32_t>(count);
    platform::PreferenceStore& prefs = GetEngine().Prefs();
    prefs.SetString(kTileListKey, text);
    prefs.SetInt(kCountKey, Chcount);
}

SceneObject* TileSavePosition::TakeFreeTile(bool& found, int32_t& x, int32_t& y) {
    found = false;
    if (!tileMapCtrl || tileMapCtrl->TileMapPlaceList.empty()) return nullptr;
    const auto& free = tileMapCtrl->TileMapPlaceList;
    // An index past the end would plant nothing; the last free tile is the nearest sound choice.
    size_t index = std::min(static_cast<size_t>(std::max(newTileCount, 0)), free.size() - 1);
    SceneObject* tile = free[index];
    auto* iso = tile->GetComponent<IsoObject>();
    if (!iso) return nullptr;
    std::tie(x, y) = TileOf(*iso);
    found = true;
    return tile;
}

DragAndDrop* TileSavePosition::Drag() const { return dragAndDrop ? dragAndDrop : DragAndDrop::Instance(); }

bool TileSavePosition::SpawnRefused() const {
    DragAndDrop* drag = Drag();
    if (drag && drag->ButtonCheckbool) return true;
    return !tileMapCtrl || tileMapCtrl->TileMapPlaceList.empty();
}

void TileSavePosition::Spawn(SceneObject* tree, int32_t number, std::optional<TreeType> type, bool setUpNow) {
    bool found = false;
    int32_t x = 0, y = 0;
    TakeFreeTile(found, x, y);
    auto* info = tree ? tree->GetComponent<TreeInfo>() : nullptr;
    if (!found || !info) return;
    tree->SetParent(&Object());
    info->TreeNum = number;
    if (type) info->treeType = *type;
    info->dropbool = false;
    if (IsoObject* iso = info->Iso()) {
        iso->isoZ = 0;
        iso->SetIsoPosition(static_cast<float>(x), static_cast<float>(y));
    }
    if (setUpNow) info->SetUp();
    Drag()->ButtonCheckbool = true;
    StartRoutine(SpawnSettle());
}

Routine TileSavePosition::SpawnSettle() {
    co_await platform::Seconds(kSpawnSettleSeconds);
    SaveBoard();
    if (tileMapCtrl) tileMapCtrl->TilePlaceListRemove();
    if (ForLoopCtrl* loop = LoopOf(Object())) loop->FindTreeLevelLoad();
    DragAndDrop* drag = Drag();
    drag->ButtonCheckbool = false;
    drag->SpawnSettled();
}

void TileSavePosition::NewTreeInstantiate() {
    if (SpawnRefused()) return;
    SceneObject* holder = TileDestroy::Holder();
    SceneObject* tree = nullptr;
    if (holder && holder->ChildCount() > 0) {
        tree = holder->GetChild(0);
        tree->SetParent(&Object());
        tree->SetActive(true);
    } else if (TreeTemplateObj) {
        tree = GetEngine().Instantiate(TreeTemplateObj, &Object());
    }
    Spawn(tree, 1, std::nullopt, true);
}

void TileSavePosition::SpecialTreeInstantiate(int32_t Num) {
    if (SpawnRefused() || !TreeTemplateObj) return;
    Spawn(GetEngine().Instantiate(TreeTemplateObj, &Object()), Num, TreeType::Special, false);
}

void TileSavePosition::RC_NewTreeInstantiate(int32_t num) {
    if (SpawnRefused() || !TreeTemplateObj) return;
    Spawn(GetEngine().Instantiate(TreeTemplateObj, &Object()), num, TreeType::Tree, false);
}

void TileSavePosition::AllTreeLeafAni_OnOff() {
    DataController* data = DataController::Instance();
    bool offScreen = data && data->Optimizebool;
    for (TreeInfo* tree : Trees()) {
        if (offScreen) {
            if (tree->LeafAni) tree->LeafAni->SetActive(false);
        } else {
            tree->LeafAniStart();
        }
    }
}

void TileSavePosition::AllDestory() {
    for (size_t k = 1; k < Object().ChildCount(); ++k) Object().GetChild(k)->Destroy();
}

GROVANTA_REGISTER(TileSavePosition) {
    r.Field("strList", &TileSavePosition::strList);
    r.Field("Tile", &TileSavePosition::Tile);
    r.Field("tileMapCtrl", &TileSavePosition::tileMapCtrl);
    r.Field("dragAndDrop", &TileSavePosition::dragAndDrop);
    r.Field("Chcount", &TileSavePosition::Chcount);
    r.Field("newTileCount", &TileSavePosition::newTileCount);
    r.Op("CheckTileList", &TileSavePosition::CheckTileList);
    r.Op("TileListSave", &TileSavePosition::TileListSave);
    r.Op("TileListLoad", &TileSavePosition::TileListLoad);
    r.Op("TileObjectLoad", &TileSavePosition::TileObjectLoad);
    r.Op("NewTreeInstantiate", &TileSavePosition::NewTreeInstantiate);
    r.Op("SpecialTreeInstantiate", &TileSavePosition::SpecialTreeInstantiate);
    r.Op("RC_NewTreeInstantiate", &TileSavePosition::RC_NewTreeInstantiate);
    r.Op("AllTreeLeafAni_OnOff", &TileSavePosition::AllTreeLeafAni_OnOff);
    r.Op("AllDestory", &TileSavePosition::AllDestory);
}

GROVANTA_REGISTER(DataController) { r.Field("tileSavePosition", &DataController::tileSavePosition); }

}  // namespace grovanta
