#pragma once

// What the board's lower pieces (a tree, a tile, the tile map, the board's
// save, the gauges) ask of the controllers above them. Each controller
// derives from its link and the pieces below reach it through the link, so a
// component's source includes only what lies below it. From the bottom up:
//
//   BoardModel, BoardLinks
//   TreeInfo, TileDropCheck, TileMapCtrl, TileSavePosition, TreeLvupBtnCtrl
//   DragAndDrop (the held tree)
//   DownCooltimer, TreeCoolMaker (the create button and its refill)
//   AutoCooltimer, ForLoopCtrl (the recount and auto-merge)

#include <cstdint>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace grovanta {

// The drag controller (DragAndDrop), as the trees, the tiles and the board see it.
class DragLink : public platform::Component {
  public:
    // A tree follows the pointer.
    virtual bool Holding() const = 0;
    // A spawn is settling (ButtonCheckbool): spawns and edit-mode ends wait.
    virtual bool SpawnBusy() const = 0;
    virtual void SetSpawnBusy(bool busy) = 0;
    // The held tree stands where it may not be dropped (TileNotbool).
    virtual void SetDropRefused(bool refused) = 0;
    // A refused drop: the tree goes back to where it was picked up.
    virtual void TileNotEdit() = 0;
    // The held tree merged into another: the drag is over on the spot.
    virtual void TreesMerged() = 0;
    // The spawn that made an edit-mode end wait has settled.
    virtual void SpawnSettled() = 0;
    // The tree dragged by hand until it is dropped, and the tile it was picked
    // up from: where the board saves it, where a refused drop returns it, and
    // a tile no new tree takes meanwhile. Null when no tree is held.
    virtual const platform::SceneObject* PickedUp(int32_t& x, int32_t& y) const = 0;
};

// The recount and auto-merge controller (ForLoopCtrl), as the board and its trees see it.
class AutoMergeLink : public platform::Component {
  public:
    // The board recount: counts per level and the next pair.
    virtual void FindTreeLevelLoad() = 0;
    // A merge took the moving tree of the pair off the board.
    virtual void TreesMerged() = 0;
    // The tile the moving tree of the current step left, while it slides.
    virtual bool StepOrigin(const platform::SceneObject* tree, int32_t& x, int32_t& y) const = 0;
    // The run gauge ran out: the run ends at its next step.
    virtual void RunTimeOver() = 0;
};

// The create button (TreeCoolMaker), as its refill gauge sees it.
class ChargeCounterLink : public platform::Component {
  public:
    // The counter's green flash when a charge comes in.
    virtual void coolTreeCountTextColor() = 0;
};

}  // namespace grovanta
