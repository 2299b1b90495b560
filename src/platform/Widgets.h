#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace grovanta::platform {

// Receives pointer events from the event system (buttons, scroll views, drag areas).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(Vec2) {}
    virtual void OnDrag(Vec2) {}
    virtual void OnEndDrag(Vec2) {}
    virtual void OnPointerUp(Vec2) {}
    virtual void OnPointerClick(Vec2) {}
    virtual void OnScroll(float) {}
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// A text on the canvas. Rich text: <color=#rrggbb>…</color>.
class Label : public Component {
public:
    GROVANTA_COMPONENT(Label)
    std::string text;
    float fontSize = 24;
    Color color{0.2f, 0.15f, 0.1f, 1};
    HAlign align = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = true;
    bool bold = false;
    bool richText = true;
    bool raycastTarget = false;
    // Shrinks the font until the text fits its rect, down to this size (0: never).
    float minFontSize = 0;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A picture on the canvas, by resource path; "" draws a plain rectangle in `color`.
class Image : public Component {
public:
    GROVANTA_COMPONENT(Image)
    std::string sprite;
    Color color{1, 1, 1, 1};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    bool raycastTarget = true;
    bool preserveAspect = false;
};

// A button: on click it runs its bound operations ("Class.Operation [args]")
// and callbacks, unless it is not interactable.
class Button : public Component, public PointerHandler {
public:
    GROVANTA_COMPONENT(Button)
    bool interactable = true;
    std::vector<std::string> onClickCalls;
    std::vector<std::function<void()>> onClick;
    bool pressed = false;  // held down right now, for the pressed look

    void Bind(std::string call) { onClickCalls.push_back(std::move(call)); }
    void Click();
    void OnPointerDown(Vec2) override;
    void OnPointerUp(Vec2) override;
    void OnPointerClick(Vec2) override;
};

// A horizontal slider; pressing or dragging along its rect sets the value.
class Slider : public Component, public PointerHandler {
public:
    GROVANTA_COMPONENT(Slider)
    float value = 0, minValue = 0, maxValue = 1;
    bool interactable = true;
    std::function<void(float)> onValueChanged;
    void SetValue(float v);
    float Normalized() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0; }
    void OnPointerDown(Vec2 p) override;
    void OnDrag(Vec2 p) override;

private:
    void SetFromPointer(Vec2 p);
};

// A vertical scrollbar; dragging its handle moves the value (and the scroll view it belongs to).
class Scrollbar : public Component, public PointerHandler {
public:
    GROVANTA_COMPONENT(Scrollbar)
    float value = 1;  // 1: top, 0: bottom
    float size = 1;   // share of the content that is visible
    void OnPointerDown(Vec2 p) override;
    void OnDrag(Vec2 p) override;

private:
    Vec2 last_;
};

// A scroll view: its object's rect is the viewport; `content` (a child) moves
// vertically under it, by dragging or the mouse wheel.
class ScrollRect : public Component, public PointerHandler {
public:
    GROVANTA_COMPONENT(ScrollRect)
    SceneObject* content = nullptr;
    Scrollbar* verticalScrollbar = nullptr;
    float wheelStep = 80;  // canvas pixels per wheel notch

    void ScrollBy(float pixels);
    float MaxScroll() const;
    void Update() override;
    void OnPointerDown(Vec2 p) override;
    void OnDrag(Vec2 p) override;
    void OnScroll(float steps) override;

private:
    Vec2 last_;
    float barValue_ = -1;  // the scrollbar value last written, to notice when game code sets it
};

// Answers a press that cannot act (on a locked or greyed control) with a short sideways
// shake of the object and everything on it, so the player sees the press was taken and
// refused. It only moves the picture: no field the game or a tool reads changes, nothing is
// written. The event system starts it; it steps only while it shakes.
class RefusalShake : public Component {
public:
    GROVANTA_COMPONENT(RefusalShake)
    float seconds = 0.3f;
    float amplitude = 6;  // canvas pixels at the start; it dies away to 0
    float cycles = 3;     // back-and-forths in `seconds`
    float offsetX = 0;    // where the picture stands now, relative to the rect

