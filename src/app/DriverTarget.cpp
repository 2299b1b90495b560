/*
 * Turns a textual target into a live component's field, then reads a value through it or writes
 * text to it. Both entry points start with Parse, which finds the component and field and leaves
 * the remaining steps as text. A read fetches the field's value once and walks it step by step,
 * each step replacing the current value with a part of it. A write accepts no steps and hands the
 * text to the field's own setter. Failures return false with a message in error.
 */
#include "app/DriverTarget.h"

#include <algorithm>

#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace grovanta {

using namespace platform;

namespace {

// Filled by Parse and complete only when that returns true. Both pointers are borrowed: field
// points into the class's registered field map.
struct Parsed {
    Component* component = nullptr;
    const ClassInfo::Field* field = nullptr;
    std::string fieldName;
    std::string steps;  // what follows the field name: "[k]", "/i" and ".member" steps
};

bool Parse(Engine& engine, const std::string& target, Parsed& p, std::string& error) {
    // The first dot splits the target, so "Class[1].list[2]/0" gives "Class[1]" to Resolve, "list"
    // as fieldName and "[2]/0" as steps.
    auto dot = target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) {
        error = "expected Class.field, got " + target;
        return false;
    }
    p.component = Registry::Resolve(engine, target.substr(0, dot), error);
    if (!p.component) return false;
    std::string rest = target.substr(dot + 1);
    auto stepAt = rest.find_first_of("[/.");
    p.fieldName = rest.substr(0, stepAt);
    p.steps = stepAt == std::string::npos ? "" : rest.substr(stepAt);
    const ClassInfo* info = Registry::Get().Find(p.component->ClassName());
    auto it = info->fields.find(p.fieldName);
    if (it == info->fields.end()) {
        error = "unknown field " + info->name + "." + p.fieldName;
        return false;
    }
    p.field = &it->second;
    return true;
}

// Expects at just past the step's opening character and moves it past the index. In "[2]/0", at 1
// with close ']' yields 2 and moves at to 3. With close 0 the number runs to the next step or the
// end of the text.
bool ReadIndex(const std::string& text, size_t& at, char close, int32_t& index, std::string& error) {
    size_t end = close ? text.find(close, at) : text.find_first_of("[/.", at);
    if (end == std::string::npos) end = close ? std::string::npos : text.size();
    // Refusing negatives here lets callers cast the index to size_t.
    if (end == std::string::npos || !ParseInt(text.substr(at, end - at), index) || index < 0) {
        error = "bad index in " + text;
        return false;
    }
    at = close ? end + 1 : end;
    return true;
}

}  // namespace

bool ReadTarget(Engine& engine, const std::string& target, Value& out, std::string& error) {
    Parsed p;
    if (!Parse(engine, target, p, error)) return false;
    Value value = p.field->get(*p.component);
    std::string where = p.fieldName;
    for (size_t at = 0; at < p.steps.size();) {
        char kind = p.steps[at++];
        if (kind == '.') {
            // A member of a record element, by the name its field gives it.
            size_t end = p.steps.find_first_of("[/.", at);
            const std::string member = p.steps.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? p.steps.size() : end;
            auto* list = std::get_if<Value::List>(&value.v);
            const auto& names = p.field->members;
            auto it = std::find(names.begin(), names.end(), member);
            // A member's position among the field's names is also its position in the list, which
            // may be shorter than the names.
            if (!list || it == names.end() || static_cast<size_t>(it - names.begin()) >= list->size())
                return error = where + " has no member " + member, false;
            // Copied out first because the list lives inside value, and assigning to value would
            // destroy it.
            Value chosen = (*list)[static_cast<size_t>(it - names.begin())];
            value = std::move(chosen);
            where += '.';
            where += member;
            continue;
        }
        int32_t index = 0;
        if (!ReadIndex(p.steps, at, kind == '[' ? ']' : 0, index, error)) return false;
        if (kind == '[') {
            auto* list = std::get_if<Value::List>(&value.v);
            if (!list) return error = where + " is not an array", false;
            if (static_cast<size_t>(index) >= list->size())
                return error = where + " has " + std::to_string(list->size()) + " element(s)", false;
            Value element = (*list)[index];
            value = std::move(element);
            // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "[" + text.
            where += '[';
            where += std::to_string(index);
            where += ']';
        } else {
            auto* object = std::get_if<SceneObject*>(&value.v);
            if (!object) return error = where + " is not an object", false;
            if (!*object) return error = where + " is null", false;
            SceneObject* child = (*object)->GetChild(static_cast<size_t>(index));
            if (!child)
                return error = where + " has " + std::to_string((*object)->ChildCount()) + " child(ren)",
                       false;
            value = Value(child);
            where += '/';
            where += std::to_string(index);
        }
    }
    // Reached only when every step succeeded, so a failed read leaves out untouched.
    out = std::move(value);
    return true;
}

bool WriteTarget(Engine& engine, const std::string& target, const std::string& text, std::string& error) {
    Parsed p;
    if (!Parse(engine, target, p, error)) return false;
    if (!p.steps.empty()) return error = "set takes a whole field, not " + target, false;
    if (!p.field->set) return error = p.fieldName + " cannot be set", false;
    // The result is held so the engine is notified after the setter has run, even when it refused
    // the text.
    const bool written = p.field->set(*p.component, text, error);
    engine.NoteFieldSet();
    return written;
}

}  // namespace grovanta
