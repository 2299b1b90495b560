#include "forest/DragAndDrop.h"

#include <cmath>

#include "core/DataController.h"
#include "core/SceneController.h"
#include "forest/BoardModel.h"
#include "forest/TileMapCtrl.h"
#include "forest/TileSavePosition.h"
#include "forest/TreeInfo.h"
#include "forest/TreeLvupBtnCtrl.h"
#include "platform/Engine.h"
#include "platform/Iso.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"
#include "ui/Warnings.h"

namespace grovanta {

using platform::Engine;
using platform::IsoObject;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr int kNotDeployableWarning = 6;

bool AutoMergeRunning(platform::Engine& engine) {
    DataController* data = DataController::Of(engine);
    return data && data->AutoRutinebool;
}

Vec3 IsoPositionOf(SceneObject* tree) {
    IsoObject* iso = tree ? tree->GetComponent<IsoObject>() : nullptr;
    return iso ? Vec3{iso->isoX, iso->isoY, iso->isoZ} : Vec3{};
}

}  // namespace

DragAndDrop* DragAndDrop::instance = nullptr;

DragAndDrop* DragAndDrop::Instance() { return instance = SceneControllerOrNew(instance); }

void DragAndDrop::Awake() { instance = this; }

// A component whose scene failed to build before it woke gets no OnDestroy:
// the shared pointer must not outlive it all the same.
DragAndDrop::~DragAndDrop() {
    if (instance == this) instance = nullptr;
}

void DragAndDrop::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DragAndDrop::Start() {
    // The first free-tile list and the first save of a fresh board.
    Invoke([this] { EditMode_On_Delay(); }, kFirstRefreshSeconds);
}

SceneObject* DragAndDrop::Overlay() const { return Object().GetChild(0); }

void DragAndDrop::Update() {
    platform::Input& input = GetEngine().GetInput();
    if (input.GetMouseButtonDown()) {
        if (!treeLvipBtnCtrl) treeLvipBtnCtrl = GetEngine().FindComponent<TreeLvupBtnCtrl>();
        bool choosing = treeLvipBtnCtrl && treeLvipBtnCtrl->TreeLvupbool;
        if (AutoMergeRunning(GetEngine()) || choosing) return;
        if (!platform::EventSystem::IsPointerOverControl(GetEngine()) && !_mouseState) Press();
    }
    if (input.GetMouseButtonUp()) {
        if (AutoMergeRunning(GetEngine())) return;
        Release();
    }
    if (_mouseState) Follow();
}

void DragAndDrop::Press() {
    Vec2 pointer = GetEngine().GetInput().MousePosition();
    oldtarget = nullptr;
    target = Pick(pointer);
    if (!target) return;
    if (SceneObject* overlay = Overlay()) overlay->SetActive(true);
    // A new drag starts with no refusal left over from an earlier one.
    TileNotbool = false;
    dragTree_ = target;
    dropDecided_ = false;
    // No save: nothing has moved yet.
    StartEditMode();
    if (TreeInfo* tree = TreeInfo::Of(target)) tree->dropbool = true;
    StartMouseDownPos = IsoPositionOf(target);
    StartMouseDownPos.z = 0;
    _mouseState = true;
    Vec2 onScreen = TileMapCtrl::TileToCanvas(GetEngine(), {StartMouseDownPos.x, StartMouseDownPos.y});
    screenSpace = {onScreen.x, onScreen.y, 0};
    Vec2 under = TileMapCtrl::CanvasToTile(GetEngine(), pointer);
    offset = {StartMouseDownPos.x - under.x, StartMouseDownPos.y - under.y, kHeldLift};
    CurrentVec = StartMouseDownPos;
    MoveTarget(target, {StartMouseDownPos.x, StartMouseDownPos.y, kHeldLift});
}

void DragAndDrop::Release() {
    oldtarget = target;
    _mouseState = false;
    if (SceneObject* overlay = Overlay()) overlay->SetActive(false);
    if (target) {
        if (TreeInfo* tree = TreeInfo::Of(target)) tree->dropbool = false;
        EndEditMode(false);
    }
    // The release's one save.
    MouseUpCheck();
}

void DragAndDrop::Follow() {
    if (!target) return;
    Vec2 under = TileMapCtrl::CanvasToTile(GetEngine(), GetEngine().GetInput().MousePosition());
    // Halves round away from zero, so the tree jumps at the tiles' edges.
    CurrentVec = {std::round(under.x + offset.x), std::round(under.y + offset.y), offset.z};
    MoveTarget(target, CurrentVec);
    if (tileMapCtrl) tileMapCtrl->RecountTiles();
}

void DragAndDrop::MoveTarget(SceneObject* tree, Vec3 to) {
    IsoObject* iso = tree ? tree->GetComponent<IsoObject>() : nullptr;
    if (!iso) return;
    iso->isoZ = to.z;
    iso->SetIsoPosition(to.x, to.y);
}

void DragAndDrop::EditMode_On() {
    StartEditMode();
    if (tileSavePosition) tileSavePosition->SaveBoard();
}

void DragAndDrop::StartEditMode() {
    if (tileMapCtrl) tileMapCtrl->TileEditOn();
    ButtonCheckbool = true;
    RefreshFreeTiles();
}

