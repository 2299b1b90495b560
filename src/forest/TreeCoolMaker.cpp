#include "forest/TreeCoolMaker.h"

#include "core/DataController.h"
#include "core/Services.h"
#include "forest/DownCooltimer.h"
#include "forest/DragAndDrop.h"
#include "forest/TileSavePosition.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "ui/ButtonPressColor.h"
#include "ui/Warnings.h"

namespace grovanta {

using namespace platform;

namespace {

// Warnings and the markers they point at.
constexpr int kWarnNoCharge = 0, kWarnBoardFull = 1, kWarnChargesFull = 2, kWarnNoBluePotion = 3;
constexpr int kMarkCreateButton = 0, kMarkBoard = 1, kMarkBluePotion = 2;
// The item prompt's offers, and what its diamond offer buys.
constexpr int32_t kOfferBlueVideo = 0, kOfferDiamond = 4, kUseBluePotion = 2;
// Achievement counter of blue potions used.
constexpr int32_t kBluePotionAchievement = 4;

std::string Counter(const DataController& data) {
    return std::to_string(data.currentCoolTree()) + "/" + std::to_string(data.maxCoolTree());
}

}  // namespace

void TreeCoolMaker::TreeCoolMake() {
    Engine& engine = GetEngine();
    SceneServices& services = SceneServices::Of(engine);
    services.mainScreen->HideEndFinger();
    if (DragAndDrop* drag = engine.FindComponent<DragAndDrop>(); drag && drag->ButtonCheckbool) return;
    DataController* data = DataController::Of(GetEngine());
    if (data->currentCoolTree() <= 0) {
        ShowWarning(kWarnNoCharge, kMarkCreateButton);
        return;
    }
    if (data->AllTreeCount >= data->maxAllTree()) {
        ShowWarning(kWarnBoardFull, kMarkBoard);
        return;
    }
    // A charge and its experience pay for a tree planted: until the board
    // can plant (its free tiles are found half a second into a start, and
    // a spawn settles first) the button takes no press.
    if (!tileSavePosition) tileSavePosition = engine.FindComponent<TileSavePosition>();
    if (!tileSavePosition || !tileSavePosition->CanPlant()) return;
    data->SetCurrentCoolTree(data->currentCoolTree() - 1);
    tileSavePosition->NewTreeInstantiate();
    PlayEffect(ButtonFXAni, "ButtonFXAni");
    if (downCooltimer) {
        downCooltimer->canSlider = true;
        downCooltimer->Object().SetActive(true);
    }
    services.playerLevel->PurchaseItem();
    services.keyTimers->CreateButtonDayCheck();
}

void TreeCoolMaker::ItemTreeMax() {
    SceneServices& services = SceneServices::Of(GetEngine());
    DataController* data = DataController::Of(GetEngine());
    if (data->ItemBlue() <= 0) {
        ShowWarning(kWarnNoBluePotion, kMarkBluePotion);
        if (data->AutoRutinebool) return;
        MainScreen& screen = *services.mainScreen;
        if (data->Dia() <= 0) {
            screen.AdsPanelOpen(kOfferBlueVideo);
        } else {
            screen.SetUseitem(kUseBluePotion);
            screen.AdsPanelOpen(kOfferDiamond);
        }
        return;
    }
    if (data->currentCoolTree() >= data->maxCoolTree()) {
        ShowWarning(kWarnChargesFull, kMarkCreateButton);
        return;
    }
    if (ItemBtnBlue)
        if (auto* press = ItemBtnBlue->GetComponent<ButtonPressColor>()) press->PressBtn();
    data->SetItemBlue(data->ItemBlue() - 1);
    data->ItemTextInput();
    data->SetCurrentCoolTree(data->maxCoolTree());
    coolTreeCountTextColor();
    PlayEffect(ItemBlueAni, "ItemBlueAni");
    services.achievements->CurrentPlus(kBluePotionAchievement, 1);
}

void TreeCoolMaker::PlayEffect(SceneObject* effect, const char* name) {
    if (!effect) return;
    // Hidden and shown again, so its animation starts over.
    effect->SetActive(false);
    effect->SetActive(true);
    CancelInvoke(name);
    Invoke([effect] { effect->SetActive(false); }, effectSeconds, name);
}

void TreeCoolMaker::AutoZeroTreeCheck() {
    if (DataController::Of(GetEngine())->currentCoolTree() == 0) ItemTreeMax();
}

void TreeCoolMaker::coolTreeCountTextColor() {
    // Every flash keeps its own 0.2 s: a second one within that time shows the
    // newer count, and the plain counter returns when the first one is over.
    StartRoutine(Flash());
}

Routine TreeCoolMaker::Flash() {
    DataController* data = DataController::Of(GetEngine());
    updatebool = true;
    counterShown_ = false;
    if (coolTreeCountText)
        coolTreeCountText->text = "<color=#00ff00>" + std::to_string(data->currentCoolTree()) + "</color>/" +
                                  std::to_string(data->maxCoolTree());
    co_await Seconds(kFlashSeconds);
    updatebool = false;
}

// Hiding the button ends a flash part-way; the plain counter comes back with it.
void TreeCoolMaker::OnDisable() { updatebool = false; }

// The counter is built again only when the store or a field was written since,
// or a flash wrote over it; the label shows the same text on every frame.
void TreeCoolMaker::Update() {
    if (updatebool || !coolTreeCountText) return;
    const platform::ChangeStamp now = GetEngine().Changes();
    if (counterShown_ && counterStamp_ == now && counterLabel_ == coolTreeCountText) return;
    std::string text = Counter(*DataController::Of(GetEngine()));
    if (coolTreeCountText->text != text) coolTreeCountText->text = std::move(text);
    counterStamp_ = now;
    counterLabel_ = coolTreeCountText;
    counterShown_ = true;
}

GROVANTA_REGISTER(TreeCoolMaker) {
    r.Op("TreeCoolMake", &TreeCoolMaker::TreeCoolMake);
    r.Op("ItemTreeMax", &TreeCoolMaker::ItemTreeMax);
    r.Op("AutoZeroTreeCheck", &TreeCoolMaker::AutoZeroTreeCheck);
    r.Op("coolTreeCountTextColor", &TreeCoolMaker::coolTreeCountTextColor);
    r.Field("coolTreeCountText", &TreeCoolMaker::coolTreeCountText);
    r.Field("downCooltimer", &TreeCoolMaker::downCooltimer);
    r.Field("ButtonFXAni", &TreeCoolMaker::ButtonFXAni);
    r.Field("ItemBtnBlue", &TreeCoolMaker::ItemBtnBlue);
    r.Field("ItemBlueAni", &TreeCoolMaker::ItemBlueAni);
    r.Field("tileSavePosition", &TreeCoolMaker::tileSavePosition);
    r.Field("forLoopCtrl", &TreeCoolMaker::forLoopCtrl);
    r.Field("updatebool", &TreeCoolMaker::updatebool);
    r.Field("effectSeconds", &TreeCoolMaker::effectSeconds);
}

}  // namespace grovanta
