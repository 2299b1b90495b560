/*
 * Moves and zooms the board camera from touch, mouse and wheel input. Update decides each frame
 * whether the input is a pinch, a wheel turn or a pan, and OnDrag applies pinches and pans by
 * comparing with the previous frame's distance or position. ExitDrag clears those two values
 * between gestures, and KeepBoardOnScreen limits the camera after each change.
 */
#include "forest/CamMoveDragZoom.h"

#include <algorithm>

#include "forest/DragAndDrop.h"
#include "forest/TreeLvupBtnCtrl.h"
#include "platform/Engine.h"
#include "platform/Iso.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace grovanta {

using namespace platform;

namespace {

// The board is 10 x 10 tiles; its centre lies between tiles 4 and 5.
constexpr float kBoardCentreTile = 4.5f;

}  // namespace

void CamMoveDragZoom::OnDrag() {
    if (touchbool || !cam) return;
    auto* camera = cam->GetComponent<Camera>();
    if (!camera) return;
    Engine& engine = GetEngine();
    Input& in = engine.GetInput();
    float dt = static_cast<float>(engine.DeltaTime());
    if (in.TouchCount() >= 2) {
        float d = (in.GetTouch(0).position - in.GetTouch(1).position).Length();
        // Zero means no earlier distance, so the first frame of a pinch only records one. Later
        // frames use just the direction of the change; the amount comes from zoomSpeed and the
        // frame time.
        if (prevDistance != 0) {
            if (d > prevDistance && camera->orthographicSize > kMinSize)
                camera->orthographicSize -= zoomSpeed * dt;
            else if (d < prevDistance && camera->orthographicSize < kMaxSize)
                camera->orthographicSize += zoomSpeed * dt;
        }
        prevDistance = d;
    } else {
        Vec2 p = in.MousePosition();
        // A zero prevPos marks the start of a pan: this frame only records the pointer, which
        // keeps the camera from jumping.
        if (!(prevPos == Vec2{})) {
            // The board follows the finger at a constant speed: the camera goes the other way.
            // Canvas y grows downwards, world y upwards.
            Vec2 dir = (p - prevPos).Normalized();
            float step = moveSpeed * dt;
            cam->position.x -= dir.x * step;
            cam->position.y += dir.y * step;
        }
        prevPos = p;
    }
    KeepBoardOnScreen();
}

void CamMoveDragZoom::ExitDrag() {
    prevPos = {};
    prevDistance = 0;
}

void CamMoveDragZoom::KeepBoardOnScreen() {
    if (!cam) return;
    auto* camera = cam->GetComponent<Camera>();
    if (!camera) return;
    Vec2 centre = GetEngine().Iso().ToWorld(kBoardCentreTile, kBoardCentreTile);
    float ppu = camera->PixelsPerUnit();
    const Rect& v = camera->viewport;
    const Rect& b = keepBoardCentreIn;
    // The canvas limits are turned into camera limits. With midX 360, ppu 100 and a rectangle from
    // x 60 to 660, the camera may stand up to 3 units either side of the centre.
    float midX = v.x + v.w / 2, midY = v.y + v.h / 2;
    // Canvas x of the centre = midX + (centre.x - cam.x) * ppu; canvas y = midY - (centre.y - cam.y) * ppu.
    float minX = centre.x - (b.x + b.w - midX) / ppu, maxX = centre.x - (b.x - midX) / ppu;
    float minY = centre.y + (b.y - midY) / ppu, maxY = centre.y + (b.y + b.h - midY) / ppu;
    // std::clamp needs min <= max, which holds while ppu is positive and the rectangle's width and
    // height are not negative.
    cam->position.x = std::clamp(cam->position.x, minX, maxX);
    cam->position.y = std::clamp(cam->position.y, minY, maxY);
}

void CamMoveDragZoom::Update() {
    Engine& engine = GetEngine();
    Input& in = engine.GetInput();
    Rect area = Object().WorldRect();
    Vec2 p = in.MousePosition();

    if (in.TouchCount() >= 2) {
        // A pinch ends the pan for good: when one finger lifts, the other moves nothing until a
        // new press.
        panning_ = false;
        prevPos = {};
        pinching_ = true;
        OnDrag();
        return;
    }
    if (pinching_) {
        pinching_ = false;
        ExitDrag();
    }

    if (in.WheelDelta() != 0 && area.Contains(p) && !EventSystem::IsPointerOverControl(engine) && cam &&
        !touchbool) {
        if (auto* camera = cam->GetComponent<Camera>()) {
            // Away from the player zooms in: a smaller view.
            camera->orthographicSize =
                std::clamp(camera->orthographicSize - in.WheelDelta() * wheelStep, kMinSize, kMaxSize);
            KeepBoardOnScreen();
        }
    }

    if (in.GetMouseButtonDown()) {
        // Cleared before the first OnDrag, so that call records the press point instead of
        // measuring from an old one.
        ExitDrag();
        auto* lvup = engine.FindComponent<TreeLvupBtnCtrl>();
        bool choosing = lvup && lvup->TreeLvupbool;
        panning_ = area.Contains(p) && !EventSystem::IsPointerOverControl(engine) && !choosing;
        if (panning_) OnDrag();
    } else if (in.GetMouseButton() && panning_) {
        // A press that picked a tree belongs to the tree from then on.
        DragAndDrop* drag = engine.FindComponent<DragAndDrop>();
        if (drag && drag->_mouseState) {
            // Once dropped, the pan does not resume when the tree is released; it takes a new
            // press.
            panning_ = false;
            ExitDrag();
        } else {
            OnDrag();
        }
    }
    // Tested apart from the press branch, so a press and release within one frame still ends the
    // pan.
    if (in.GetMouseButtonUp() && panning_) {
        panning_ = false;
        ExitDrag();
    }
}

GROVANTA_REGISTER(CamMoveDragZoom) {
    r.Op("OnDrag", &CamMoveDragZoom::OnDrag);
    r.Op("ExitDrag", &CamMoveDragZoom::ExitDrag);
    r.Field("moveSpeed", &CamMoveDragZoom::moveSpeed);
    r.Field("zoomSpeed", &CamMoveDragZoom::zoomSpeed);
    r.Field("cam", &CamMoveDragZoom::cam);
    r.ReadOnly("prevPos", &CamMoveDragZoom::PrevPos);
    r.Field("prevDistance", &CamMoveDragZoom::prevDistance);
    r.Field("touchbool", &CamMoveDragZoom::touchbool);
    r.Field("wheelStep", &CamMoveDragZoom::wheelStep);
    r.Field("keepBoardCentreIn", &CamMoveDragZoom::keepBoardCentreIn);
}

}  // namespace grovanta
