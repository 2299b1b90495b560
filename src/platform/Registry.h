#pragma once

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/SceneObject.h"
#include "platform/Value.h"

namespace grovanta::platform {

class Engine;

// Operations buttons may call and fields tools may read, per component class.
// Each component declares its entries once, in its own source file:
//
//   GROVANTA_REGISTER(TreeCoolMaker) {
//       r.Op("TreeCoolMake", &TreeCoolMaker::TreeCoolMake);
//       r.Field("CoolTimer", &TreeCoolMaker::CoolTimer);
//   }
//
// Entries that a base class gives every class built on it are declared once
// with GROVANTA_REGISTER_BASE(Base) and taken in with r.Base<Base>().
// A value a scene file gives a field: a flag, a number, a text, an object (with
// the class of the component meant on it, if one is named), a template that
// makes objects, or a list of these. The field's own type decides how it reads.
struct FieldInput {
    using Maker = std::function<SceneObject*(Engine&, SceneObject* parent)>;
    // A table of named values, for a field that holds a record ({ ID = 1, Angle = 60 }).
    struct Named;
    using Table = std::vector<Named>;
    std::variant<std::monostate, bool, int64_t, double, std::string, SceneObject*, Maker,
                 std::vector<FieldInput>, Table>
        v;
    // The value named `key` of a table; null when there is none or this is no table.
    const FieldInput* Get(std::string_view key) const;
    std::string componentClass;  // with an object: the component of this class on it
};

// One named value of a table. A struct of its own, not a std::pair: a pair's
// constructors ask whether FieldInput is default-constructible while
// FieldInput is still being defined, which clang refuses.
struct FieldInput::Named {
    std::string first;
    FieldInput second;
};

inline const FieldInput* FieldInput::Get(std::string_view key) const {
    if (auto* t = std::get_if<Table>(&v))
        for (auto& [k, value] : *t)
            if (k == key) return &value;
    return nullptr;
}

struct ClassInfo {
    using Op = std::function<Value(Component&, const std::vector<std::string>&, std::string& error)>;
    struct Field {
        std::function<Value(Component&)> get;
        // Empty for read-only fields. Returns false with a reason on a bad value.
        std::function<bool(Component&, const std::string&, std::string& error)> set;
        // What a scene file gives the field; empty for fields a scene cannot set.
        std::function<bool(Component&, const FieldInput&, std::string& error)> assign;
        // Whether `assign` would take this value, tried on a value of the field's type.
        std::function<bool(const FieldInput&, std::string& error)> check;
        // The field holds objects or components (one or a list): a scene gives it references.
        bool holdsReferences = false;
        // A list of records reads each element as a list in this order; tools name
        // an element's member ("BonusItems[2].Percent").
        std::vector<std::string> members;
    };
    std::string name;
    std::map<std::string, Op> ops;
    std::map<std::string, Field> fields;
    // Adds a new component of this class to an object; empty for a class
    // that cannot be made without arguments.
    std::function<Component*(SceneObject&)> create;
    // The source file that registered the class ("src/timers/DailyRewardCtrl.cpp"),
    // which tells the layer it belongs to.
    std::string source;
};

class Registry {
  public:
    static Registry& Get();
    ClassInfo& Class(const std::string& name);
    const ClassInfo* Find(const std::string& name) const;
    const std::map<std::string, ClassInfo>& Classes() const { return classes_; }

    // Runs "Class.Operation arg…" (or "Class[i].Operation") on the live scene, as
    // a button press would, in one transaction of the store. The answer is the
    // operation's value; false and an error text when the class, instance or
    // operation is unknown or an argument is bad.
    static bool Call(Engine& engine, const std::string& target, const std::vector<std::string>& args,
                     Value& result, std::string& error);
    // Splits "Class.Op a b" into its target and arguments and calls it.
    static bool CallText(Engine& engine, const std::string& text, Value& result, std::string& error);
    // The component named by "Class" or "Class[i]".
    static Component* Resolve(Engine& engine, const std::string& classPart, std::string& error);