void DragAndDrop::EditMode_On_Delay() {
    RefreshFreeTiles();
    if (tileSavePosition) tileSavePosition->SaveBoard();
}

void DragAndDrop::RefreshFreeTiles() {
    if (tileMapCtrl) tileMapCtrl->TilePlaceListRemove();
    ButtonCheckbool = false;
}

bool DragAndDrop::DropRefused() const {
    if (!dragTree_ || !tileSavePosition) return false;
    // The board holds the tree where it hovers, picked up from StartMouseDownPos.
    board::Board model = tileSavePosition->Model();
    if (!model.Held()) return false;
    model.Hover(board::NearestTile(CurrentVec.x, CurrentVec.y));
    // Only a move onto a free tile is let go there: an equal tree would have
    // merged on contact already, so one still standing there refuses the place.
    return model.Drop().outcome != board::Outcome::Moved;
}

void DragAndDrop::EditMode_Off() { EndEditMode(true); }

void DragAndDrop::EndEditMode(bool save) {
    if (ButtonCheckbool) {
        // A spawn is settling; the drop is settled when it has (SpawnSettled).
        editOffSkipped_ = true;
        return;
    }
    editOffSkipped_ = false;
    if (tileMapCtrl) tileMapCtrl->TileEditOff();
    if (dragTree_) {
        // The drop place of a drag by hand, judged from the trees' tiles where
        // it lies now: off the board, or on another tree's tile. Contact reports
        // alone would keep a refusal from a tree the drag only passed over.
        TileNotbool = DropRefused();
    }
    if (TileNotbool) TileNotEdit();
    if (EditObj) EditObj->SetActive(false);
    if (dragTree_) {
        Vec3 at = IsoPositionOf(dragTree_);
        MoveTarget(dragTree_, {at.x, at.y, 0});
    }
    // Dropped: from here on the tree is saved where it stands, and the free
    // tiles are counted with it there.
    dragTree_ = nullptr;
    target = nullptr;
    RefreshFreeTiles();
    if (save && tileSavePosition) tileSavePosition->SaveBoard();
}

void DragAndDrop::TileNotEdit() {
    if (AutoMergeRunning(GetEngine())) return;
    SceneObject* tree = target ? target : oldtarget;
    if (tree) MoveTarget(tree, StartMouseDownPos);
    ShowWarning(kNotDeployableWarning);
    TileNotbool = false;
    Invoke(
        [this] {
            if (tileMapCtrl) tileMapCtrl->TilePlaceListRemove();
        },
        kRefusedRefreshSeconds);
}

void DragAndDrop::MouseUpCheck() {
    if (tileSavePosition) tileSavePosition->SaveBoard();
    if (forLoopCtrl) forLoopCtrl->FindTreeLevelLoad();
    target = nullptr;
}

void DragAndDrop::TreesMerged() {
    TileNotbool = false;
    // The survivor stays on the tile where it merged, so the drop is decided
    // even if a settling spawn makes the edit mode end wait.
    dropDecided_ = true;
    EditMode_Off();
}

const SceneObject* DragAndDrop::PickedUp(int32_t& x, int32_t& y) const {
    if (!dragTree_ || dropDecided_) return nullptr;
    board::Tile from = board::NearestTile(StartMouseDownPos.x, StartMouseDownPos.y);
    x = from.x;
    y = from.y;
    return dragTree_;
}

void DragAndDrop::SpawnSettled() {
    if (!editOffSkipped_ || _mouseState) return;
    EndEditMode(false);
    MouseUpCheck();
}

SceneObject* DragAndDrop::Pick(Vec2 canvasPoint) {
    SceneObject* tree = TileMapCtrl::TreeUnder(GetEngine(), canvasPoint);
    if (!tree) return nullptr;
    EditObj = tree->GetChild(3);
    if (EditObj) EditObj->SetActive(true);
    return tree;
}

GROVANTA_REGISTER(DragAndDrop) {
    r.Field("_mouseState", &DragAndDrop::_mouseState);
    r.Field("target", &DragAndDrop::target);
    r.Field("oldtarget", &DragAndDrop::oldtarget);
    r.Field("tileMapCtrl", &DragAndDrop::tileMapCtrl);
    r.Field("tileSavePosition", &DragAndDrop::tileSavePosition);
    r.Field("forLoopCtrl", &DragAndDrop::forLoopCtrl);
    r.Field("treeLvipBtnCtrl", &DragAndDrop::treeLvipBtnCtrl);
    r.Field("pointerId", &DragAndDrop::pointerId);
    r.Field("ButtonCheckbool", &DragAndDrop::ButtonCheckbool);
    r.Field("EditObj", &DragAndDrop::EditObj);
    r.Field("TileNotbool", &DragAndDrop::TileNotbool);
    r.Op("EditMode_On", &DragAndDrop::EditMode_On);
    r.Op("EditMode_Off", &DragAndDrop::EditMode_Off);
    r.Op("EditMode_On_Delay", &DragAndDrop::EditMode_On_Delay);
    r.Op("TileNotEdit", &DragAndDrop::TileNotEdit);
    r.Op("MouseUpCheck", &DragAndDrop::MouseUpCheck);
    RegisterSharedField("instance", &DragAndDrop::instance);
}

}  // namespace grovanta
