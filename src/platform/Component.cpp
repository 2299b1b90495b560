/*
 * Passes a component's requests on to its engine, which holds the routines and delayed calls,
 * while the component keeps its own enabled flag. Routines and calls searched here are matched by
 * owner, so one component never touches another's. Enabling takes effect in two parts, the flag
 * first and then the engine.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace grovanta::platform {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine& e = GetEngine();
    // The flag stays changed here although the engine is not told.
    if (!object_->ActiveInHierarchy() || object_->Destroying()) return;
    if (enabled) {
        e.Wake(this);
        e.Enliven(this, true, false);
    } else {
        e.Enliven(this, false, false);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !object_->Destroying() && object_->ActiveInHierarchy();
}

uint64_t Component::StartRoutine(Routine routine) { return GetEngine().AddRoutine(this, std::move(routine)); }

void Component::StopRoutine(uint64_t id) {
    Engine& e = GetEngine();
    for (auto& r : e.routines_)
        if (r->owner == this && r->id == id) {
            // The entry stays in the list, so the loop can go on; without an owner it no longer
            // matches.
            r->owner = nullptr;
            e.routinesEnded_ = true;
        }
}

void Component::StopAllRoutines() { GetEngine().StopRoutinesOf(this); }

void Component::Invoke(std::function<void()> call, double seconds, std::string name) {
    Engine& e = GetEngine();
    e.calls_.push_back({this, e.Time() + seconds, e.FrameCount(), std::move(name), std::move(call)});
}

void Component::CancelInvoke(const std::string& name) { GetEngine().CancelCallsOf(this, name, name.empty()); }

bool Component::IsInvoking(const std::string& name) const {
    for (auto& c : GetEngine().calls_)
        if (c.owner == this && (name.empty() || c.name == name)) return true;
    return false;
}

}  // namespace grovanta::platform