  private:
    std::map<std::string, ClassInfo> classes_;
};

namespace detail {

template <class T>
struct ArgReader;
template <>
struct ArgReader<int32_t> {
    static bool Read(const std::string& s, int32_t& v) { return ParseInt(s, v); }
};
template <>
struct ArgReader<float> {
    static bool Read(const std::string& s, float& v) { return ParseFloat(s, v); }
};
template <>
struct ArgReader<double> {
    static bool Read(const std::string& s, double& v) { return ParseDouble(s, v); }
};
template <>
struct ArgReader<bool> {
    static bool Read(const std::string& s, bool& v) { return ParseBool(s, v); }
};
template <>
struct ArgReader<std::string> {
    static bool Read(const std::string& s, std::string& v) { return v = s, true; }
};
template <>
struct ArgReader<BigInteger> {
    static bool Read(const std::string& s, BigInteger& v) {
        auto p = BigInteger::Parse(s);
        if (p) v = *p;
        return p.has_value();
    }
};

template <class T>
Value ToValue(const T& v) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                  std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, BigInteger>) {
        return Value(v);
    } else if constexpr (std::is_same_v<T, int>) {
        return Value(static_cast<int32_t>(v));
    } else if constexpr (std::is_same_v<T, SceneObject*>) {
        return Value(v);
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
        return Value(v ? &v->Object() : static_cast<SceneObject*>(nullptr));
    } else if constexpr (std::is_enum_v<T>) {
        return Value(static_cast<int32_t>(v));
    } else if constexpr (std::is_same_v<T, Color>) {
        return Value(Value::List{Value(v.r), Value(v.g), Value(v.b), Value(v.a)});
    } else if constexpr (std::is_same_v<T, Rect>) {
        return Value(Value::List{Value(v.x), Value(v.y), Value(v.w), Value(v.h)});
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return Value(Value::List{Value(v.x), Value(v.y)});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return Value(Value::List{Value(v.x), Value(v.y), Value(v.z)});
    } else if constexpr (std::is_same_v<T, FieldInput::Maker>) {
        return Value(static_cast<bool>(v));
    } else {
        Value::List list;
        for (const auto& e : v) list.push_back(ToValue(e));
        return Value(std::move(list));
    }
}

template <class T>
constexpr bool kSettable =
    std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_same_v<T, std::string> || std::is_same_v<T, BigInteger>;

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class E, size_t N>
struct IsArray<std::array<E, N>> : std::true_type {};

template <class T>
constexpr bool IsComponentPointer() {
    if constexpr (std::is_pointer_v<T>)
        return std::is_base_of_v<Component, std::remove_cv_t<std::remove_pointer_t<T>>>;
    else
        return false;
}

// Whether a scene file can give a field of type T, and whether it gives references.
template <class T>
constexpr bool Assignable() {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, BigInteger> ||
                  std::is_same_v<T, Color> || std::is_same_v<T, Rect> || std::is_same_v<T, Vec2> ||
                  std::is_same_v<T, Vec3> || std::is_same_v<T, SceneObject*> ||
                  std::is_same_v<T, FieldInput::Maker> || IsComponentPointer<T>())
        return true;
    else if constexpr (IsVector<T>::value || IsArray<T>::value)
        return Assignable<typename T::value_type>();
    else
        return false;
}
template <class T>
constexpr bool HoldsReferences() {
    if constexpr (std::is_same_v<T, SceneObject*> || IsComponentPointer<T>())
        return true;
    else if constexpr (IsVector<T>::value || IsArray<T>::value)
        return HoldsReferences<typename T::value_type>();
    else
        return false;
}

bool ReadNumber(const FieldInput& in, double& out, std::string& error);
// A flag, number or text as the driver would write it.
bool ScalarText(const FieldInput& in, std::string& out, std::string& error);
bool ReadColor(const FieldInput& in, Color& out, std::string& error);
bool ReadFloats(const FieldInput& in, float* out, size_t count, std::string& error);
// The component of `in`'s object that is a T: the one of the class it names, else the first.
Component* ComponentOf(const FieldInput& in, bool (*isT)(Component*), const char* wanted, std::string& error);

