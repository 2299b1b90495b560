#include "forest/TreeLvupBtnCtrl.h"

#include "core/DataController.h"
#include "forest/TileMapCtrl.h"
#include "forest/TileSavePosition.h"
#include "forest/TreeInfo.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "ui/Texts.h"
#include "ui/Warnings.h"

namespace grovanta {

using namespace platform;

namespace {

constexpr int kWarnAutoInUse = 7;

}  // namespace

int32_t TreeLvupBtnCtrl::Price() const { return kBasePrice + DataController::Of(GetEngine())->TreeLvDia(); }

void TreeLvupBtnCtrl::ShowPrice() {
    std::string price = std::to_string(Price());
    if (LvDiatext) LvDiatext->text = price;
    for (Label* copy : priceCopies) copy->text = price;
}

// Compared by address only: a tree the board destroyed since it was chosen
// must not be looked into.
bool TreeLvupBtnCtrl::TargetOnBoard() const {
    if (!target) return false;
    auto* board = GetEngine().FindComponent<TileSavePosition>();
    if (!board) return false;
    SceneObject& trees = board->Object();
    for (size_t k = 0; k < trees.ChildCount(); ++k)
        if (trees.GetChild(k) == target) return !target->Destroying();
    return false;
}

void TreeLvupBtnCtrl::Start() {
    ShowPrice();
    pointerId = 0;
}

void TreeLvupBtnCtrl::BtnChoice() {
    DataController* data = DataController::Of(GetEngine());
    if (data->AutoRutinebool) {
        ShowWarning(kWarnAutoInUse);
        return;
    }
    // The lock stands over the button while the diamonds do not cover the price;
    // a press that reaches here some other way is refused the same.
    if (data->Dia() < Price()) return;
    TreeLvupbool = true;
    if (Choicetext) Choicetext->Object().SetActive(true);
    if (CancelBtn) CancelBtn->Object().SetActive(true);
}

void TreeLvupBtnCtrl::TreeLvupPanel_Yes() {
    DataController* data = DataController::Of(GetEngine());
    TreeInfo* tree = TargetOnBoard() ? TreeInfo::Of(target) : nullptr;
    // A tree merged away since it was chosen (number 0, put away) is not raised,
    // and diamonds spent elsewhere meanwhile do not go below zero.
    if (tree && target->ActiveInHierarchy() && tree->TreeNum > 0 && data->Dia() >= Price()) {
        tree->TreeLvupItem();
        // The diamonds are stored at once; the raised level is saved with them,
        // in the same action, so a kill before the next move cannot take the
        // level away while keeping the price paid.
        if (auto* board = GetEngine().FindComponent<TileSavePosition>()) board->SaveBoard();
    }
    TreeLvupPanel_No();
    ShowPrice();
}

void TreeLvupBtnCtrl::TreeLvupPanel_No() {
    TreeLvupbool = false;
    if (Choicetext) Choicetext->Object().SetActive(false);
    target = nullptr;
    if (TreeLvupPanel) TreeLvupPanel->SetActive(false);
    if (CancelBtn) CancelBtn->Object().SetActive(false);
}

void TreeLvupBtnCtrl::Update() {
    Engine& engine = GetEngine();
    DataController* data = DataController::Of(GetEngine());
    bool locked = data->Dia() < Price();
    if (DiaLock && DiaLock->ActiveSelf() != locked) DiaLock->SetActive(locked);
    if (lvupButton) lvupButton->interactable = !locked;
    // A chosen tree the board has since destroyed is no longer chosen.
    if (target && !TargetOnBoard()) target = nullptr;

    Input& in = engine.GetInput();
    if (!in.GetMouseButtonDown() || data->AutoRutinebool || !TreeLvupbool) return;
    if (EventSystem::IsPointerOverControl(engine) || target) return;
    // Picked as the drag controller picks, without its selection marker.
    SceneObject* picked = TileMapCtrl::TreeUnder(engine, in.MousePosition());
    TreeInfo* tree = TreeInfo::Of(picked);
    if (!tree) return;
    target = picked;
    if (TreeLvupPanel) TreeLvupPanel->SetActive(true);
    if (TreePanelImage) TreePanelImage->sprite = TreeInfo::SpritePath(tree->treeType, tree->TreeNum);
    if (targetLvtext) targetLvtext->text = Text("fixed", "targetLevelText") + std::to_string(tree->TreeNum);
    TreeLvupbool = false;
}

GROVANTA_REGISTER(TreeLvupBtnCtrl) {
    r.Op("BtnChoice", &TreeLvupBtnCtrl::BtnChoice);
    r.Op("TreeLvupPanel_Yes", &TreeLvupBtnCtrl::TreeLvupPanel_Yes);
    r.Op("TreeLvupPanel_No", &TreeLvupBtnCtrl::TreeLvupPanel_No);
    r.ReadOnly("Price", &TreeLvupBtnCtrl::Price);
    r.Field("Choicetext", &TreeLvupBtnCtrl::Choicetext);
    r.Field("DiaLock", &TreeLvupBtnCtrl::DiaLock);
    r.Field("target", &TreeLvupBtnCtrl::target);
    r.Field("targetLvtext", &TreeLvupBtnCtrl::targetLvtext);
    r.Field("LvDiatext", &TreeLvupBtnCtrl::LvDiatext);
    r.Field("TreeLvupPanel", &TreeLvupBtnCtrl::TreeLvupPanel);
    r.Field("TreePanelImage", &TreeLvupBtnCtrl::TreePanelImage);
    r.Field("CancelBtn", &TreeLvupBtnCtrl::CancelBtn);
    r.Field("lvupButton", &TreeLvupBtnCtrl::lvupButton);
    r.Field("priceCopies", &TreeLvupBtnCtrl::priceCopies);
    r.Field("TreeLvupbool", &TreeLvupBtnCtrl::TreeLvupbool);
    r.Field("pointerId", &TreeLvupBtnCtrl::pointerId);
}

}  // namespace grovanta
