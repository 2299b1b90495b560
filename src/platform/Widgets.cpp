/*
 * Turns pointer and wheel input into calls on controls, and holds the behaviour of those controls,
 * the camera's canvas mapping and the field names scene files use. EventSystem::Process raycasts
 * from the frontmost canvas root down to an object, then climbs its parents to the nearest
 * handler, which receives the press, drag and release calls. The press state lives in EventSystem
 * between calls and is cleared on release. ScrollRect and RefusalShake also do work in Update, so
 * their results appear over later frames.
 */
#include "platform/Widgets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace grovanta::platform {

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    Engine& e = GetEngine();
    // Every call and callback of one press is one action.
    auto press = e.Action();
    // Copies: a call may rebind or destroy this button.
    auto calls = onClickCalls;
    auto callbacks = onClick;
    // The text calls run before the code callbacks. One that fails is logged and the rest still
    // run.
    for (const std::string& call : calls) {
        Value result;
        std::string error;
        if (!Registry::CallText(e, call, result, error)) LogLine("button " + Object().name + ": " + call + ": " + error);
    }
    for (auto& f : callbacks) f();
}

// `pressed` records whether the button was interactable when the pointer went down. Click checks
// again on release, since that may have changed while it was held.
void Button::OnPointerDown(Vec2) { pressed = interactable; }
void Button::OnPointerUp(Vec2) { pressed = false; }
void Button::OnPointerClick(Vec2) { Click(); }

// The component is enabled only while a shake is running, so it rests disabled until Shake turns
// it on.
void RefusalShake::Awake() { SetEnabled(false); }

// Calling this during a shake restarts it from the beginning.
void RefusalShake::Shake() {
    elapsed_ = 0;
    SetEnabled(true);
}

void RefusalShake::Update() {
    elapsed_ += static_cast<float>(GetEngine().DeltaTime());
    // This test comes before the division below, so a `seconds` of 0 ends the shake at once
    // instead of dividing by zero. The offset is set to exactly 0 so that no remainder of the wave
    // stays behind.
    if (elapsed_ >= seconds) {
        offsetX = 0;
        SetEnabled(false);
        return;
    }
    const float t = elapsed_ / seconds;
    // A sine whose height shrinks linearly to nothing. With amplitude 10 and 2 cycles, at t =
    // 0.125 the sine is 1 and the offset is 10 * 0.875 = 8.75.
    offsetX = amplitude * (1 - t) * std::sin(2 * std::numbers::pi_v<float> * cycles * t);
}

// Climbs from the hit object and finds the shake to play when a click is refused. A working button
// met first, or on the same object as the shake, means the click is accepted. The nearest shake
// decides even if its object is inactive. Its enabled flag is not tested, because a resting shake
// is disabled.
RefusalShake* RefusalShake::Refusing(SceneObject& hit) {
    for (SceneObject* o = &hit; o; o = o->Parent()) {
        if (auto* b = o->GetComponent<Button>(); b && b->interactable && b->IsActiveAndEnabled())
            return nullptr;
        if (auto* shake = o->GetComponent<RefusalShake>()) return o->ActiveInHierarchy() ? shake : nullptr;
    }
    return nullptr;
}

void Slider::SetValue(float v) {
    v = std::clamp(v, minValue, maxValue);
    // Compared after clamping, so dragging on past an end does not report the same value again.
    // The new value is stored before the callback, which can therefore read it. The clamp needs
    // minValue to be no greater than maxValue.
    if (v == value) return;
    value = v;
    if (onValueChanged) onValueChanged(v);
}

void Slider::SetFromPointer(Vec2 p) {
    if (!interactable) return;
    Rect r = Object().WorldRect();
    // For a track at x 100 that is 200 wide, a pointer at x 150 gives t = 0.25, which is 2.5 in a
    // range of 0 to 10. A track without width gives minValue.
    float t = r.w > 0 ? std::clamp((p.x - r.x) / r.w, 0.f, 1.f) : 0;
    SetValue(minValue + t * (maxValue - minValue));
}
void Slider::OnPointerDown(Vec2 p) { SetFromPointer(p); }
void Slider::OnDrag(Vec2 p) { SetFromPointer(p); }