template <class T>
bool Assign(T& out, const FieldInput& in, std::string& error) {
    if constexpr (std::is_same_v<T, bool>) {
        if (auto* b = std::get_if<bool>(&in.v)) return out = *b, true;
        return error = "expects true or false", false;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        auto* i = std::get_if<int64_t>(&in.v);
        if (!i) return error = "expects a whole number", false;
        using U = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                              std::type_identity<T>>::type;
        // A negative number is compared as one: read as unsigned it would pass every maximum.
        if (*i < static_cast<int64_t>(std::numeric_limits<U>::min()) ||
            (*i > 0 && static_cast<uint64_t>(*i) > static_cast<uint64_t>(std::numeric_limits<U>::max())))
            return error = "number out of range", false;
        return out = static_cast<T>(*i), true;
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = 0;
        if (!ReadNumber(in, d, error)) return false;
        return out = static_cast<T>(d), true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto* t = std::get_if<std::string>(&in.v)) return out = *t, true;
        return error = "expects a text", false;
    } else if constexpr (std::is_same_v<T, BigInteger>) {
        if (auto* i = std::get_if<int64_t>(&in.v)) return out = BigInteger(*i), true;
        auto* t = std::get_if<std::string>(&in.v);
        auto parsed = t ? BigInteger::Parse(*t) : std::nullopt;
        if (!parsed) return error = "expects a whole number or its decimal text", false;
        return out = *parsed, true;
    } else if constexpr (std::is_same_v<T, Color>) {
        return ReadColor(in, out, error);
    } else if constexpr (std::is_same_v<T, Rect>) {
        return ReadFloats(in, &out.x, 4, error);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return ReadFloats(in, &out.x, 2, error);
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return ReadFloats(in, &out.x, 3, error);
    } else if constexpr (std::is_same_v<T, FieldInput::Maker>) {
        if (auto* m = std::get_if<FieldInput::Maker>(&in.v)) return out = *m, true;
        return error = "expects a template", false;
    } else if constexpr (std::is_same_v<T, SceneObject*>) {
        if (std::holds_alternative<std::monostate>(in.v)) return out = nullptr, true;
        if (auto* o = std::get_if<SceneObject*>(&in.v)) return out = *o, true;
        return error = "expects a reference to an object", false;
    } else if constexpr (IsComponentPointer<T>()) {
        using C = std::remove_cv_t<std::remove_pointer_t<T>>;
        if (std::holds_alternative<std::monostate>(in.v)) return out = nullptr, true;
        const char* wanted = nullptr;
        if constexpr (requires { C::kClassName; }) wanted = C::kClassName;
        Component* c = ComponentOf(
            in, [](Component* x) { return dynamic_cast<C*>(x) != nullptr; }, wanted, error);
        if (!c) return false;
        return out = dynamic_cast<C*>(c), true;
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        auto* list = std::get_if<std::vector<FieldInput>>(&in.v);
        if (!list) return error = "expects a list", false;
        if constexpr (IsArray<T>::value) {
            if (list->size() != out.size())
                return error = "expects a list of " + std::to_string(out.size()), false;
        } else {
            out.assign(list->size(), typename T::value_type{});
        }
        for (size_t i = 0; i < list->size(); ++i) {
            if (!Assign(out[i], (*list)[i], error))
                return error = "element " + std::to_string(i) + ": " + error, false;
        }
        return true;
    } else {
        static_assert(Assignable<T>(), "a scene file cannot give this type");
        return false;
    }
}

template <class Arg>
using Plain = std::remove_cvref_t<Arg>;

template <class... Args, size_t... I>
bool ReadArgs(const std::vector<std::string>& in, std::tuple<Plain<Args>...>& out, std::string& error,
              std::index_sequence<I...>) {
    bool ok = true;
    ((ok = ok && (ArgReader<Plain<Args>>::Read(in[I], std::get<I>(out)) ||
                  (error = "bad argument " + std::to_string(I + 1) + ": " + in[I], false))),
     ...);
    return ok;
}

}  // namespace detail

