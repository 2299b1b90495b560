#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/SceneObject.h"

namespace grovanta {

// The drag area over the forest: one finger pans the board camera, two fingers
// (or the mouse wheel) zoom it. A press on a tree or a control is not a pan:
// the tree is dragged or the control pressed instead. However it is panned or
// zoomed, the board's centre stays inside `keepBoardCentreIn`, so the board
// cannot be lost off screen.
class CamMoveDragZoom : public platform::Component {
  public:
    GROVANTA_COMPONENT(CamMoveDragZoom)

    float moveSpeed = 10;  // world units per second
    float zoomSpeed = 8;   // orthographic size per second
    platform::SceneObject* cam = nullptr;
    platform::Vec2 prevPos;  // (0, 0): none
    float prevDistance = 0;  // 0: none
    bool touchbool = false;  // drags are ignored while set

    // Pinching shrinks the view down to about kMinSize and grows it up to about kMaxSize.
    static constexpr float kMinSize = 5, kMaxSize = 18;
    float wheelStep = 1;                                // orthographic size per wheel notch
    platform::Rect keepBoardCentreIn{0, 0, 720, 1280};  // canvas pixels

    // One drag event: the current pointer or the two touches.
    void OnDrag();
    void ExitDrag();
    // Moves the camera back so the board's centre is inside keepBoardCentreIn.
    void KeepBoardOnScreen();
    // prevPos as x, y, for tools.
    std::vector<float> PrevPos() const { return {prevPos.x, prevPos.y}; }

    void Update() override;

  private:
    bool panning_ = false;  // this press began on open ground of the drag area
    bool pinching_ = false;
};

}  // namespace grovanta
