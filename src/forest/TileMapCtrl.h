#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace grovanta {

class TileDropCheck;

// The board's tiles in tile-map order, and the list of free ones, where new
// trees are planted.
class TileMapCtrl : public platform::Component {
  public:
    GROVANTA_COMPONENT(TileMapCtrl)

    platform::SceneObject* InTileMap = nullptr;
    std::vector<platform::SceneObject*> TileMapList;
    std::vector<platform::SceneObject*> TileMapPlaceList;

    // Every tile shows its colour; the counts are rebuilt from the trees on the tiles.
    void TileEditOn();
    // Every tile hides its colour.
    void TileEditOff();
    // The free-tile list anew: every tile with no tree, in tile-map order.
    void TilePlaceListRemove();

    // The tile on (x, y), if the board has one there.
    TileDropCheck* TileAt(int x, int y) const;
    // The board's tiles lie at X and Y from 0 to 9.
    static bool OnBoard(int x, int y) { return x >= 0 && x <= 9 && y >= 0 && y <= 9; }

    void Start() override;
};

}  // namespace grovanta
