#include "forest/TileMapCtrl.h"

#include <array>
#include <cmath>
#include <optional>

#include "forest/BoardLinks.h"
#include "forest/BoardModel.h"
#include "forest/TileDropCheck.h"
#include "forest/TreeInfo.h"
#include "platform/Engine.h"
#include "platform/Iso.h"
#include "platform/Registry.h"

namespace grovanta {

using platform::Engine;
using platform::IsoObject;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// Trees stand on this layer and above; the pick looks no lower.
constexpr int kFloorLayer = 8;
// A point on a tree's picture rather than its tile: the picture stands this
// wide and this tall (world units) over the tile's centre.
constexpr float kPictureHalfWidth = 0.5f;
constexpr float kPictureHeight = 1.4f;

}  // namespace

void TileMapCtrl::Start() {
    checksValid_ = false;
    TileMapList.clear();
    if (InTileMap)
        for (size_t k = 0; k < InTileMap->ChildCount(); ++k) TileMapList.push_back(InTileMap->GetChild(k));
    for (TileDropCheck* check : Checks()) check->ResetTile();
    TileMapPlaceList.clear();
}

const std::vector<TileDropCheck*>& TileMapCtrl::Checks() {
    // The tiles never move and the list is only collected at start, so their
    // checks and grid places are looked up once; a list set from outside is
    // looked up again.
    const uint64_t fieldSets = GetEngine().Changes().fields;
    if (checksValid_ && checksFieldSets_ == fieldSets) return checks_;
    checksValid_ = true;
    checksFieldSets_ = fieldSets;
    checks_.clear();
    grid_.fill(nullptr);
    others_.clear();
    for (platform::SceneObject* tile : TileMapList) {
        auto* check = tile->GetComponent<TileDropCheck>();
        if (!check) continue;
        checks_.push_back(check);
        platform::IsoObject* iso = check->Iso();
        int x = check->TileX(), y = check->TileY();
        // Tiles off the grid or between whole positions are counted one by one.
        if (!iso || !OnBoard(x, y) || iso->isoX != x || iso->isoY != y || grid_[board::IndexOf({x, y})]) {
            others_.push_back(check);
            continue;
        }
        grid_[board::IndexOf({x, y})] = check;
        tileTrigger_ = iso->triggerSize;
    }
    return checks_;
}

// Every tile's tree count in one pass over the trees: a tree overlaps at most
// four tiles, so this costs no more than the trees themselves.
void TileMapCtrl::RecountTiles() {
    // Tiles are counted from the trees' places rather than from contact, so in
    // edit mode their colours follow a moved tree at once.
    CountAll(editing_);
}

void TileMapCtrl::CountAll(bool recolour) {
    Checks();
    std::array<int32_t, board::kTileCount> counts{};
    for (platform::IsoObject* o : GetEngine().Iso().Objects()) {
        // Only trees carry the tag "Target".
        if (!o->trigger || o->Object().tag != TreeInfo::kTag) continue;
        float reach = (tileTrigger_ + o->triggerSize) / 2;
        int x0 = static_cast<int>(std::ceil(o->isoX - reach)),
            x1 = static_cast<int>(std::floor(o->isoX + reach));
        int y0 = static_cast<int>(std::ceil(o->isoY - reach)),
            y1 = static_cast<int>(std::floor(o->isoY + reach));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (OnBoard(x, y) && std::fabs(o->isoX - x) < reach && std::fabs(o->isoY - y) < reach)
                    ++counts[board::IndexOf({x, y})];
    }
    for (size_t k = 0; k < board::kTileCount; ++k) {
        if (!grid_[k]) continue;
        if (recolour)
            grid_[k]->ShowCount(counts[k]);
        else
            grid_[k]->SetCount(counts[k]);
    }
    for (TileDropCheck* check : others_) check->Recount();
}

void TileMapCtrl::TileEditOn() {
    for (TileDropCheck* check : Checks()) {
        check->ResetTile();
        check->TileCheckbool = true;
        if (check->TileObj) check->TileObj->SetActive(true);
    }
    editing_ = true;
    CountAll();
}

void TileMapCtrl::TileEditOff() {
    editing_ = false;
    for (TileDropCheck* check : Checks()) {
        check->TileCheckbool = false;
        if (check->TileObj) check->TileObj->SetActive(false);
    }
}

