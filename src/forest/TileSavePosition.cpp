/*
 * Turns the saved tile list into trees under this object at load, and the trees back into that
 * list when the board is saved. Awake parses the text and instantiates the trees; Start then
 * places and numbers them, with restored_ and restoring_ carrying the state between the two.
 * SaveBoard runs CheckTileList, which fills strList, and then TileListSave, which writes it.
 * Planting asks PlantPlace for a tile and hands the tree to Spawn; after a wait, SpawnSettle
 * saves, rebuilds the free-tile list and recounts.
 */
#include "forest/TileSavePosition.h"

#include <algorithm>
#include <utility>

#include "core/DataController.h"
#include "core/Statistics.h"
#include "forest/BoardLinks.h"
#include "forest/TileDestroy.h"
#include "forest/TileMapCtrl.h"
#include "forest/TreeInfo.h"
#include "platform/Iso.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/UnreadValues.h"

namespace grovanta {

using platform::IsoObject;
using platform::Routine;
using platform::SceneObject;

namespace {

constexpr const char* kLog = "TileSavePosition: ";

// The whole tile an iso object stands on.
board::Tile TileOf(const IsoObject& iso) { return board::NearestTile(iso.isoX, iso.isoY); }

// Tile (3, 7) reads "3.7".
std::string TileText(board::Tile t) { return std::to_string(t.x) + "." + std::to_string(t.y); }

// One log line for each broken entry of a saved list.
void LogProblem(const board::Problem& p) {
    using Kind = board::Problem::Kind;
    // A crowded entry still comes back, on movedTo; the other two kinds are left out of the board.
    switch (p.kind) {
        case Kind::Unreadable:
            platform::LogLine(std::string(kLog) + "skipped \"TileList\" entry " + std::to_string(p.index) +
                              " \"" + p.text + "\": it " + p.why);
            break;
        case Kind::Crowded:
            platform::LogLine(std::string(kLog) + "\"TileList\" entry " + p.text +
                              " shares its tile with an earlier tree; moved to " + TileText(p.movedTo));
            break;
        case Kind::NoRoom:
            platform::LogLine(std::string(kLog) + "skipped \"TileList\" entry " + p.text +
                              ": no free tile is left for it");
            break;
    }
}

}  // namespace

// Keeps child order and skips children without a TreeInfo; TileObjectLoad relies on that order to
// match trees with saved entries.
std::vector<TreeInfo*> TileSavePosition::Trees() const {
    std::vector<TreeInfo*> trees;
    trees.reserve(Object().ChildCount());
    for (size_t k = 0; k < Object().ChildCount(); ++k)
        if (auto* tree = Object().GetChild(k)->GetComponent<TreeInfo>()) trees.push_back(tree);
    return trees;
}

board::Board TileSavePosition::Model() const {
    AutoMergeLink* loop = Loop();
    DragLink* drag = Drag();
    std::vector<board::Entry> trees;
    trees.reserve(Object().ChildCount());
    std::optional<size_t> held;
    board::Tile pickedUpFrom;
    const SceneObject* heldTree = drag ? drag->PickedUp(pickedUpFrom.x, pickedUpFrom.y) : nullptr;
    for (size_t k = 0; k < Object().ChildCount(); ++k) {
        SceneObject* child = Object().GetChild(k);
        auto* tree = child->GetComponent<TreeInfo>();
        auto* iso = child->GetComponent<IsoObject>();
        if (!tree || !iso) continue;
        board::Tile at = TileOf(*iso);
        // A tree sliding during an auto-merge step stands, for the board, on the tile it left.
        if (loop) loop->StepOrigin(child, at.x, at.y);
        // The index counts entries in trees, not children: if child 0 is a tree, child 1 has no
        // TreeInfo and child 2 is held, held becomes 1.
        if (child == heldTree) held = trees.size();
        trees.push_back({at, tree->TreeNum});
    }
    board::Board model(DataController::TreeMaxLevel(), std::move(trees));
    if (held) model.Hold(*held, pickedUpFrom);
    return model;
}

void TileSavePosition::Awake() {
    platform::PreferenceStore& prefs = GetEngine().Prefs();
    // A list of another type is kept aside before the first save replaces it.
    if (prefs.HasKey(kTileListKey) && !prefs.PeekString(kTileListKey))
        platform::KeepUnread(prefs, kTileListKey, "not a tile list; the board starts from the starter tree");
    const std::string saved = prefs.GetString(kTileListKey, "");
    // The default of 1 stands for the single starter tree, so a game with neither key logs no
    // mismatch.
    const int32_t savedCount = prefs.GetInt(kCountKey, 1);
    restored_.clear();
    restoring_ = !saved.empty();
    if (restoring_) {
        // A crowded entry moves to the first free tile in tile-map order.
        std::vector<board::Tile> tileOrder;
        if (tileMapCtrl && tileMapCtrl->InTileMap)
            for (size_t k = 0; k < tileMapCtrl->InTileMap->ChildCount(); ++k)
                if (auto* iso = tileMapCtrl->InTileMap->GetChild(k)->GetComponent<IsoObject>())
                    tileOrder.push_back(TileOf(*iso));
        // Every sound entry comes back; a broken one is logged and left out,
        // and the first save writes the board without it.
        board::Loaded loaded = board::ReadTileList(saved, DataController::TreeMaxLevel(), tileOrder);
        for (const board::Problem& problem : loaded.problems) LogProblem(problem);
        // The first save writes the board as it stands: the list it came from is kept.
        if (!loaded.problems.empty()) platform::KeepUnread(prefs, kTileListKey, "a tile list with faults");
        restored_ = std::move(loaded.trees);
        // The list decides how many trees return; the stored count is merely compared. It is held
        // against all entries in the text, so 5 entries with 2 broken ones and a count of 5 give
        // no message here.
        if (static_cast<size_t>(savedCount) != loaded.parts)
            platform::LogLine(std::string(kLog) + "\"ObjChildCount\" is " + std::to_string(savedCount) +
                              " but \"TileList\" has " + std::to_string(loaded.parts) +
                              " entries; restoring the " + std::to_string(restored_.size()) + " sound ones");
    } else if (savedCount != 1 && prefs.HasKey(kCountKey)) {
        platform::LogLine(std::string(kLog) + "\"ObjChildCount\" is " + std::to_string(savedCount) +
                          " but \"TileList\" is empty; starting with the single starter tree");
    }

    // At least the starter tree: a board whose every entry was broken starts like a fresh one.
    Chcount = restored_.empty() ? 1 : static_cast<int32_t>(restored_.size());
    // These trees have no saved place or number yet; TileObjectLoad gives them both in Start,
    // matching them by order.
    if (TreeTemplateObj)
        for (int32_t k = 0; k < Chcount; ++k) GetEngine().Instantiate(TreeTemplateObj, &Object());
    // When no entry survived there is nothing to place. Clearing the flag before TileListLoad
    // makes it go through CheckTileList instead of copying the empty restored_.
    if (restored_.empty()) restoring_ = false;
    TileListLoad();
}

// While a restore is pending, strList comes from restored_, because the trees do not stand on
// their saved tiles yet and the model would record the wrong places. Chcount is then the number of
// restored entries; otherwise it is the stored count, or 0 when there is none.
void TileSavePosition::TileListLoad() {
    Chcount = GetEngine().Prefs().GetInt(kCountKey, 0);
    if (!restoring_) {
        CheckTileList();
        return;
    }
    strList.clear();
    for (const board::Entry& e : restored_) strList.push_back(board::EntryText(e));
    Chcount = static_cast<int32_t>(strList.size());
}

void TileSavePosition::Start() { TileObjectLoad(); }

void TileSavePosition::TileObjectLoad() {
    if (restoring_) {
        std::vector<TreeInfo*> trees = Trees();
        for (size_t k = 0; k < restored_.size() && k < trees.size(); ++k) {
            TreeInfo* tree = trees[k];
            const board::Tile at = restored_[k].tile;
            if (IsoObject* iso = tree->Iso())
                iso->SetIsoPosition(static_cast<float>(at.x), static_cast<float>(at.y));
            // The tree's picture comes from its restored number.
            tree->SetTreeNum(restored_[k].number);
        }
        // Dropped after the first pass, so a later call recounts the board without moving trees
        // back to their loaded tiles.
        restoring_ = false;
    }
    if (AutoMergeLink* loop = Loop()) loop->FindTreeLevelLoad();
}

// With no stored list, or an empty one, strList becomes kFreshEntry alone and the trees are not
// read. Once a list is stored, the entries come from the live trees through Model().
void TileSavePosition::CheckTileList() {
    const std::string* saved = GetEngine().Prefs().PeekString(kTileListKey);
    if (!saved || saved->empty()) {
        strList = {kFreshEntry};
        Tile = kFreshEntry;
        return;
    }
    const std::vector<board::Entry> entries = Model().Saved();
    strList.clear();
    strList.reserve(entries.size());
    for (const board::Entry& e : entries) strList.push_back(board::EntryText(e));
}

void TileSavePosition::SaveBoard() {
    CheckTileList();
    TileListSave();
}

// Writes what strList holds, so CheckTileList must run first for the text to match the trees, as
// SaveBoard does. The smaller size limits the entries: 5 strings with 4 children write 4.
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
    // A changed board is the player's progress: it survives a power cut as
    // soon as its frame ends. Only the auto potion's own merges accrue as
    // income does; a cut takes them back together with the potion's time.
    if (const std::string* old = prefs.PeekString(kTileListKey); !old || *old != text) {
        const DataController* data = DataController::Of(GetEngine());
        // A merge shows as a shrinking count: during a run, 12 stored and 11 now is not made
        // durable, while 12 stored and 13 now is. The stored count has to be read here, before
        // SetInt below replaces it.
        const bool autoMerge = data && data->AutoRutinebool && Chcount < prefs.GetInt(kCountKey, 0);
        if (!autoMerge) prefs.MakeDurable();
    }
    prefs.SetString(kTileListKey, text);
    prefs.SetInt(kCountKey, Chcount);
    // The counters are emptied as they are added, so a later save does not count the same
    // plantings or merges again.
    stats::Count(prefs, stats::kTreesPlanted, std::exchange(unsavedPlantings_, 0));
    stats::Count(prefs, stats::kMerges, std::exchange(unsavedMerges_, 0));
}

