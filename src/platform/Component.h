#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/Routine.h"

namespace grovanta::platform {

class SceneObject;
class Engine;
class IsoObject;

// Every game component names its registered class, so buttons, the driver
// and Instance() lookups can find it by name.
#define GROVANTA_COMPONENT(Name)                     \
    static constexpr const char* kClassName = #Name; \
    const char* ClassName() const override { return kClassName; }

// A scene component. Lifecycle: created (Awake) when its object is first
// active, enabled (OnEnable), before its first frame (Start), per frame
// (Update), disabled (OnDisable), destroyed (OnDestroy).
class Component {
  public:
    virtual ~Component();
    virtual const char* ClassName() const = 0;

    SceneObject& Object() const { return *object_; }
    // Kept beside the object: a component asks it in every step, and an
    // object never changes engines.
    Engine& GetEngine() const { return *engine_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object, and not being destroyed.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnIsoTriggerEnter(IsoObject&) {}
    virtual void OnIsoTriggerExit(IsoObject&) {}

    // Starts a routine owned by this component; it runs at once up to its
    // first wait. Routines end when the component is disabled, its object is
    // deactivated or it is destroyed. Returns an id for StopRoutine.
    uint64_t StartRoutine(Routine routine);
    void StopRoutine(uint64_t id);
    void StopAllRoutines();

    // Runs `call` once after `seconds` of game time. Delayed calls survive
    // deactivation and end only with the component.
    void Invoke(std::function<void()> call, double seconds, std::string name = {});
    void CancelInvoke(const std::string& name = {});
    bool IsInvoking(const std::string& name = {}) const;

    uint64_t Order() const { return order_; }

  private:
    friend class Engine;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    Engine* engine_ = nullptr;
    uint64_t order_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;      // enabled and active in hierarchy, as last told
    bool stepping_ = false;  // has a per-frame step of its own
    uint32_t stepSlot_ = 0;  // its place in the engine's list of per-frame steps
};

// True when T (or a base between it and Component) has its own Update. Most
// components have none, and a full board holds over a thousand of them, so
// the engine visits only those that do each frame.
template <class T>
constexpr bool HasFrameStep() {
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
}

}  // namespace grovanta::platform
