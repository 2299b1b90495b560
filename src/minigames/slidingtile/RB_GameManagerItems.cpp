// The board controller's items (eraser, upgrade), their payment, and the
// ticket reward paid at a restart.
#include <cmath>
#include <iterator>

#include "core/DataController.h"
#include "core/RewardCodes.h"
#include "core/Services.h"
#include "minigames/slidingtile/RB_GameManager.h"
#include "minigames/slidingtile/RB_Items.h"
#include "minigames/slidingtile/RB_Stage_Ctrl.h"
#include "minigames/slidingtile/RB_Tile.h"
#include "minigames/slidingtile/RB_TileSavePosition.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "ui/RB_Language_Ctrl.h"
#include "ui/Texts.h"

namespace grovanta::slidingtile {

using namespace platform;

namespace {
constexpr int32_t kUpgradeBelow = 4096;  // the upgrade never makes an 8192 by itself

// The names of the items on offer, by ItemTypeNum - 1: the eraser, the upgrade.
constexpr const char* kItemNameSlots[] = {"EraserText", "UpgrageText"};

void ShowFace(SceneObject* panel, bool paid, int32_t item) {
    if (!panel) return;
    panel->SetActive(true);
    if (SceneObject* choice = panel->GetChild(0)) choice->SetActive(!paid);
    if (SceneObject* applied = panel->GetChild(1)) applied->SetActive(paid);
    // Child 2, where the scene has it, names the item on both faces: one mark
    // (picture and name) per item, only the one on offer shown.
    SceneObject* marks = panel->ChildCount() > 2 ? panel->GetChild(2) : nullptr;
    if (!marks) return;
    for (size_t i = 0; i < marks->ChildCount(); ++i) {
        SceneObject* mark = marks->GetChild(i);
        const bool offered = static_cast<int32_t>(i) + 1 == item;
        mark->SetActive(offered);
        if (offered && i < std::size(kItemNameSlots))
            if (auto* name = mark->GetComponentInChildren<platform::Label>(true))
                name->text = MinigameText(kItemNameSlots[i]);
    }
}
}  // namespace

// Besides answering, this closes the item panel and raises the warning when the limit is met. With
// Maxcount 3, a TotalItem of 2 passes and 3 is refused. Without a counter there is no limit.
bool RB_GameManager::ItemLimitReached() {
    RB_TotalItemCount* items = RB_TotalItemCount::instance;
    if (!items || items->TotalItem < items->Maxcount) return false;
    ItemUsePanel_Close();
    if (itemCtrl) itemCtrl->ShowLimitWarning(items->Maxcount);
    return true;
}

void RB_GameManager::ItemUsePanel_On(int32_t num) {
    if (ItemLimitReached()) return;
    if (TileDestroyPanel) TileDestroyPanel->SetActive(false);
    ItemTypeNum = num;
    ShowFace(ItemUsePanel, false, ItemTypeNum);
}

void RB_GameManager::ItemUsePanel_Close() {
    if (!ItemUsePanel) return;
    for (size_t i = 0; i < 2; ++i)
        if (SceneObject* child = ItemUsePanel->GetChild(i)) child->SetActive(false);
    ItemUsePanel->SetActive(false);
}

void RB_GameManager::ItemUseAds_Call() {
    if (ItemLimitReached()) return;
    SceneServices::Of(GetEngine())
        .rewardedVideos->RequestRewardedVideo(RewardCodeOf(RewardPrize::SlidingTileItem));
}

void RB_GameManager::ItemUsePanel_Reward() {
    AdsRewardbool = true;
    ShowFace(ItemUsePanel, true, ItemTypeNum);
}

void RB_GameManager::ItemUse_Ok() {
    // Nothing is paid for what cannot be given now: with no item on offer (a
    // video for the board's item that came with none chosen) the panel just
    // closes; with the game's items used up, or an erase still under way,
    // the diamonds stay where they are.
    if (ItemTypeNum != 1 && ItemTypeNum != 2) {
        AdsRewardbool = false;
        ItemUsePanel_Close();
        return;
    }
    if (ItemLimitReached()) return;
    if (RB_TotalItemCount* items = RB_TotalItemCount::instance;
        ItemTypeNum == 1 && items && items->RemoveItemint() == 1)
        return;
    if (!AdsRewardbool) {
        DataController* data = DataController::Of(GetEngine());
        if (!data || data->Dia() < def.itemPrice) {
            if (diaUseShake) diaUseShake->Shake();
            return;
        }
        data->SetDia(data->Dia() - def.itemPrice);
    }
    AdsRewardbool = false;
    if (ItemTypeNum == 2) {
        TileUpgrade();
    } else if (ItemTypeNum == 1) {
        TileDestroy();
    } else {
        return;
    }
    ItemTypeNum = 0;
    ItemUsePanel_Close();
}

void RB_GameManager::TileDestroy() {
    RB_TotalItemCount* items = RB_TotalItemCount::instance;
    if (items && items->RemoveItemint() == 1) return;
    if (ItemLimitReached()) return;
    if (items) items->SetRemoveItemint(1);
    // The erased board is saved now, with the payment: a quit at any moment
    // of the erase, or once it is done, brings back the board paid for.
    if (tileSavePostion) tileSavePostion->TileListSaveErased();
    EraserClear();
    if (items) {
        items->TotalItem += 1;
        items->TotalItemSave();
    }
}

void RB_GameManager::EraserClear() {
    DestroyAllTiles();
    if (TileDestroyPanel) TileDestroyPanel->SetActive(false);
    if (tileSavePostion) tileSavePostion->TileListLoad();
    Reset();
    Invoke([this] { Delay_Clear(); }, 0.2, "Delay_Clear");
}

void RB_GameManager::Delay_Clear() {
    if (tileSavePostion) tileSavePostion->Start();
}

void RB_GameManager::TileUpgrade() {
    if (ItemLimitReached()) return;
    SetUpgradeMode(true);
    if (RB_TotalItemCount* items = RB_TotalItemCount::instance) {
        items->TotalItem += 1;
        items->TotalItemSave();
    }
    RB_Language_Ctrl* texts = RB_Language_Ctrl::instance;
    if (itemCtrl) itemCtrl->ShowUpgradeBanner(texts ? texts->Upgradestr_0 : std::string());
    if (tileSavePostion) tileSavePostion->UpgradeFingerOn();
}

void RB_GameManager::SetUpgradeMode(bool on) {
    Upgradebool = on;
    GetEngine().Prefs().SetInt(kUpgradeKey, on ? 1 : 0);
}

void RB_GameManager::UpgradeTap(Vec2 canvasPoint) {
    const Camera* camera = Camera::Main();
    if (!camera || !TileList) return;
    // The ray from the main camera meets the board's plane under the point;
    // each tile's collider is its cell.
    const Vec3 world = camera->CanvasToWorld(canvasPoint);
    const float half = tileWidth / 2;
    for (auto& [id, tile] : spawnedTiles) {
        const Vec3 at = tile->Object().WorldPosition();
        if (tile->Object().tag != "Upgrade") continue;
        if (std::fabs(world.x - at.x) > half || std::fabs(world.y - at.y) > half) continue;
        if (tile->tileAmount < kUpgradeBelow) {
            tile->UpgradeTile();
            board_.Upgrade({tile->currentCol, tile->currentRow});
            SetUpgradeMode(false);
            if (itemCtrl) itemCtrl->UpgradeOff();
            if (tileSavePostion) tileSavePostion->UpgradeFingerOff();
            StartScoreChek();
            DelayTilePosition();
        } else {
            RB_Language_Ctrl* texts = RB_Language_Ctrl::instance;
            if (itemCtrl) itemCtrl->ShowUpgradeBanner(texts ? texts->Upgradestr_1 : std::string());
        }
        return;
    }
}

void RB_GameManager::RewardAds() {
    if (OverAdsPanel) {
        if (SceneObject* child = OverAdsPanel->GetChild(1)) child->SetActive(false);
        OverAdsPanel->SetActive(false);
    }
    if (TileDestroyPanel) TileDestroyPanel->SetActive(false);
    TileDestroy();
}

void RB_GameManager::TileRewardCheck() {
    if (RB_TRewardCtrl::TicketsFor(maxtileAmount) > 0 && tRewardCtrl)
        tRewardCtrl->TileGlowCheck(maxtileAmount);
}

void RB_GameManager::TileRewardBtn() {
    if (tRewardCtrl) tRewardCtrl->TileRewardGet(maxtileAmount);
    // Every ticket reward taken opens the next stage.
    if (stage_Ctrl && RB_TRewardCtrl::TicketsFor(maxtileAmount) > 0) stage_Ctrl->UnlockNext();
    // Zeroed only after the tickets and the stage have used the maximum. A second press then finds
    // TicketsFor(0), which is 0, and neither pays nor unlocks.
    tileAmount = 0;
    maxtileAmount = 0;
}

void RB_GameManager::ChoiceTileChange() {
    if (tileSavePostion) tileSavePostion->TileListSave();
}

}  // namespace grovanta::slidingtile