// The assigned dragAndDrop wins over an engine-wide search. The result can be null, and the
// callers here test for it.
DragLink* TileSavePosition::Drag() const {
    return dragAndDrop ? dragAndDrop : GetEngine().FindComponent<DragLink>();
}

// A link on the board's own object is preferred to one found elsewhere in the engine.
AutoMergeLink* TileSavePosition::Loop() const {
    if (auto* loop = Object().GetComponent<AutoMergeLink>()) return loop;
    return GetEngine().FindComponent<AutoMergeLink>();
}

// The candidates come from TileMapPlaceList, which is as fresh as its last rebuild, so Plant is
// also told whether an earlier spawn is still settling. Without a tile map there are no
// candidates.
board::Result TileSavePosition::PlantPlace(int32_t number) const {
    std::vector<board::Tile> free;
    if (tileMapCtrl) {
        free.reserve(tileMapCtrl->TileMapPlaceList.size());
        for (SceneObject* tile : tileMapCtrl->TileMapPlaceList)
            if (auto* iso = tile->GetComponent<IsoObject>()) free.push_back(TileOf(*iso));
    }
    DragLink* drag = Drag();
    return board::Plant(number, free, newTileCount, drag && drag->SpawnBusy());
}

// The shared last part of the three planting methods. A null tree, or one without TreeInfo,
// returns before the busy flag is raised and no settle routine starts. An empty type keeps the
// type the tree already has, and the number comes from the placement result.
void TileSavePosition::Spawn(SceneObject* tree, const board::Result& place, std::optional<TreeType> type,
                             bool setUpNow) {
    auto* info = tree ? tree->GetComponent<TreeInfo>() : nullptr;
    if (!info) return;
    tree->SetParent(&Object());
    info->TreeNum = place.number;
    if (type) info->treeType = *type;
    info->dropbool = false;
    if (IsoObject* iso = info->Iso()) {
        iso->isoZ = 0;
        iso->SetIsoPosition(static_cast<float>(place.tile.x), static_cast<float>(place.tile.y));
    }
    // Runs once number, type and position are in place, so the set-up works from the final values.
    if (setUpNow) info->SetUp();
    if (DragLink* drag = Drag()) drag->SetSpawnBusy(true);
    StartRoutine(SpawnSettle());
}