void Scrollbar::OnPointerDown(Vec2 p) { last_ = p; }
void Scrollbar::OnDrag(Vec2 p) {
    // The handle follows the pointer: the free track is the bar's height less the handle's.
    float track = Object().WorldRect().h * (1 - size);
    // Canvas y grows downwards and value 1 is the top, hence the minus. With a bar 200 high and
    // size 0.25 the track is 150, so moving 30 down lowers the value by 0.2. A handle filling the
    // bar has no track and stays put.
    if (track > 0) value = std::clamp(value - (p.y - last_.y) / track, 0.f, 1.f);
    last_ = p;
}

// How far the content can move: 500 for content 800 high in a view of 300, and 0 when it fits.
float ScrollRect::MaxScroll() const {
    if (!content) return 0;
    return std::max(0.f, content->rect.h - Object().rect.h);
}

// Positive `pixels` reveal what lies further down; the clamp stops the content at either end.
void ScrollRect::ScrollBy(float pixels) {
    if (!content) return;
    // Content y runs from 0 (top shown) to -MaxScroll (bottom shown).
    content->rect.y = std::clamp(content->rect.y - pixels, -MaxScroll(), 0.f);
}

// Keeps bar and content in step both ways. `barValue_` is the value last written here, so a
// different one means something else moved the bar, and the content follows. The bar is then
// rewritten from the content, which also picks up moves made by ScrollBy. With a maximum of 500, a
// bar set to 0.4 puts the content at -300, and writing back gives 1 - 300 / 500 = 0.4. A negative
// `barValue_` skips the first half, so the content's position wins.
void ScrollRect::Update() {
    if (!verticalScrollbar || !content) return;
    float max = MaxScroll();
    // A bar moved since the last frame (dragged, or set to 1 to show the top) moves the content.
    if (barValue_ >= 0 && verticalScrollbar->value != barValue_)
        content->rect.y = -(1 - std::clamp(verticalScrollbar->value, 0.f, 1.f)) * max;
    verticalScrollbar->size = content->rect.h > 0 ? std::min(1.f, Object().rect.h / content->rect.h) : 1;
    verticalScrollbar->value = max > 0 ? 1 + content->rect.y / max : 1;
    barValue_ = verticalScrollbar->value;
}

void ScrollRect::OnPointerDown(Vec2 p) { last_ = p; }
void ScrollRect::OnDrag(Vec2 p) {
    // Moving the pointer up gives a positive amount, so the content travels with the pointer.
    ScrollBy(last_.y - p.y);
    last_ = p;
}
void ScrollRect::OnScroll(float steps) { ScrollBy(-steps * wheelStep); }

// World y points up and canvas y down, so the y term is subtracted. With an 800 by 600 viewport at
// the origin, the camera at (0, 0) and 100 pixels per unit, world (1, 1) lands on (500, 200).
Vec2 Camera::WorldToCanvas(Vec3 w) const {
    Vec3 c = Object().WorldPosition();
    float ppu = PixelsPerUnit();
    return {viewport.x + viewport.w / 2 + (w.x - c.x) * ppu, viewport.y + viewport.h / 2 - (w.y - c.y) * ppu};
}

// The inverse of WorldToCanvas for x and y. Depth cannot be recovered from a canvas point, so z is
// 0.
Vec3 Camera::CanvasToWorld(Vec2 p) const {
    Vec3 c = Object().WorldPosition();
    float ppu = PixelsPerUnit();
    return {c.x + (p.x - viewport.x - viewport.w / 2) / ppu, c.y - (p.y - viewport.y - viewport.h / 2) / ppu, 0};
}