    void Shake();
    void Awake() override;
    void Update() override;
    // The one that answers a click on `hit`: the nearest above it, unless a usable button on
    // the way there takes the click; null when there is none.
    static RefusalShake* Refusing(SceneObject& hit);

private:
    float elapsed_ = 0;
};

// On a canvas root: where it stands among the screen's canvases. Higher
// orders draw over lower ones and take the pointer first; equal orders keep
// the order of the roots. An overlay carried over a scene load (the loading
// screen) stays on top of the canvas the next scene builds.
class Canvas : public Component {
public:
    GROVANTA_COMPONENT(Canvas)
    int sortingOrder = 0;
};

// The canvas roots of the scene, bottom first, as they are drawn.
std::vector<SceneObject*> CanvasRootsInDrawOrder(const class Engine& engine);

// Alpha and input blocking for a subtree.
class CanvasGroup : public Component {
public:
    GROVANTA_COMPONENT(CanvasGroup)
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// How a world picture is placed and how strongly it shows at one moment.
struct SpritePose {
    Vec2 pivot{0.5f, 0.5f};
    bool pictureAnchor = true;
    float alpha = 1;
};

// A picture that moves by itself: its pose is worked out from the game time
// when it is drawn, so no per-frame step has to move it.
class SpriteMotion {
public:
    virtual ~SpriteMotion() = default;
    virtual void Pose(double time, SpritePose& pose) const = 0;
};

// A picture in the world (trees, tiles), drawn through the main camera.
class SpriteRenderer : public Component {
public:
    GROVANTA_COMPONENT(SpriteRenderer)
    std::string sprite;
    Color color{1, 1, 1, 1};
    int sortingOrder = 0;
    bool flipX = false;
    float width = 1.6f;  // world units; the height follows the picture's aspect
    Vec2 pivot{0.5f, 0.5f};  // 0,0 bottom-left of the picture
    // Above 0: the picture's size is its pixels over this, so taller pictures (higher trees)
    // stand taller; 0: `width` sets the size.
    float pixelsPerUnit = 0;
    // The picture's own ground point (a tree's trunk base, a tile's centre) sits on the
    // position; false: `pivot` does.
    bool pictureAnchor = true;
    // Set by the component that moves the picture; it goes with the object, as this does.
    const SpriteMotion* motion = nullptr;

    // The pivot, anchor and opacity to draw with at game time `time`.
    SpritePose PoseAt(double time) const {
        SpritePose pose{pivot, pictureAnchor, color.a};
        if (motion) motion->Pose(time, pose);
        return pose;
    }
};

// An orthographic camera looking at the world. Position comes from its object.
class Camera : public Component {
public:
    GROVANTA_COMPONENT(Camera)
    float orthographicSize = 8.5f;  // half the viewport's height, in world units
    Rect viewport{0, 0, 720, 1280};  // canvas pixels it draws into
    bool isMain = true;
    Color background = Color::Hex(0x9FE0FF);
    // A picture stretched over the viewport before the world (the sky); "" only clears.
    std::string backgroundSprite;

    float PixelsPerUnit() const { return viewport.h / (2 * orthographicSize); }
    Vec2 WorldToCanvas(Vec3 world) const;
    Vec3 CanvasToWorld(Vec2 canvas) const;
    static Camera* Main();
};

// Routes the pointer to canvas controls: press, drag, release and click go
// to the topmost control under the pointer that takes them.
class EventSystem {
public:
    explicit EventSystem(class Engine& engine) : engine_(engine) {}
    void Process();
    // The topmost canvas object under p that takes pointer input, if any.
    SceneObject* Raycast(Vec2 p) const;
    // Is the pointer over a control (true also while a press on one is held).
    bool IsPointerOverControl() const;
    static bool IsPointerOverControl(Engine& e);

private:
    PointerHandler* HandlerFor(SceneObject* hit, SceneObject** owner) const;
    Engine& engine_;
    SceneObject* pressed_ = nullptr;
    PointerHandler* pressHandler_ = nullptr;
    PointerHandler* dragHandler_ = nullptr;
    Vec2 pressAt_;
    bool dragging_ = false;
};

}  // namespace grovanta::platform