// The free tiles are listed anew before the recount. TilePlaceListRemove already lowers the busy
// flag; lowering it again covers a board without a tile map. SpawnSettled comes last, when the
// flag is down and the board is saved.
Routine TileSavePosition::SpawnSettle() {
    co_await platform::Seconds(kSpawnSettleSeconds);
    SaveBoard();
    if (tileMapCtrl) tileMapCtrl->TilePlaceListRemove();
    if (AutoMergeLink* loop = Loop()) loop->FindTreeLevelLoad();
    if (DragLink* drag = Drag()) {
        drag->SetSpawnBusy(false);
        drag->SpawnSettled();
    }
}

void TileSavePosition::NewTreeInstantiate() {
    board::Result place = PlantPlace(1);
    if (!place.Accepted()) return;
    SceneObject* holder = TileDestroy::Holder();
    SceneObject* tree = nullptr;
    if (holder && holder->ChildCount() > 0) {
        // Reparenting takes the tree out of the holder, so the next planting finds another one at
        // index 0. Parked trees are inactive and must be switched on again.
        tree = holder->GetChild(0);
        tree->SetParent(&Object());
        tree->SetActive(true);
    } else if (TreeTemplateObj) {
        tree = GetEngine().Instantiate(TreeTemplateObj, &Object());
    }
    // With neither a parked tree nor a template, tree is null: nothing is counted, and Spawn
    // returns at once.
    if (tree) CountPlanting();
    Spawn(tree, place, std::nullopt, true);
}

