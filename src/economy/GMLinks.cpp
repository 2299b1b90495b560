/*
 * Turns a class name plus an operation or field name into a registry access on the running scene.
 * The call, the write and the read all start from FirstOf and return false when it finds no
 * component. The call and the write also log a failure reported by the registry, while the read
 * stays silent.
 */
#include "economy/GMLinks.h"

#include "platform/Log.h"
#include "platform/Registry.h"

namespace grovanta {

using platform::Component;
using platform::Registry;

namespace {

// A component whose object is already being destroyed is passed over, so a controller on its way
// out counts as absent.
Component* FirstOf(platform::Engine& engine, const std::string& className) {
    for (Component* c : engine.FindComponentsByClass(className))
        if (!c->Object().Destroying()) return c;
    return nullptr;
}

}  // namespace

bool CallIfPresent(platform::Engine& engine, const std::string& className, const std::string& op,
                   const std::vector<std::string>& args) {
    // This is just a presence test: the component found is not handed on, and Registry::Call gets
    // the name "Class.op" to work with.
    if (!FirstOf(engine, className)) return false;
    platform::Value result;
    std::string error;
    if (Registry::Call(engine, className + "." + op, args, result, error)) return true;
    platform::LogLine("GM: " + className + "." + op + " failed: " + error);
    return false;
}

bool SetFieldIfPresent(platform::Engine& engine, const std::string& className, const std::string& field,
                       const std::string& value) {
    Component* c = FirstOf(engine, className);
    if (!c) return false;
    const platform::ClassInfo* info = Registry::Get().Find(className);
    const platform::ClassInfo::Field* f = nullptr;
    if (info)
        if (auto it = info->fields.find(field); it != info->fields.end() && it->second.set) f = &it->second;
    // An unregistered class, an unknown field and a field without a setter all end here.
    if (!f) {
        platform::LogLine("GM: " + className + "." + field + " is not a writable field");
        return false;
    }
    std::string error;
    if (f->set(*c, value, error)) return true;
    platform::LogLine("GM: setting " + className + "." + field + " failed: " + error);
    return false;
}

// `out` is written on success alone, so a default the caller put there survives a false return.
bool ReadIntField(platform::Engine& engine, const std::string& className, const std::string& field,
                  int32_t& out) {
    Component* c = FirstOf(engine, className);
    const platform::ClassInfo* info = c ? Registry::Get().Find(className) : nullptr;
    if (!info) return false;
    auto it = info->fields.find(field);
    if (it == info->fields.end() || !it->second.get) return false;
    platform::Value v = it->second.get(*c);
    if (auto* i = std::get_if<int32_t>(&v.v)) return out = *i, true;
    return false;
}

}  // namespace grovanta
