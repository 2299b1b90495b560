#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/SceneController.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// What the language controllers (Language_Ctrl, RB_Language_Ctrl) and the
// labels that follow the language share.

// The label a slot object carries, on itself or below it (a button's caption); null for none.
platform::Label* LabelOf(platform::SceneObject* o);

// One log line, the first time only, naming the slots that had no label in
// this scene: "<who>: no label in this scene for A, B".
void LogMissingSlotsOnce(const char* who, const std::vector<std::string>& missing, bool& logged);

// Slot fields that a look-up by name filled, as opposed to a builder's
// reference. A builder's reference is kept; one found by name is looked up
// again each time: the object may have been destroyed and rebuilt since, and a
// stale pointer must never be followed.
class NamedSlots {
  public:
    platform::SceneObject* Resolve(platform::Engine& engine, platform::SceneObject*& field, const std::string& name);
    bool ByName(platform::SceneObject* const& field) const { return found_.count(&field) != 0; }
    void Remember(platform::SceneObject*& field) { found_.insert(&field); }
    // True if the field had been filled by name (it is then no longer counted so).
    bool Forget(platform::SceneObject*& field) { return found_.erase(&field) != 0; }

  private:
    std::set<platform::SceneObject* const*> found_;
};

}  // namespace grovanta
