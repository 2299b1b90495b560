/*
 * Keeps the scene tree: who owns an object, whether it is active and where it lies in the world.
 * Parents and the engine's root list hold the owning pointers, so a move takes the object out of
 * one list and pushes it into another. Active state is measured before and after a change, and the
 * engine hears only of a real flip. Destroy marks the subtree and queues it on the engine.
 */
#include "platform/SceneObject.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Engine.h"

namespace grovanta::platform {

SceneObject::SceneObject(std::string n) : name(std::move(n)) {}
SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    PropagateActive(was);
}

// `wasActive` has to be taken before the change. Switching on a child of an inactive parent gives
// false before and after, so nothing is reported.
void SceneObject::PropagateActive(bool wasActive) {
    bool now = ActiveInHierarchy();
    if (now == wasActive || !engine_) return;
    if (now)
        engine_->ObjectActivated(*this);
    else
        engine_->ObjectDeactivated(*this);
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == parent_ && parent) {
        SetAsLastSibling();
        return;
    }
    // Walks up from the new parent; meeting this object there would make it own itself through its
    // children.
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // never under itself
    bool was = ActiveInHierarchy();
    // From here until the push below, `self` is the object's only owner.
    std::unique_ptr<SceneObject> self = Detach();
    if (!self) return;
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        engine_->roots_.push_back(std::move(self));
    }
    PropagateActive(was);
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    // Done first, while the object still hangs in its old place.
    if (engine_) engine_->ForgetNamesUnder(*this);
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    return self;
}

int SceneObject::SiblingIndex() const {
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    int cur = SiblingIndex();
    if (cur < 0) return;
    if (engine_) engine_->ForgetNamesUnder(*this);
    std::unique_ptr<SceneObject> self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    // The index counts the list without this object: in A, B, C, moving A to 1 gives B, A, C.
    // SetAsLastSibling passes 3, which is cut to 2.
    index = std::min(index, list.size());
    list.insert(list.begin() + index, std::move(self));
}

void SceneObject::SetAsLastSibling() {
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    SetSiblingIndex(list.size());
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        // The first match is final: if it lacks the rest of the path, a later sibling of the same
        // name is not tried.
        for (auto& c : cur->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // `cur` is still this object only for an empty path, which finds nothing.
    return const_cast<SceneObject*>(cur == this ? nullptr : cur);
}

SceneObject* SceneObject::FindDeep(std::string_view n) const {
    for (auto& c : children_) {
        if (c->name == n) return c.get();
        if (auto* f = c->FindDeep(n)) return f;
    }
    return nullptr;
}

SceneObject* SceneObject::CreateChild(std::string childName) {
    return engine_->CreateObject(std::move(childName), this);
}

// Under a parent at x 10 with scale 2, local x 3 lies at 16. Rotation plays no part, and z is
// added unscaled.
Vec3 SceneObject::WorldPosition() const {
    if (!parent_) return position;
    Vec3 p = parent_->WorldPosition();
    Vec2 s = parent_->WorldScale();
    return {p.x + position.x * s.x, p.y + position.y * s.y, p.z + position.z};
}

void SceneObject::SetWorldPosition(Vec3 world) {
    if (!parent_) {
        position = world;
        return;
    }
    Vec3 p = parent_->WorldPosition();
    Vec2 s = parent_->WorldScale();
    // The inverse of WorldPosition: (16 - 10) / 2 = 3. An axis scaled to 0 has no inverse, so its
    // local value becomes 0.
    position = {s.x != 0 ? (world.x - p.x) / s.x : 0, s.y != 0 ? (world.y - p.y) / s.y : 0, world.z - p.z};
}

Vec2 SceneObject::WorldScale() const {
    Vec2 s = scale;
    for (const SceneObject* o = parent_; o; o = o->parent_) s = {s.x * o->scale.x, s.y * o->scale.y};
    return s;
}

Rect SceneObject::WorldRect() const {
    Rect r = rect;
    if (parent_ && parent_->isUI) {
        Rect pr = parent_->WorldRect();
        // A parent 100 wide that shows 200 wide gives 2, so a child at 10, 30 wide, lands 20 in
        // and 60 wide.
        float sx = pr.w / (parent_->rect.w != 0 ? parent_->rect.w : 1);
        float sy = pr.h / (parent_->rect.h != 0 ? parent_->rect.h : 1);
        r = {pr.x + rect.x * sx, pr.y + rect.y * sy, rect.w * sx, rect.h * sy};
    }
    // Scale about the centre, so a punch or pop keeps the control in place.
    if (scale.x != 1 || scale.y != 1) {
        Vec2 c = r.Center();
        r.w *= scale.x;
        r.h *= scale.y;
        r.x = c.x - r.w / 2;
        r.y = c.y - r.h / 2;
    }
    return r;
}

void SceneObject::Attach(std::unique_ptr<Component> c, bool stepping) {
    c->object_ = this;
    c->engine_ = engine_;
    c->stepping_ = stepping;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // A remembered null would otherwise hide the new component from GetComponent.
    found_.clear();
    engine_->Register(raw);
}

void SceneObject::Destroy() {
    if (destroying_) return;
    destroying_ = true;
    if (engine_)
        for (auto& c : components_) engine_->Restep(c.get());
    // Children enter the queue before their parent; the flag set above keeps a second call from
    // queueing anything twice.
    for (auto& c : children_) c->Destroy();
    if (engine_) engine_->destroyQueue_.push_back(this);
}

void SceneObject::CarryOver() {
    // Only whole roots are carried over, as a child goes wherever its parent goes.
    if (parent_) SetParent(nullptr);
    carriedOver_ = true;
}

bool SceneObject::CarriedOver() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->carriedOver_) return true;
    return false;
}

}  // namespace grovanta::platform
