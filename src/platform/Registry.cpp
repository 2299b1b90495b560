/*
 * Carries requests made in text, and values given by scene files, to live components. A call
 * splits its target into a class part and an operation, resolves the class part to one component
 * in the scene, then runs the function stored under that operation's name. The readers in detail
 * turn a FieldInput into plain values for the field assignments built in the header. Failures come
 * back as a false or null result with the reason in the error string.
 */
#include "platform/Registry.h"

#include <algorithm>
#include <sstream>

#include "platform/Engine.h"
#include "platform/SceneFile.h"

namespace grovanta::platform {

// A layer's rank is its position in SceneLayers(). A source whose layer is not listed ranks past
// the end, so above every listed one; equal ranks give false.
bool SourceIsLowerLayer(std::string_view a, std::string_view b) {
    const auto& layers = SceneLayers();
    auto rank = [&](std::string_view source) {
        return std::find(layers.begin(), layers.end(), LayerOfSource(source)) - layers.begin();
    };
    return rank(a) < rank(b);
}

namespace detail {

bool ReadNumber(const FieldInput& in, double& out, std::string& error) {
    if (auto* i = std::get_if<int64_t>(&in.v)) return out = static_cast<double>(*i), true;
    if (auto* d = std::get_if<double>(&in.v)) return out = *d, true;
    return error = "expects a number", false;
}

// Computed fields pass the result to their own text setter, so a scene value and a typed one are
// parsed by the same code.
bool ScalarText(const FieldInput& in, std::string& out, std::string& error) {
    if (auto* b = std::get_if<bool>(&in.v)) return out = *b ? "true" : "false", true;
    if (auto* i = std::get_if<int64_t>(&in.v)) return out = std::to_string(*i), true;
    if (auto* d = std::get_if<double>(&in.v)) return out = FormatDouble(*d), true;
    if (auto* t = std::get_if<std::string>(&in.v)) return out = *t, true;
    return error = "expects a flag, a number or a text", false;
}

// Elements are stored as they are read, so a bad third element leaves the first two of out already
// replaced.
bool ReadFloats(const FieldInput& in, float* out, size_t count, std::string& error) {
    auto* list = std::get_if<std::vector<FieldInput>>(&in.v);
    if (!list || list->size() != count) return error = "expects a list of " + std::to_string(count) + " numbers", false;
    for (size_t i = 0; i < count; ++i) {
        double d = 0;
        if (!ReadNumber((*list)[i], d, error)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

// "#rrggbb" or "#rrggbbaa", or a list of three or four numbers from 0 to 1.
bool ReadColor(const FieldInput& in, Color& out, std::string& error) {
    if (auto* t = std::get_if<std::string>(&in.v)) {
        const std::string& s = *t;
        // Checking length and digits first means the stoul calls below always get valid hex that
        // fits and cannot throw.
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) return error = "a colour is \"#rrggbb\" or \"#rrggbbaa\"", false;
        uint32_t rgb = static_cast<uint32_t>(std::stoul(s.substr(1, 6), nullptr, 16));
        // "#ff800080" has alpha digits 80, which is 128 / 255, about 0.5; the short form is
        // opaque.
        float alpha = s.size() == 9 ? static_cast<float>(std::stoul(s.substr(7, 2), nullptr, 16)) / 255.f : 1.f;
        out = Color::Hex(rgb, alpha);
        return true;
    }
    auto* list = std::get_if<std::vector<FieldInput>>(&in.v);
    if (!list || (list->size() != 3 && list->size() != 4))
        return error = "a colour is \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]", false;
    // Starting from ones makes a list of three numbers opaque, and out stays untouched if a later
    // element is bad.
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < list->size(); ++i) {
        double d = 0;
        if (!ReadNumber((*list)[i], d, error)) return false;
        parts[i] = static_cast<float>(d);
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

Component* ComponentOf(const FieldInput& in, bool (*isT)(Component*), const char* wanted, std::string& error) {
    auto* o = std::get_if<SceneObject*>(&in.v);
    if (!o || !*o) return error = "expects a reference to a component", nullptr;
    for (auto& c : (*o)->Components()) {
        // A named class narrows the search, but the component must still pass isT to be taken.
        if (!in.componentClass.empty() && in.componentClass != c->ClassName()) continue;
        if (isT(c.get())) return c.get();
    }
    std::string name = !in.componentClass.empty() ? in.componentClass : wanted ? wanted : "the component asked for";
    error = "object \"" + (*o)->name + "\" has no " + name;
    return nullptr;
}

}  // namespace detail

// Built on first use, so static registrations in other source files can run in any order.
Registry& Registry::Get() {
    static Registry registry;
    return registry;
}

// Creates the entry on first mention and returns the same one afterwards. Map references survive
// later insertions, so a builder can keep the one it is given.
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
    // "Tree[2]" becomes class Tree and index 2; without brackets the index stays 0, the first
    // instance found.
    if (auto b = classPart.find('['); b != std::string::npos) {
        auto e = classPart.find(']', b);
        int32_t i = 0;
        // The closing bracket must be the last character, so "Tree[1]x" is refused.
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
    // Indexes count from zero: with two instances, index 2 is already out of range.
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
    // An operation reports failure only through this text, so anything left from an earlier call
    // would make a success look failed.
    error.clear();
    // Kept in a local so that it lasts until the return, with the operation run inside it.
    auto action = engine.Action();
    result = it->second(*c, args, error);
    return error.empty();
}

// Splits on whitespace alone, so quotes group nothing and no argument can contain a space. Empty
// text gives an empty target, which Call rejects for having no dot.
bool Registry::CallText(Engine& engine, const std::string& text, Value& result, std::string& error) {
    std::istringstream in(text);
    std::string target, word;
    in >> target;
    std::vector<std::string> args;
    while (in >> word) args.push_back(word);
    return Call(engine, target, args, result, error);
}

}  // namespace grovanta::platform
