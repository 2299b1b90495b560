#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace grovanta::platform {

class Component;
class Engine;

// A node of the scene graph: name, tag, layer, active flag, ordered children,
// components and a transform. World objects use `position` (world units, y up);
// canvas objects (`isUI`) use `rect`, in canvas pixels relative to the parent's rect.
class SceneObject {
public:
    explicit SceneObject(std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Vec3 position;          // local, world units
    Vec2 scale{1, 1};       // multiplies everything below, about the object's centre
    float rotation = 0;     // degrees about z, counter-clockwise
    bool isUI = false;
    Rect rect;              // canvas objects: local rect, relative to the parent's top-left corner

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    SceneObject* Parent() const { return parent_; }
    // Moves the object under `parent` (null: a root of its scene), as its last child.
    void SetParent(SceneObject* parent);
    size_t ChildCount() const { return children_.size(); }
    SceneObject* GetChild(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    int SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A direct child by name, or a path of names "a/b/c".
    SceneObject* Find(std::string_view path) const;
    // Any descendant (depth first, in child order) with that name.
    SceneObject* FindDeep(std::string_view name) const;
    // Creates a new object as the last child.
    SceneObject* CreateChild(std::string childName);

    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 world);
    Vec2 WorldScale() const;
    // The canvas rect after the parents' rects and scales are applied.
    Rect WorldRect() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), HasFrameStep<T>());
        return raw;
    }
    // The first component that is a T. Trees are asked this many times a step,
    // so each answer is kept until another component is added; components
    // only go with their object.
    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (auto& [asked, answer] : found_)
            if (asked == type) return static_cast<T*>(answer);
        T* found = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
            }
        found_.emplace_back(type, found);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Marks the object (and its subtree) for destruction at the end of the frame.
    void Destroy();
    bool Destroying() const { return destroying_; }

    // Objects that outlive a scene load.
    void CarryOver();
    bool CarriedOver() const;

    uint64_t Id() const { return id_; }
    Engine* GetEngine() const { return engine_; }

  private:
    friend class Engine;
    void Attach(std::unique_ptr<Component> c, bool stepping);
    void PropagateActive(bool wasActive);
    std::unique_ptr<SceneObject> Detach();

    Engine* engine_ = nullptr;
    uint64_t id_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool carriedOver_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<std::pair<const std::type_info*, Component*>> found_;  // GetComponent's answers
};

}  // namespace grovanta::platform
