#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/BigInteger.h"

namespace grovanta::platform {

class SceneObject;

// What an operation returns or a field holds, as tools and buttons see it.
struct Value {
    using List = std::vector<Value>;
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, BigInteger, SceneObject*, List> v;

    Value() = default;
    Value(bool b) : v(b) {}
    Value(int32_t i) : v(i) {}
    Value(int64_t i) : v(i) {}
    Value(float f) : v(f) {}
    Value(double d) : v(d) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(BigInteger b) : v(std::move(b)) {}
    Value(SceneObject* o) : v(o) {}
    Value(List l) : v(std::move(l)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(v); }
    // Plain text: integers in decimal, floats as the shortest text that reads
    // back as the same float, flags as true/false, big numbers in full.
    std::string ToText() const;
};

// Reading operation arguments and field values from text.
bool ParseBool(const std::string& s, bool& out);
bool ParseInt(const std::string& s, int32_t& out);
bool ParseInt64(const std::string& s, int64_t& out);
bool ParseFloat(const std::string& s, float& out);
bool ParseDouble(const std::string& s, double& out);
std::string FormatFloat(float f);
std::string FormatDouble(double d);

}  // namespace grovanta::platform
