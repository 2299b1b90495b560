#include "minigames/slidingtile/RB_Tile.h"

#include "minigames/slidingtile/RB_GameManager.h"
#include "minigames/slidingtile/RB_Items.h"
#include "minigames/slidingtile/RB_Stage_Ctrl.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"

namespace grovanta::slidingtile {

using namespace platform;

void RB_TileModels::Awake() {
    tileImages_A.clear();
    for (int32_t k = 0; k < kImages; ++k) tileImages_A.push_back("Image_A/Tile_" + std::to_string(k));
    if (!MainImage) MainImage = Object().GetComponent<SpriteRenderer>();
}

// The pictures carry the tile's number (a label is not drawn on the board), so
// every stage shows the numbered set: a stage of its own pictures would show
// a merged or upgraded tile with its old number.
void RB_TileModels::TileImagePlacement(int32_t /*number*/) {
    auto* tile = Object().GetComponent<RB_TileBehavior>();
    if (!tile || !MainImage) return;
    int32_t k = 0;
    while (k + 1 < kImages && (2 << k) < tile->tileAmount) ++k;
    MainImage->sprite = tileImages_A[static_cast<size_t>(k)];
}

void RB_TileBehavior::Start() {
    GM = RB_GameManager::Instance();
    startScale = Object().scale;
    if (!text)
        if (SceneObject* label = Object().Find("text")) text = label->GetComponent<Label>();
    ShowAmount();
    auto* count = RB_TotalItemCount::instance;
    if (!count || count->RemoveItemint() != 1) {
        TweenOptions appear;
        appear.time = 0.2;
        appear.ease = Ease::OutExpo;
        appear.onComplete = [this] { SetFinalSize(); };
        Tween::ScaleFrom(*this, Object(), {0, 0}, std::move(appear));
    }
    SpawnModel();
}

void RB_TileBehavior::MoveTo(float x, float z) {
    Vec3 at = Object().position;
    if (at.x == x && at.y == z) return;
    TweenOptions slide;
    slide.time = 0.04;
    slide.ease = Ease::Linear;
    // The board lies in the container's plane: a cell's z is the picture's y.
    if (moveTween_) StopRoutine(moveTween_);
    moveTween_ = Tween::MoveTo(*this, Object(), {x, z}, std::move(slide));
}

void RB_TileBehavior::UpgradeTile() {
    tileAmount *= 2;
    TweenOptions punch;
    punch.time = 1;
    punch.onComplete = [this] { SetFinalSize(); };
    // The scale's z has no picture to punch; x and y carry the pop.
    Tween::PunchScale(*this, Object(), {0.3f, 0.2f}, std::move(punch));
    hasMerged = true;
    ShowAmount();
    SpawnModel();
}

void RB_TileBehavior::SpawnModel() {
    auto* models = Object().GetComponent<RB_TileModels>();
    auto* stage = RB_Stage_Ctrl::instance;
    if (models) models->TileImagePlacement(stage ? stage->StageChoicecount : 0);
}

void RB_TileBehavior::SetFinalSize() { Object().scale = startScale; }

void RB_TileBehavior::ShowAmount() {
    if (text) text->text = std::to_string(tileAmount);
}

GROVANTA_REGISTER(RB_TileModels) {
    r.Field("fingerroot", &RB_TileModels::fingerroot);
    r.Field("tileImages_A", &RB_TileModels::tileImages_A);
    r.Op("TileImagePlacement", &RB_TileModels::TileImagePlacement);
    // Read as the picture it shows; a scene gives it the tile's sprite.
    r.FieldReadAs("MainImage", &RB_TileModels::MainImage,
                  [](RB_TileModels& m) { return Value(m.MainImage ? m.MainImage->sprite : ""); });
}

GROVANTA_REGISTER(RB_TileBehavior) {
    r.Field("tileAmount", &RB_TileBehavior::tileAmount);
    r.Field("tileID", &RB_TileBehavior::tileID);
    r.Field("currentCol", &RB_TileBehavior::currentCol);
    r.Field("currentRow", &RB_TileBehavior::currentRow);
    r.Field("hasMerged", &RB_TileBehavior::hasMerged);
    r.Field("text", &RB_TileBehavior::text);
    r.Op("UpgradeTile", &RB_TileBehavior::UpgradeTile);
    r.Op("SetFinalSize", &RB_TileBehavior::SetFinalSize);
}

}  // namespace grovanta::slidingtile