Camera* Camera::Main() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    for (Component* c : e->AllComponents()) {
        auto* cam = dynamic_cast<Camera*>(c);
        if (cam && cam->isMain && cam->IsActiveAndEnabled()) return cam;
    }
    return nullptr;
}

namespace {

// Does this object take the pointer (a visible control that is a raycast target)?
bool TakesPointer(const SceneObject& o) {
    // A handler component counts without any flag, while images and labels must be raycast
    // targets. Only the component's own enabled flag is read, as HitTest has already dealt with
    // inactive objects.
    for (auto& c : o.Components()) {
        if (!c->Enabled()) continue;
        if (auto* img = dynamic_cast<Image*>(c.get()); img && img->raycastTarget) return true;
        if (auto* lbl = dynamic_cast<Label*>(c.get()); lbl && lbl->raycastTarget) return true;
        if (dynamic_cast<PointerHandler*>(c.get())) return true;
    }
    return false;
}

// Returns the frontmost object under the point in this subtree. An inactive object or a group that
// does not block raycasts removes its whole subtree. Children are asked before the object's own
// rectangle is tested, so a child reaching outside its parent can still be hit, except in a scroll
// view. A group's `interactable` flag plays no part here: such controls still cover what is behind
// them.
SceneObject* HitTest(SceneObject& o, Vec2 p) {
    if (!o.ActiveSelf() || o.Destroying()) return nullptr;
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->Enabled() && !g->blocksRaycasts) return nullptr;
    // A scroll view shows its content only inside its viewport, so only there can it be touched.
    if (auto* s = o.GetComponent<ScrollRect>(); s && s->Enabled() && o.isUI && !o.WorldRect().Contains(p))
        return nullptr;
    // Later children draw on top, so they are asked first.
    for (size_t i = o.ChildCount(); i-- > 0;)
        if (SceneObject* hit = HitTest(*o.GetChild(i), p)) return hit;
    if (o.isUI && TakesPointer(o) && o.WorldRect().Contains(p)) return &o;
    return nullptr;
}

// One enabled, non-interactable group at the object or anywhere above it is enough to refuse the
// press.
bool Interactable(SceneObject* o) {
    for (SceneObject* p = o; p; p = p->Parent())
        if (auto* g = p->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->interactable) return false;
    return true;
}

}  // namespace

// Lists UI roots back to front; a root without a Canvas counts as order 0. The sort runs only if
// the walk found a root out of order, and it is stable so that roots of equal order keep the
// engine's order.
std::vector<SceneObject*> CanvasRootsInDrawOrder(const Engine& engine) {
    std::vector<SceneObject*> roots;
    bool sorted = true;
    int last = 0;
    for (auto& r : engine.Roots()) {
        if (!r->isUI) continue;
        const auto* canvas = r->GetComponent<Canvas>();
        const int order = canvas ? canvas->sortingOrder : 0;
        if (!roots.empty() && order < last) sorted = false;
        last = order;
        roots.push_back(r.get());
    }
    if (!sorted)
        std::stable_sort(roots.begin(), roots.end(), [](SceneObject* a, SceneObject* b) {
            const auto* ca = a->GetComponent<Canvas>();
            const auto* cb = b->GetComponent<Canvas>();
            return (ca ? ca->sortingOrder : 0) < (cb ? cb->sortingOrder : 0);
        });
    return roots;
}

SceneObject* EventSystem::Raycast(Vec2 p) const {
    const std::vector<SceneObject*> roots = CanvasRootsInDrawOrder(engine_);
    for (size_t i = roots.size(); i-- > 0;)
        if (SceneObject* hit = HitTest(*roots[i], p)) return hit;
    return nullptr;
}

// Climbs from the hit object to the nearest active handler, so pressing a button's label reaches
// the button. `owner` is written only when a handler is found.
PointerHandler* EventSystem::HandlerFor(SceneObject* hit, SceneObject** owner) const {
    for (SceneObject* o = hit; o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c.get())) {
                if (owner) *owner = o;
                return h;
            }
        }
    }
    return nullptr;
}