template <class T>
class ClassBuilder {
  public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // Takes in the entries declared for base class B (GROVANTA_REGISTER_BASE).
    // An entry of the same name that this class registers itself wins.
    template <class B>
    ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
        const ClassInfo& base = BaseInfo<B>();
        for (const auto& [name, field] : base.fields) info_.fields.emplace(name, field);
        for (const auto& [name, op] : base.ops) info_.ops.emplace(name, op);
        return *this;
    }

    // An operation from a member function; its arguments are read from text.
    template <class R, class... Args>
    ClassBuilder& Op(const std::string& name, R (T::*fn)(Args...)) {
        return MemberOp<R, Args...>(name, fn);
    }
    // The same for a const member function (a getter that buttons or tools call).
    template <class R, class... Args>
    ClassBuilder& Op(const std::string& name, R (T::*fn)(Args...) const) {
        return MemberOp<R, Args...>(name, fn);
    }
    // An operation written by hand.
    ClassBuilder& Op(const std::string& name,
                     std::function<Value(T&, const std::vector<std::string>&, std::string&)> f) {
        info_.ops[name] = [f](Component& c, const std::vector<std::string>& a, std::string& e) {
            return f(static_cast<T&>(c), a, e);
        };
        return *this;
    }

    // A plain field: readable, and writable when it is a number, flag, text or big number.
    template <class M>
    ClassBuilder& Field(const std::string& name, M T::*member) {
        ClassInfo::Field f;
        f.get = [member](Component& c) { return detail::ToValue(static_cast<T&>(c).*member); };
        if constexpr (detail::kSettable<M>) {
            f.set = [member, name](Component& c, const std::string& text, std::string& error) {
                M v{};
                if (!detail::ArgReader<M>::Read(text, v)) {
                    error = "bad value for " + name + ": " + text;
                    return false;
                }
                static_cast<T&>(c).*member = v;
                return true;
            };
        }
        if constexpr (detail::Assignable<M>()) {
            f.assign = [member](Component& c, const FieldInput& in, std::string& error) {
                return detail::Assign(static_cast<T&>(c).*member, in, error);
            };
            f.holdsReferences = detail::HoldsReferences<M>();
            if constexpr (std::is_default_constructible_v<M>)
                f.check = [](const FieldInput& in, std::string& error) {
                    M scratch{};
                    return detail::Assign(scratch, in, error);
                };
        }
        info_.fields[name] = std::move(f);
        return *this;
    }
    // A field a scene file gives as it gives any other, which tools read through
    // `get` instead (a slider they read as its value).
    template <class M>
    ClassBuilder& FieldReadAs(const std::string& name, M T::*member, std::function<Value(T&)> get) {
        Field(name, member);
        info_.fields[name].get = [get](Component& c) { return get(static_cast<T&>(c)); };
        return *this;
    }
    // A property with a getter and a setter (persistent properties write the store).
    template <class G, class S>
    ClassBuilder& Property(const std::string& name, G (T::*getter)() const, void (T::*setter)(S)) {
        using V = detail::Plain<S>;
        ClassInfo::Field f;
        f.get = [getter](Component& c) { return detail::ToValue((static_cast<T&>(c).*getter)()); };
        f.set = [setter, name](Component& c, const std::string& text, std::string& error) {
            V v{};
            if (!detail::ArgReader<V>::Read(text, v)) {
                error = "bad value for " + name + ": " + text;
                return false;
            }
            (static_cast<T&>(c).*setter)(v);
            return true;
        };
        if constexpr (detail::Assignable<V>()) {
            f.assign = [setter](Component& c, const FieldInput& in, std::string& error) {
                V v{};
                if (!detail::Assign(v, in, error)) return false;
                (static_cast<T&>(c).*setter)(v);
                return true;
            };
            f.check = [](const FieldInput& in, std::string& error) {
                V scratch{};
                return detail::Assign(scratch, in, error);
            };
        }
        info_.fields[name] = std::move(f);
        return *this;
    }
    // A field read (and, when `set` is given, written) by code of the class's
    // own, e.g. one that a table of properties describes.
    ClassBuilder& Computed(const std::string& name, std::function<Value(T&)> get,
                           std::function<bool(T&, const std::string&, std::string&)> set = {}) {
        ClassInfo::Field f;
        f.get = [get](Component& c) { return get(static_cast<T&>(c)); };
        if (set) {
            f.set = [set](Component& c, const std::string& text, std::string& error) {
                return set(static_cast<T&>(c), text, error);
            };
            // A scene file's flag, number or text goes through the same reading.
            f.assign = [set](Component& c, const FieldInput& in, std::string& error) {
                std::string text;
                if (!detail::ScalarText(in, text, error)) return false;
                return set(static_cast<T&>(c), text, error);
            };
        }
        info_.fields[name] = std::move(f);
        return *this;
    }
    // A field a scene file gives in a form of its own (a list of records): `assign`
    // reads it; `get` shows it to tools.
    // `read` turns the scene's value into the member's; the check before a build
    // reads into a value of its own, so no component is made for it.
    template <class M>
    ClassBuilder& Custom(const std::string& name, M T::*member, std::function<Value(const M&)> get,
                         std::function<bool(const FieldInput&, M&, std::string&)> read,
                         std::vector<std::string> members = {}) {
        ClassInfo::Field f;
        f.members = std::move(members);
        f.get = [member, get](Component& c) { return get(static_cast<T&>(c).*member); };
        f.assign = [member, read](Component& c, const FieldInput& in, std::string& error) {
            M value{};
            if (!read(in, value, error)) return false;
            static_cast<T&>(c).*member = std::move(value);
            return true;
        };
        f.check = [read](const FieldInput& in, std::string& error) {
            M scratch{};
            return read(in, scratch, error);
        };
        info_.fields[name] = std::move(f);
        return *this;
    }
    template <class G>
    ClassBuilder& ReadOnly(const std::string& name, G (T::*getter)() const) {
        ClassInfo::Field f;
        f.get = [getter](Component& c) { return detail::ToValue((static_cast<T&>(c).*getter)()); };
        info_.fields[name] = std::move(f);
        return *this;
    }

  private:
    template <class R, class... Args, class Fn>
    ClassBuilder& MemberOp(const std::string& name, Fn fn) {
        info_.ops[name] = [fn](Component& c, const std::vector<std::string>& args,
                               std::string& error) -> Value {
            if (args.size() != sizeof...(Args)) {
                error = "expects " + std::to_string(sizeof...(Args)) + " argument(s), got " +
                        std::to_string(args.size());
                return {};
            }
            std::tuple<detail::Plain<Args>...> values;
            if (!detail::ReadArgs<Args...>(args, values, error, std::index_sequence_for<Args...>{}))
                return {};
            T& self = static_cast<T&>(c);
            if constexpr (std::is_void_v<R>) {
                std::apply([&](auto&... a) { (self.*fn)(a...); }, values);
                return {};
            } else {
                return std::apply([&](auto&... a) { return detail::ToValue((self.*fn)(a...)); }, values);
            }
        };
        return *this;
    }

    // B's entries, filled once on first use, so a derived class's registration
    // never depends on the order in which static registrations run. The
    // entries cast to B, which is right for every class built on it.
    template <class B>
    static const ClassInfo& BaseInfo() {
        static const ClassInfo info = [] {
            ClassInfo filled;
            ClassBuilder<B> builder(filled);
            RegisterBase(builder);
            return filled;
        }();
        return info;
    }

    ClassInfo& info_;
};

