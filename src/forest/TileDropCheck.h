#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Iso.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// One board tile: counts the trees standing on it and, in edit mode, shows
// green when it is free and red when it is taken.
class TileDropCheck : public platform::Component {
  public:
    GROVANTA_COMPONENT(TileDropCheck)

    static constexpr platform::Color kFreeColor{0, 1, 0, 0.2f};
    static constexpr platform::Color kTakenColor{1, 0, 0, 0.4f};
    static constexpr const char* kFreeSprite = "Board/TileGreen";
    static constexpr const char* kTakenSprite = "Board/TileRed";

    platform::SceneObject* TileObj = nullptr;
    platform::SpriteRenderer* spr = nullptr;
    bool TileCheckbool = false;
    int32_t colcount = 0;

    // Count 0 and the free colour.
    void ResetTile();
    // Counts the trees whose footprint overlaps this tile right now.
    void Recount();
    // Takes a count made for every tile at once (the tile map's recount).
    void SetCount(int32_t n);
    // The same, and in edit mode the colour follows: red when taken, green when free.
    void ShowCount(int32_t n);
    static int32_t CountTreesOn(platform::IsoObject& tile);
    void ShowFree();
    void ShowTaken();
    // The whole tile this tile stands on (its iso position rounded).
    int32_t TileX() const;
    int32_t TileY() const;
    platform::IsoObject* Iso() const;

    void Awake() override;
    void OnIsoTriggerEnter(platform::IsoObject& other) override;
    void OnIsoTriggerExit(platform::IsoObject& other) override;

  private:
    platform::IsoObject* iso_ = nullptr;
};

}  // namespace grovanta