void EventSystem::Process() {
    Input& in = engine_.GetInput();
    Vec2 p = in.MousePosition();
    if (in.WheelDelta() != 0) {
        // The wheel goes to the nearest scroll view under the pointer.
        for (SceneObject* o = Raycast(p); o; o = o->Parent())
            if (auto* s = o->GetComponent<ScrollRect>(); s && s->IsActiveAndEnabled()) {
                s->OnScroll(in.WheelDelta());
                break;
            }
    }
    if (in.GetMouseButtonDown()) {
        // The object is remembered even if its group refuses the press. Only pressHandler_ stays
        // null then, so a drag can still find a scroll view and a click can still be answered with
        // a shake.
        pressed_ = Raycast(p);
        pressHandler_ = nullptr;
        dragHandler_ = nullptr;
        dragging_ = false;
        pressAt_ = p;
        if (pressed_ && Interactable(pressed_)) {
            pressHandler_ = HandlerFor(pressed_, nullptr);
            if (pressHandler_) pressHandler_->OnPointerDown(p);
        }
    } else if (in.GetMouseButton() && pressed_) {
        // Small movements still count as a click: (3, 4) is 5 long and does not start a drag, (6,
        // 8) is 10 and does. Once set, the flag holds until release, so moving back to the start
        // does not make it a click again.
        if (!dragging_ && (p - pressAt_).Length() > 8) {
            dragging_ = true;
            // A drag inside a button's list goes to the scroll view above it.
            for (SceneObject* o = pressed_; o; o = o->Parent()) {
                for (auto& c : o->Components()) {
                    auto* h = dynamic_cast<PointerHandler*>(c.get());
                    if (!h || !c->IsActiveAndEnabled() || dynamic_cast<Button*>(c.get())) continue;
                    dragHandler_ = h;
                    break;
                }
                if (dragHandler_) break;
            }
            // Hands the press over. The new handler gets its OnPointerDown at the original press
            // point, so its first OnDrag covers the whole distance moved so far. The old one gets
            // OnPointerUp and is dropped, which rules out a click on release. A handler that
            // already has the press, such as a slider, is not told twice.
            if (dragHandler_ && dragHandler_ != pressHandler_) {
                dragHandler_->OnPointerDown(pressAt_);
                if (pressHandler_) pressHandler_->OnPointerUp(p);
                pressHandler_ = nullptr;
            }
        }
        if (dragging_ && dragHandler_) dragHandler_->OnDrag(p);
    }
    if (in.GetMouseButtonUp()) {
        if (dragging_ && dragHandler_) dragHandler_->OnEndDrag(p);
        // Decided before the click runs: a click may unlock or lock the control it lands on.
        const bool clicked = pressed_ && !dragging_ && Raycast(p) == pressed_;
        RefusalShake* refused = clicked ? RefusalShake::Refusing(*pressed_) : nullptr;
        if (pressHandler_) {
            pressHandler_->OnPointerUp(p);
            // A click: released over the control it was pressed on, without dragging it away.
            SceneObject* owner = nullptr;
            SceneObject* now = Raycast(p);
            // Handlers are compared rather than objects, so pressing a button's label and
            // releasing on its picture is a click. The raycast is repeated because OnPointerUp may
            // have changed what lies under the pointer.
            PointerHandler* h = now ? HandlerFor(now, &owner) : nullptr;
            if (h == pressHandler_ && !dragging_) pressHandler_->OnPointerClick(p);
        }
        if (refused) refused->Shake();
        pressed_ = nullptr;
        pressHandler_ = nullptr;
        dragHandler_ = nullptr;
        dragging_ = false;
    }
}