void TileMapCtrl::TileEditOnOff() {
    // What TileEditOn then TileEditOff leave behind, without showing every
    // highlight for no frame at all.
    for (TileDropCheck* check : Checks()) {
        check->ResetTile();
        check->TileCheckbool = true;
    }
    CountAll();
    editing_ = false;
    for (TileDropCheck* check : checks_) {
        check->TileCheckbool = false;
        if (check->TileObj) check->TileObj->SetActive(false);
    }
}

void TileMapCtrl::TilePlaceListRemove() {
    TileMapPlaceList.clear();
    CountAll();
    DragLink* drag = GetEngine().FindComponent<DragLink>();
    // A held tree keeps the tile it was picked up from: a refused drop sends it back there.
    std::optional<board::Tile> kept;
    board::Tile from;
    if (drag && drag->PickedUp(from.x, from.y)) kept = from;
    for (TileDropCheck* check : checks_)
        if (check->colcount == 0 && kept != board::Tile{check->TileX(), check->TileY()})
            TileMapPlaceList.push_back(&check->Object());
    if (drag) drag->SetSpawnBusy(false);
}

TileDropCheck* TileMapCtrl::TileAt(int x, int y) const {
    // The tiles' own parent, so this also works before the list is collected.
    if (!InTileMap) return nullptr;
    for (size_t k = 0; k < InTileMap->ChildCount(); ++k) {
        auto* check = InTileMap->GetChild(k)->GetComponent<TileDropCheck>();
        if (check && check->TileX() == x && check->TileY() == y) return check;
    }
    return nullptr;
}

Vec2 TileMapCtrl::CanvasToTile(Engine& engine, Vec2 canvasPoint) {
    platform::Camera* camera = platform::Camera::Main();
    if (!camera) return {-1000, -1000};
    Vec3 world = camera->CanvasToWorld(canvasPoint);
    return engine.Iso().FromWorld({world.x, world.y});
}

Vec2 TileMapCtrl::TileToCanvas(Engine& engine, Vec2 tile) {
    platform::Camera* camera = platform::Camera::Main();
    if (!camera) return {};
    Vec2 world = engine.Iso().ToWorld(tile.x, tile.y);
    return camera->WorldToCanvas({world.x, world.y, 0});
}

SceneObject* TileMapCtrl::TreeUnder(Engine& engine, Vec2 canvasPoint) {
    platform::Camera* camera = platform::Camera::Main();
    if (!camera) return nullptr;
    Vec2 tile = CanvasToTile(engine, canvasPoint);
    Vec3 world = camera->CanvasToWorld(canvasPoint);
    SceneObject* onTile = nullptr;
    SceneObject* onPicture = nullptr;
    float pictureDepth = -1e9f;
    for (IsoObject* iso : engine.Iso().Objects()) {
        SceneObject& o = iso->Object();
        if (!TreeInfo::Of(&o) || o.layer < kFloorLayer || !o.ActiveInHierarchy()) continue;
        if (std::fabs(tile.x - iso->isoX) <= 0.5f && std::fabs(tile.y - iso->isoY) <= 0.5f) onTile = &o;
        Vec3 base = o.WorldPosition();
        float up = world.y - base.y;
        float depth = iso->isoX + iso->isoY;
        if (std::fabs(world.x - base.x) <= kPictureHalfWidth && up >= 0 && up <= kPictureHeight &&
            depth > pictureDepth) {
            onPicture = &o;
            pictureDepth = depth;
        }
    }
    // The tile pointed at wins; else the front-most picture under the pointer.
    return onTile ? onTile : onPicture;
}

GROVANTA_REGISTER(TileMapCtrl) {
    r.Field("InTileMap", &TileMapCtrl::InTileMap);
    r.Field("TileMapList", &TileMapCtrl::TileMapList);
    r.Field("TileMapPlaceList", &TileMapCtrl::TileMapPlaceList);
    r.Op("TileEditOn", &TileMapCtrl::TileEditOn);
    r.Op("TileEditOff", &TileMapCtrl::TileEditOff);
    r.Op("TileEditOnOff", &TileMapCtrl::TileEditOnOff);
    r.Op("TilePlaceListRemove", &TileMapCtrl::TilePlaceListRemove);
}

}  // namespace grovanta