// Whether source file `a` ("src/core/X.cpp") lies in a lower layer than `b`.
bool SourceIsLowerLayer(std::string_view a, std::string_view b);

template <class T>
struct Registration {
    Registration(void (*fill)(ClassBuilder<T>&), const char* source) {
        ClassInfo& info = Registry::Get().Class(T::kClassName);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [](SceneObject& o) -> Component* { return o.AddComponent<T>(); };
        // Layers above a class may register more of its fields; the class
        // belongs to the lowest layer that registers it, its own.
        if (info.source.empty() || SourceIsLowerLayer(source, info.source)) info.source = source;
        ClassBuilder<T> b(info);
        fill(b);
    }
};

#define GROVANTA_REGISTER_CAT2(a, b) a##b
#define GROVANTA_REGISTER_CAT(a, b) GROVANTA_REGISTER_CAT2(a, b)
#define GROVANTA_REGISTER(Type)                                                                           \
    static void GROVANTA_REGISTER_CAT(RegisterFill_, Type)(::grovanta::platform::ClassBuilder<Type> & r); \
    static ::grovanta::platform::Registration<Type> GROVANTA_REGISTER_CAT(registration_, Type)(           \
        &GROVANTA_REGISTER_CAT(RegisterFill_, Type), __FILE__);                                           \
    static void GROVANTA_REGISTER_CAT(RegisterFill_,                                                      \
                                      Type)([[maybe_unused]] ::grovanta::platform::ClassBuilder<Type> & r)

// The entries of a base class, for the classes built on it (r.Base<Type>()).
// Its header declares, in the base's namespace,
//   void RegisterBase(platform::ClassBuilder<Type>& r);
// and its source file defines it once with this macro.
#define GROVANTA_REGISTER_BASE(Type) \
    void RegisterBase([[maybe_unused]] ::grovanta::platform::ClassBuilder<Type>& r)

}  // namespace grovanta::platform
