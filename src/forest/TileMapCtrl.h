#pragma once

#include <array>
#include <vector>

#include "forest/BoardModel.h"
#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/SceneObject.h"

namespace grovanta::platform {
class Engine;
}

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
    // TileEditOn and TileEditOff at once: the counts rebuilt, every colour hidden.
    void TileEditOnOff();
    // The free-tile list anew: every tile with no tree, in tile-map order.
    void TilePlaceListRemove();

    // The tile on (x, y), if the board has one there.
    TileDropCheck* TileAt(int x, int y) const;
    // The board's tiles lie at X and Y from 0 to 9.
    static bool OnBoard(int x, int y) { return board::OnBoard({x, y}); }

    // The iso point (in tiles) under a canvas point, through the main camera.
    static platform::Vec2 CanvasToTile(platform::Engine& engine, platform::Vec2 canvasPoint);
    // The canvas point of an iso point (the centre of tile (x, y) for whole numbers).
    static platform::Vec2 TileToCanvas(platform::Engine& engine, platform::Vec2 tile);
    // The tree under a canvas point: the one on the tile pointed at, else the
    // front-most picture there. The drag and the level-up choice pick with it.
    static platform::SceneObject* TreeUnder(platform::Engine& engine, platform::Vec2 canvasPoint);

    // The counts anew after a tree moved; in edit mode the colours follow.
    void RecountTiles();

    void Start() override;

  private:
    // The tiles' checks, in tile-map order.
    const std::vector<TileDropCheck*>& Checks();
    // Every tile's count of trees standing on it, from the trees' positions.
    void CountAll(bool recolour = false);

    bool checksValid_ = false;
    uint64_t checksFieldSets_ = 0;
    std::vector<TileDropCheck*> checks_;
    std::array<TileDropCheck*, board::kTileCount> grid_{};
    std::vector<TileDropCheck*> others_;
    float tileTrigger_ = 0.5f;
    bool editing_ = false;
};

}  // namespace grovanta
