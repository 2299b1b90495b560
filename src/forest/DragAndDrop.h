#pragma once

#include <cstdint>

#include "forest/BoardLinks.h"
#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/SceneObject.h"

namespace grovanta {

class TileMapCtrl;
class TileSavePosition;
class TreeLvupBtnCtrl;

// The drag controller: a press on a tree picks it up and switches edit mode
// on, the tree follows the pointer from whole tile to whole tile keeping the
// grab offset, and the release drops it, or sends it back with warning 6 when
// the place is off the board or taken.
class DragAndDrop : public DragLink {
  public:
    GROVANTA_COMPONENT(DragAndDrop)
    using SceneObject = platform::SceneObject;
    using Vec3 = platform::Vec3;

    // The free-tile list is first built and the board first saved this long after start.
    static constexpr double kFirstRefreshSeconds = 0.5;
    // A held tree is lifted this much (in tile heights) so it floats over the board.
    static constexpr float kHeldLift = 0.25f;
    // After a refused drop the free-tile list is refreshed this much later.
    static constexpr double kRefusedRefreshSeconds = 0.1;

    static DragAndDrop* instance;
    // The scene's drag controller, or a new object "DragAndDrop" with one.
    static DragAndDrop* Instance();

    bool _mouseState = false;
    SceneObject* target = nullptr;
    SceneObject* oldtarget = nullptr;
    Vec3 screenSpace;
    Vec3 offset;
    Vec3 CurrentVec;
    Vec3 StartMouseDownPos;
    TileMapCtrl* tileMapCtrl = nullptr;
    TileSavePosition* tileSavePosition = nullptr;
    AutoMergeLink* forLoopCtrl = nullptr;
    TreeLvupBtnCtrl* treeLvipBtnCtrl = nullptr;
    int32_t pointerId = 0;
    bool ButtonCheckbool = false;
    SceneObject* EditObj = nullptr;
    bool TileNotbool = false;

    void EditMode_On();
    void EditMode_Off();
    void EditMode_On_Delay();
    // A refused drop: the tree goes back to where it was picked up, with warning 6.
    void TileNotEdit() override;
    // Saves the board, recounts it and lets go of the target.
    void MouseUpCheck();
    // The tree under a canvas point (selection marker shown), or null.
    SceneObject* Pick(platform::Vec2 canvasPoint);

    // What the trees, the tiles and the board ask of the drag controller.
    bool Holding() const override { return _mouseState; }
    bool SpawnBusy() const override { return ButtonCheckbool; }
    void SetSpawnBusy(bool busy) override { ButtonCheckbool = busy; }
    void SetDropRefused(bool refused) override { TileNotbool = refused; }
    void TreesMerged() override;
    // A spawn has settled: an edit-mode end that it made us skip is done now.
    void SpawnSettled() override;
    const SceneObject* PickedUp(int32_t& x, int32_t& y) const override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    ~DragAndDrop() override;

  private:
    void Press();
    void Release();
    void Follow();
    void MoveTarget(SceneObject* tree, Vec3 to);
    SceneObject* Overlay() const;
    // The board's verdict on letting the tree dragged by hand go where it is.
    bool DropRefused() const;
    // The free-tile list anew; it also clears ButtonCheckbool.
    void RefreshFreeTiles();
    // EditMode_On without its save.
    void StartEditMode();
    // EditMode_Off; the release and a settled spawn save once after it themselves.
    void EndEditMode(bool save);
    // The tree of a drag by hand, from the pick until its edit mode ends.
    SceneObject* dragTree_ = nullptr;
    // The drag by hand has come to a merge; the tree is no longer held in the board's eyes.
    bool dropDecided_ = false;
    bool editOffSkipped_ = false;
};

}  // namespace grovanta
