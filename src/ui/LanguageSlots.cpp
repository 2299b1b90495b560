/*
 * Finds the labels that language texts are written to and reports the ones a scene lacks.
 * NamedSlots records the addresses of fields, not of objects, so a recorded field must not move in
 * memory while it is tracked.
 */
#include "ui/LanguageSlots.h"

#include "platform/Log.h"

namespace grovanta {

using platform::Label;

Label* LabelOf(platform::SceneObject* o) {
    if (!o) return nullptr;
    if (auto* l = o->GetComponent<Label>()) return l;
    return o->GetComponentInChildren<Label>(true);
}

platform::SceneObject* NamedSlots::Resolve(platform::Engine& engine, platform::SceneObject*& field,
                                           const std::string& name) {
    if (field && !ByName(field)) return field;
    field = engine.FindObject(name);
    if (field) Remember(field);
    return field;
}

void LogMissingSlotsOnce(const char* who, const std::vector<std::string>& missing, bool& logged) {
    // An empty list leaves the flag unset, so a later gap still gets its line.
    if (missing.empty() || logged) return;
    logged = true;
    std::string list;
    for (const std::string& s : missing) list += (list.empty() ? "" : ", ") + s;
    platform::LogFileLine(std::string(who) + ": no label in this scene for " + list);
}

}  // namespace grovanta
