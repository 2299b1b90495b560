/*
 * Turns text such as "Shop[1].Buy 5" into a call on a live component. CallText splits the text at
 * whitespace, Call cuts the target at its last dot, Resolve picks the instance from the scene, and
 * the operation stored for that class runs. Failures come back as false or null, with the reason
 * in the caller's error string.
 */
#include "platform/Registry.h"

#include <sstream>

#include "platform/Engine.h"

namespace grovanta::platform {

Registry& Registry::Get() {
    // Built on first use, so static registrations in other source files can run in any order.
    static Registry registry;
    return registry;
}

ClassInfo& Registry::Class(const std::string& name) {
    ClassInfo& info = classes_[name];
    info.name = name;
    return info;
}

const ClassInfo* Registry::Find(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

Component* Registry::Resolve(Engine& engine, const std::string& classPart, std::string& error) {
    std::string cls = classPart;
    size_t index = 0;
    if (auto b = classPart.find('['); b != std::string::npos) {
        auto e = classPart.find(']', b);
        int32_t i = 0;
        // "Coin[2]" gives b = 4 and e = 6, so "2" is parsed; the bracket must end the text, so
        // "Coin[2]x" is refused.
        if (e == std::string::npos || e != classPart.size() - 1 || !ParseInt(classPart.substr(b + 1, e - b - 1), i) ||
            i < 0) {
            error = "bad instance index in " + classPart;
            return nullptr;
        }
        cls = classPart.substr(0, b);
        index = static_cast<size_t>(i);
    }
    if (!Get().Find(cls)) {
        error = "unknown class " + cls;
        return nullptr;
    }
    auto found = engine.FindComponentsByClass(cls);
    if (index >= found.size()) {
        error = found.empty() ? "no " + cls + " in scene " + engine.SceneName()
                              : cls + " has " + std::to_string(found.size()) + " instance(s)";
        return nullptr;
    }
    return found[index];
}

bool Registry::Call(Engine& engine, const std::string& target, const std::vector<std::string>& args, Value& result,
                    std::string& error) {
    auto dot = target.rfind('.');
    if (dot == std::string::npos) {
        error = "expected Class.Operation, got " + target;
        return false;
    }
    std::string classPart = target.substr(0, dot), op = target.substr(dot + 1);
    Component* c = Resolve(engine, classPart, error);
    if (!c) return false;
    const ClassInfo* info = Get().Find(c->ClassName());
    auto it = info->ops.find(op);
    if (it == info->ops.end()) {
        error = "unknown operation " + info->name + "." + op;
        return false;
    }
    // Success is judged by an empty error, so text left from an earlier call would make this one
    // fail.
    error.clear();
    // Held in a local so that it lasts until the operation has returned.
    auto action = engine.Action();
    result = it->second(*c, args, error);
    return error.empty();
}

bool Registry::CallText(Engine& engine, const std::string& text, Value& result, std::string& error) {
    std::istringstream in(text);
    std::string target, word;
    in >> target;
    std::vector<std::string> args;
    while (in >> word) args.push_back(word);
    return Call(engine, target, args, result, error);
}

}  // namespace grovanta::platform
