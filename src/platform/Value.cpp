/*
 * Converts values to text and reads flags and numbers back from it. ToText visits whichever
 * alternative the variant holds and calls itself for list elements, while the parsers accept a
 * string only as a whole and report failure by returning false.
 */
#include "platform/Value.h"

#include <charconv>
#include <cmath>

#include "platform/SceneObject.h"

namespace grovanta::platform {

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.1f gives "0.1". It adds no terminator, hence the string is built up to r.ptr.
std::string FormatFloat(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

std::string FormatDouble(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

std::string Value::ToText() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "ok"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return FormatFloat(f); }
        std::string operator()(double d) const { return FormatDouble(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const BigInteger& b) const { return b.ToString(); }
        // An object reads as its visibility, parents included, not as its name.
        std::string operator()(SceneObject* o) const {
            if (!o) return "null";
            return o->ActiveInHierarchy() ? "shown" : "hidden";
        }
        std::string operator()(const List& l) const {
            std::string out = "[";
            // Elements are joined as they are: 1 and 2 give "[1, 2]", and strings get no quotes.
            for (size_t i = 0; i < l.size(); ++i) out += (i ? ", " : "") + l[i].ToText();
            return out + "]";
        }
    };
    return std::visit(Visitor{}, v);
}

bool ParseBool(const std::string& s, bool& out) {
    if (s == "true" || s == "1") return out = true, true;
    if (s == "false" || s == "0") return out = false, true;
    return false;
}

// from_chars does not accept a leading plus, so it is skipped here: "+5" gives 5, a lone "+"
// fails. "12x" also fails, but only after 12 was written to `out`, so use `out` only on true.
template <class T>
static bool ParseWhole(const std::string& s, T& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && b != e;
}

bool ParseInt(const std::string& s, int32_t& out) { return ParseWhole(s, out); }
bool ParseInt64(const std::string& s, int64_t& out) { return ParseWhole(s, out); }

// No plus is skipped here, so "+1.5" fails. Exponents such as "1e3" are read, as are the "inf" and
// "nan" that FormatFloat writes.
bool ParseFloat(const std::string& s, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

bool ParseDouble(const std::string& s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

}  // namespace grovanta::platform
