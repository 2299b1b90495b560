#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forest/BoardModel.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace grovanta {

class TileMapCtrl;
class DragLink;
class AutoMergeLink;
class TreeInfo;
enum class TreeType : int32_t;

// The forest board's trees, saved as one text: one entry "X.Y.TreeNum" per
// tree in child order, joined by ",", with the entry count next to it. It also
// plants new trees on the free tiles: base trees, special trees and drawn trees.
class TileSavePosition : public platform::Component {
  public:
    GROVANTA_COMPONENT(TileSavePosition)

    static constexpr const char* kTileListKey = "TileList";
    static constexpr const char* kCountKey = "ObjChildCount";
    // What a fresh board records: its single template tree on (3, 3), level 1.
    static constexpr const char* kFreshEntry = "3.3.1";
    // A spawn settles this long before the board is saved and recounted.
    static constexpr double kSpawnSettleSeconds = 0.2;

    platform::Engine::Template TreeTemplateObj;
    std::vector<std::string> strList;
    std::string Tile;
    TileMapCtrl* tileMapCtrl = nullptr;
    DragLink* dragAndDrop = nullptr;
    int32_t Chcount = 0;
    int32_t newTileCount = 0;

    // strList anew from the board's children (or the fresh board's entry).
    void CheckTileList();
    // Writes "TileList" and "ObjChildCount" from strList, and with them the
    // plantings and merges the board has had since its last save: the
    // statistics count a tree when the board holds it, never one a kill took back.
    void TileListSave();
    // A tree of the create button planted, two trees merged into one: counted at the next save.
    void CountPlanting() { ++unsavedPlantings_; }
    void CountMerge() { ++unsavedMerges_; }
    // CheckTileList then TileListSave: the board as it stands now, saved.
    void SaveBoard();
    // Reads the saved list into strList (the first half of restoring).
    void TileListLoad();
    // Places every tree on its saved tile with its saved number, then recounts (the second half).
    void TileObjectLoad();

    // The create button's level-1 tree, reusing a merged-away tree when there is one.
    void NewTreeInstantiate();
    // A new tree would be planted now: the free tiles are known (half a
    // second into a start) and no spawn is still settling.
    bool CanPlant() const { return PlantPlace(1).Accepted(); }
    // Why a spawn would plant nothing now (a spawn settling, no free tile); None when it would plant.
    board::Refusal PlantRefusal() const { return PlantPlace(1).why; }
    // A bought special tree.
    void SpecialTreeInstantiate(int32_t Num);
    // A drawn tree of level num.
    void RC_NewTreeInstantiate(int32_t num);
    // Leaves off while the board is off screen, back one by one when it returns.
    void AllTreeLeafAni_OnOff();
    // Destroys every tree but the first child; the next save records it.
    void AllDestory();

    // The board's trees, in child order.
    std::vector<TreeInfo*> Trees() const;
    // The board as its rules see it: every tree on its whole tile in child
    // order, a sliding tree on the tile it left, a held one picked up.
    board::Board Model() const;

    void Awake() override;
    void Start() override;

  private:
    // The linked drag controller, else the scene's.
    DragLink* Drag() const;
    // The recount on the board object, else the scene's.
    AutoMergeLink* Loop() const;
    // Where a new tree of `number` goes: refused while a spawn settles or no tile is free.
    board::Result PlantPlace(int32_t number) const;
    void Spawn(platform::SceneObject* tree, const board::Result& place, std::optional<TreeType> type,
               bool setUpNow);
    platform::Routine SpawnSettle();
    // Sound entries read at creation, placed before the first frame.
    std::vector<board::Entry> restored_;
    bool restoring_ = false;
    int32_t unsavedPlantings_ = 0;
    int32_t unsavedMerges_ = 0;
};

}  // namespace grovanta
