#include "forest/TileMapCtrl.h"

#include "forest/DragAndDrop.h"
#include "forest/TileDropCheck.h"
#include "platform/Registry.h"

namespace grovanta {

void TileMapCtrl::Start() {
    TileMapList.clear();
    if (InTileMap)
        for (size_t k = 0; k < InTileMap->ChildCount(); ++k) TileMapList.push_back(InTileMap->GetChild(k));
    for (platform::SceneObject* tile : TileMapList)
        if (auto* check = tile->GetComponent<TileDropCheck>()) check->ResetTile();
    TileMapPlaceList.clear();
}

void TileMapCtrl::TileEditOn() {
    for (platform::SceneObject* tile : TileMapList) {
        auto* check = tile->GetComponent<TileDropCheck>();
        if (!check) continue;
        check->ResetTile();
        check->TileCheckbool = true;
        check->Recount();
        if (check->TileObj) check->TileObj->SetActive(true);
    }
}

void TileMapCtrl::TileEditOff() {
    for (platform::SceneObject* tile : TileMapList) {
        auto* check = tile->GetComponent<TileDropCheck>();
        if (!check) continue;
        check->TileCheckbool = false;
        if (check->TileObj) check->TileObj->SetActive(false);
    }
}

void TileMapCtrl::TilePlaceListRemove() {
    TileMapPlaceList.clear();
    for (platform::SceneObject* tile : TileMapList) {
        auto* check = tile->GetComponent<TileDropCheck>();
        if (!check) continue;
        check->Recount();
        if (check->colcount == 0) TileMapPlaceList.push_back(tile);
    }
    DragAndDrop::Instance()->ButtonCheckbool = false;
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

GROVANTA_REGISTER(TileMapCtrl) {
    r.Field("InTileMap", &TileMapCtrl::InTileMap);
    r.Field("TileMapList", &TileMapCtrl::TileMapList);
    r.Field("TileMapPlaceList", &TileMapCtrl::TileMapPlaceList);
    r.Op("TileEditOn", &TileMapCtrl::TileEditOn);
    r.Op("TileEditOff", &TileMapCtrl::TileEditOff);
    r.Op("TilePlaceListRemove", &TileMapCtrl::TilePlaceListRemove);
}

}  // namespace grovanta
