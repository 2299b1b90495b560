#include "forest/TreeLvupBtnCtrl.h"

#include <cmath>
#include <vector>

#include "core/DataController.h"
#include "platform/Engine.h"
#include "platform/Iso.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "ui/Warnings.h"

namespace grovanta {

using namespace platform;

namespace {

constexpr int kWarnAutoInUse = 7;

// The tree component of a board tree, as the registry knows it.
Component* TreeOf(SceneObject* tree) {
    if (!tree) return nullptr;
    for (auto& c : tree->Components())
        if (std::string_view(c->ClassName()) == "TreeInfo") return c.get();
    return nullptr;
}

Value TreeField(Component& tree, const char* field) {
    const ClassInfo* info = Registry::Get().Find("TreeInfo");
    if (!info) return {};
    auto it = info->fields.find(field);
    return it == info->fields.end() ? Value{} : it->second.get(tree);
}

int32_t AsInt(const Value& v) {
    if (auto* i = std::get_if<int32_t>(&v.v)) return *i;
    return 0;
}

}  // namespace

int32_t TreeLvupBtnCtrl::Price() const { return kBasePrice + DataController::Instance()->TreeLvDia(); }

void TreeLvupBtnCtrl::ShowPrice() {
    std::string price = std::to_string(Price());
    if (LvDiatext) LvDiatext->text = price;
    if (panelPriceText) panelPriceText->text = price;
}

void TreeLvupBtnCtrl::Start() {
    ShowPrice();
    pointerId = 0;
}

void TreeLvupBtnCtrl::BtnChoice() {
    DataController* data = DataController::Instance();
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
    DataController* data = DataController::Instance();
    Component* tree = TreeOf(target);
    // A tree merged away since it was chosen (number 0, put away) is not raised,
    // and diamonds spent elsewhere meanwhile do not go below zero.
    bool sound = tree && target->ActiveInHierarchy() && AsInt(TreeField(*tree, "TreeNum")) > 0 &&
                 data->Dia() >= Price();
    if (sound) {
        const ClassInfo* info = Registry::Get().Find("TreeInfo");
        auto op = info ? info->ops.find("TreeLvupItem") : decltype(info->ops.end()){};
        if (info && op != info->ops.end()) {
            std::string error;
            op->second(*tree, {}, error);
            if (!error.empty()) LogLine("TreeLvupBtnCtrl: TreeLvupItem: " + error);
        }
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

SceneObject* TreeLvupBtnCtrl::PickTree(Vec2 p) const {
    Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    Vec3 world = camera->CanvasToWorld(p);
    Vec2 tile = GetEngine().Iso().FromWorld({world.x, world.y});
    float tx = std::round(tile.x), ty = std::round(tile.y);
    for (IsoObject* o : GetEngine().Iso().Objects()) {
        SceneObject& obj = o->Object();
        if (obj.tag != "Target" || !obj.ActiveInHierarchy()) continue;
        if (std::round(o->isoX) == tx && std::round(o->isoY) == ty) return &obj;
    }
    return nullptr;
}

void TreeLvupBtnCtrl::Update() {
    Engine& engine = GetEngine();
    DataController* data = DataController::Instance();
    bool locked = data->Dia() < Price();
    if (DiaLock && DiaLock->ActiveSelf() != locked) DiaLock->SetActive(locked);
    if (lvupButton) lvupButton->interactable = !locked;

    Input& in = engine.GetInput();
    if (!in.GetMouseButtonDown() || data->AutoRutinebool || !TreeLvupbool) return;
    if (EventSystem::IsPointerOverControl(engine) || target) return;
    SceneObject* picked = PickTree(in.MousePosition());
    Component* tree = TreeOf(picked);
    if (!tree) return;
    target = picked;
    if (TreeLvupPanel) TreeLvupPanel->SetActive(true);
    int32_t number = AsInt(TreeField(*tree, "TreeNum"));
    bool special = AsInt(TreeField(*tree, "treeType")) == 1;
    if (TreePanelImage)
        TreePanelImage->sprite = (special ? "Special/Special_" : "Tree/Tree_") + std::to_string(number);
    if (targetLvtext) targetLvtext->text = "Lv." + std::to_string(number);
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
    r.Field("TreeLvupbool", &TreeLvupBtnCtrl::TreeLvupbool);
    r.Field("pointerId", &TreeLvupBtnCtrl::pointerId);
}

}  // namespace grovanta
