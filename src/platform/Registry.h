#pragma once

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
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
struct ClassInfo {
    using Op = std::function<Value(Component&, const std::vector<std::string>&, std::string& error)>;
    struct Field {
        std::function<Value(Component&)> get;
        // Empty for read-only fields. Returns false with a reason on a bad value.
        std::function<bool(Component&, const std::string&, std::string& error)> set;
    };
    std::string name;
    std::map<std::string, Op> ops;
    std::map<std::string, Field> fields;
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
    static bool Call(Engine& engine, const std::string& target, const std::vector<std::string>& args, Value& result,
                     std::string& error);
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
    } else {
        Value::List list;
        for (const auto& e : v) list.push_back(ToValue(e));
        return Value(std::move(list));
    }
}

template <class T>
constexpr bool kSettable = std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, float> ||
                           std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                           std::is_same_v<T, BigInteger>;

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
    ClassBuilder& Op(const std::string& name, std::function<Value(T&, const std::vector<std::string>&, std::string&)> f) {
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
        info_.fields[name] = std::move(f);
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
        info_.fields[name] = std::move(f);
        return *this;
    }
    // A field read (and, when `set` is given, written) by code of the class's
    // own, e.g. one that a table of properties describes.
    ClassBuilder& Computed(const std::string& name, std::function<Value(T&)> get,
                           std::function<bool(T&, const std::string&, std::string&)> set = {}) {
        ClassInfo::Field f;
        f.get = [get](Component& c) { return get(static_cast<T&>(c)); };
        if (set)
            f.set = [set](Component& c, const std::string& text, std::string& error) {
                return set(static_cast<T&>(c), text, error);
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
        info_.ops[name] = [fn](Component& c, const std::vector<std::string>& args, std::string& error) -> Value {
            if (args.size() != sizeof...(Args)) {
                error = "expects " + std::to_string(sizeof...(Args)) + " argument(s), got " + std::to_string(args.size());
                return {};
            }
            std::tuple<detail::Plain<Args>...> values;
            if (!detail::ReadArgs<Args...>(args, values, error, std::index_sequence_for<Args...>{})) return {};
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

template <class T>
struct Registration {
    explicit Registration(void (*fill)(ClassBuilder<T>&)) {
        ClassBuilder<T> b(Registry::Get().Class(T::kClassName));
        fill(b);
    }
};

#define GROVANTA_REGISTER_CAT2(a, b) a##b
#define GROVANTA_REGISTER_CAT(a, b) GROVANTA_REGISTER_CAT2(a, b)
#define GROVANTA_REGISTER(Type)                                                                          \
    static void GROVANTA_REGISTER_CAT(RegisterFill_, Type)(::grovanta::platform::ClassBuilder<Type> & r); \
    static ::grovanta::platform::Registration<Type> GROVANTA_REGISTER_CAT(registration_, Type)(          \
        &GROVANTA_REGISTER_CAT(RegisterFill_, Type));                                                    \
    static void GROVANTA_REGISTER_CAT(RegisterFill_, Type)([[maybe_unused]] ::grovanta::platform::ClassBuilder<Type> & r)

// The entries of a base class, for the classes built on it (r.Base<Type>()).
// Its header declares, in the base's namespace,
//   void RegisterBase(platform::ClassBuilder<Type>& r);
// and its source file defines it once with this macro.
#define GROVANTA_REGISTER_BASE(Type) \
    void RegisterBase([[maybe_unused]] ::grovanta::platform::ClassBuilder<Type>& r)

}  // namespace grovanta::platform
