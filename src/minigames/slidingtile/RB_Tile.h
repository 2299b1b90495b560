#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace grovanta::platform {
class Label;
class SpriteRenderer;
class SceneObject;
}  // namespace grovanta::platform

namespace grovanta::slidingtile {

class RB_GameManager;

// A tile's look: the pictures of stage 0 by value, and the marker the upgrade
// item shows on every tile.
class RB_TileModels : public platform::Component {
  public:
    GROVANTA_COMPONENT(RB_TileModels)
    static constexpr int32_t kImages = 13;

    platform::SceneObject* fingerroot = nullptr;
    std::vector<std::string> tileImages_A;
    platform::SpriteRenderer* MainImage = nullptr;

    void Awake() override;
    // The picture of the tile's value (2 → 0 … 8192 → 12), on every stage.
    void TileImagePlacement(int32_t number);
};

// One numbered tile of the board, a child of the tile container.
class RB_TileBehavior : public platform::Component {
  public:
    GROVANTA_COMPONENT(RB_TileBehavior)

    int32_t tileAmount = 0;
    int32_t tileID = 0;
    int32_t currentCol = 0;
    int32_t currentRow = 0;
    platform::Label* text = nullptr;
    bool hasMerged = false;
    platform::Vec2 startScale{1, 1};
    RB_GameManager* GM = nullptr;

    void Start() override;
    // Slides in a straight line to the cell at board position (x, z) in 0.04 s.
    void MoveTo(float x, float z);
    // Doubles the value (a merge or the upgrade item), with a punch of its scale.
    void UpgradeTile();
    void SpawnModel();
    void SetFinalSize();

  private:
    void ShowAmount();
    uint64_t moveTween_ = 0;
};

}  // namespace grovanta::slidingtile