bool EventSystem::IsPointerOverControl() const {
    // A press that began on a control keeps the answer true until release, even after the pointer
    // has left it.
    if (pressed_) return true;
    return Raycast(engine_.GetInput().MousePosition()) != nullptr;
}

bool EventSystem::IsPointerOverControl(Engine& e) { return e.Events().IsPointerOverControl(); }

}  // namespace grovanta::platform

namespace grovanta::platform {

// What scene files set on the widgets; tools read the same fields.
GROVANTA_REGISTER(Label) {
    // The quoted names are the keys scene files use, so changing one breaks the scenes that set
    // it; the member behind it can be renamed freely.
    r.Field("text", &Label::text);
    r.Field("fontSize", &Label::fontSize);
    r.Field("color", &Label::color);
    r.Field("align", &Label::align);
    r.Field("valign", &Label::valign);
    r.Field("wrap", &Label::wrap);
    r.Field("bold", &Label::bold);
    r.Field("richText", &Label::richText);
    r.Field("raycastTarget", &Label::raycastTarget);
    r.Field("minFontSize", &Label::minFontSize);
}

GROVANTA_REGISTER(Image) {
    r.Field("sprite", &Image::sprite);
    r.Field("color", &Image::color);
    r.Field("fillMethod", &Image::fillMethod);
    r.Field("fillAmount", &Image::fillAmount);
    r.Field("raycastTarget", &Image::raycastTarget);
    r.Field("preserveAspect", &Image::preserveAspect);
}

GROVANTA_REGISTER(Button) {
    r.Field("interactable", &Button::interactable);
    // The code callbacks in `onClick` are not registered, so scene files bind a press through
    // these text calls.
    r.Field("onClickCalls", &Button::onClickCalls);
}

GROVANTA_REGISTER(Slider) {
    // This names the bare member: writing through it skips the clamp and the callback in SetValue.
    r.Field("value", &Slider::value);
    r.Field("minValue", &Slider::minValue);
    r.Field("maxValue", &Slider::maxValue);
    r.Field("interactable", &Slider::interactable);
}

GROVANTA_REGISTER(Scrollbar) {
    // On a bar attached to a ScrollRect, a value set here moves the content at the next Update,
    // while `size` is overwritten there.
    r.Field("value", &Scrollbar::value);
    r.Field("size", &Scrollbar::size);
}

GROVANTA_REGISTER(ScrollRect) {
    r.Field("content", &ScrollRect::content);
    r.Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
    r.Field("wheelStep", &ScrollRect::wheelStep);
}

GROVANTA_REGISTER(RefusalShake) {
    // Only the settings are registered; the running time and current offset belong to Update.
    r.Field("seconds", &RefusalShake::seconds);
    r.Field("amplitude", &RefusalShake::amplitude);
    r.Field("cycles", &RefusalShake::cycles);
}

GROVANTA_REGISTER(Canvas) { r.Field("sortingOrder", &Canvas::sortingOrder); }

GROVANTA_REGISTER(CanvasGroup) {
    r.Field("alpha", &CanvasGroup::alpha);
    r.Field("interactable", &CanvasGroup::interactable);
    r.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

GROVANTA_REGISTER(SpriteRenderer) {
    r.Field("sprite", &SpriteRenderer::sprite);
    r.Field("color", &SpriteRenderer::color);
    r.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    r.Field("flipX", &SpriteRenderer::flipX);
    r.Field("width", &SpriteRenderer::width);
    r.Field("pivot", &SpriteRenderer::pivot);
    r.Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit);
    r.Field("pictureAnchor", &SpriteRenderer::pictureAnchor);
}

GROVANTA_REGISTER(Camera) {
    r.Field("orthographicSize", &Camera::orthographicSize);
    r.Field("viewport", &Camera::viewport);
    r.Field("isMain", &Camera::isMain);
    r.Field("background", &Camera::background);
    r.Field("backgroundSprite", &Camera::backgroundSprite);
}

}  // namespace grovanta::platform