void TileSavePosition::SpecialTreeInstantiate(int32_t Num) {
    board::Result place = PlantPlace(Num);
    // Tested before instantiating, so a refused placement leaves no stray tree under the board.
    if (!place.Accepted() || !TreeTemplateObj) return;
    Spawn(GetEngine().Instantiate(TreeTemplateObj, &Object()), place, TreeType::Special, false);
    // The tree is stored with its purchase, not only once it has settled: a
    // game ended in between would keep the price and the bought row and lose
    // the tree, which the row never sells again.
    SaveBoard();
}

// Takes the same path as SpecialTreeInstantiate except for the type. SpawnSettle saves again
// later; if the entries are unchanged by then, that save does not call MakeDurable.
void TileSavePosition::RC_NewTreeInstantiate(int32_t num) {
    board::Result place = PlantPlace(num);
    if (!place.Accepted() || !TreeTemplateObj) return;
    Spawn(GetEngine().Instantiate(TreeTemplateObj, &Object()), place, TreeType::Tree, false);
    // Stored with the planting that lets go of the drawn tree, as a bought special tree is.
    SaveBoard();
}

void TileSavePosition::AllTreeLeafAni_OnOff() {
    DataController* data = DataController::Of(GetEngine());
    // Without a DataController the trees count as on screen and LeafAniStart is called on them.
    bool offScreen = data && data->Optimizebool;
    for (TreeInfo* tree : Trees()) {
        if (offScreen) {
            if (tree->LeafAni) tree->LeafAni->SetActive(false);
        } else {
            tree->LeafAniStart();
        }
    }
}

// Child 0 stays: with 4 children, 1 to 3 are told to go. The stored list is not rewritten here.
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
    r.Field("TreeTemplateObj", &TileSavePosition::TreeTemplateObj);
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

// Registers DataController's pointer to the board from here, where TileSavePosition's full
// definition is included.
GROVANTA_REGISTER(DataController) { r.Field("tileSavePosition", &DataController::tileSavePosition); }

}  // namespace grovanta
