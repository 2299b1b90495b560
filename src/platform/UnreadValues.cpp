/*
 * Reads stored preferences as the type the caller wants, whatever type the row has, and sets aside
 * values that cannot be converted. The int and float readers try the plain getter first and look
 * at the row itself when the result equals the fallback. Conversions happen in memory and leave
 * the row as it is. A value they refuse goes through LogOnce, which lets KeepUnread copy and log
 * it the first time, and the caller gets the fallback.
 */
#include "platform/UnreadValues.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <variant>

#include "platform/Log.h"
#include "platform/Value.h"

namespace grovanta::platform {

namespace {

// The stored row as the log shows it: `int "-3"`, `string "12a"`.
std::string RowText(const std::pair<std::string, std::string>& described) {
    return described.second + " \"" + described.first + "\"";
}

std::optional<int32_t> WholeOf(double value) {
    // The range is checked before the cast because converting an out-of-range double to int32_t is
    // undefined. 3.0 gives 3; 2.5, 3e9 and NaN give nothing.
    if (!std::isfinite(value) || value != std::floor(value) || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// Copying and logging both hang on FirstUnread, so a value read again every frame does neither a
// second time.
void LogOnce(PreferenceStore& prefs, const std::string& key, const std::string& why) {
    const auto described = prefs.Describe(key);
    if (described && prefs.FirstUnread(key, RowText(*described))) KeepUnread(prefs, key, why);
}

}  // namespace

std::string UnreadKey(const std::string& key) { return key + ".unread"; }

std::string UnreadCopyKey(const std::string& key, int n) {
    return UnreadKey(key) + (n > 1 ? std::to_string(n) : "");
}

// The last mark counts, and only digits may follow it: "Gold.unread" passes because an empty tail
// has no wrong character, "Gold.unreadable" fails. A bare ".unread" has no base key and is
// refused.
bool IsUnreadCopyKey(const std::string& key) {
    constexpr std::string_view kMark = ".unread";
    const size_t at = key.rfind(kMark);
    if (at == std::string::npos || at == 0) return false;
    const size_t digits = at + kMark.size();
    return std::all_of(key.begin() + static_cast<std::ptrdiff_t>(digits), key.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

std::string KeepUnread(PreferenceStore& prefs, const std::string& key, const std::string& why) {
    const auto described = prefs.Describe(key);
    if (!described) return {};
    // A value kept once is not kept twice; a different one takes the next free copy.
    std::string copy;
    bool kept = false;
    // Leaves `copy` naming the slot to use. If "Gold.unread" holds int "5" and Gold now holds
    // string "12a", the first slot differs and the second is free, so the loop stops at
    // "Gold.unread2".
    for (int n = 1; n <= kUnreadCopies && !kept; ++n) {
        copy = UnreadCopyKey(key, n);
        const auto there = prefs.Describe(copy);
        kept = there == described;
        if (!there || n == kUnreadCopies) break;
    }
    if (!kept) {
        // The copy is written in the row's own type because the comparison above covers type as
        // well as text.
        if (described->second == "int") {
            prefs.SetInt(copy, prefs.GetInt(key, 0));
        } else if (described->second == "float") {
            prefs.SetFloat(copy, prefs.GetFloat(key, 0));
        } else {
            prefs.SetString(copy, prefs.GetString(key, ""));
        }
    }
    LogLine("key \"" + key + "\" holds " + RowText(*described) + ", " + why + "; a copy is kept under \"" +
            copy + "\"");
    return copy;
}

int32_t ReadIntOrKeep(PreferenceStore& prefs, const std::string& key, int32_t fallback, int32_t min) {
    const int32_t value = prefs.GetInt(key, fallback);
    // The common case, an int: the stored entry is looked at only when the
    // value reads as the fallback, and then without writing it out as text
    // (a count at its default, read every frame, must cost no formatting).
    const PreferenceEntry* entry = value == fallback ? prefs.FindEntry(key) : nullptr;
    if (!entry || std::holds_alternative<int32_t>(*entry)) {
        // A missing key gives the fallback even when that lies below `min`; a stored int below
        // `min` is kept aside.
        if (value >= min || (!entry && value == fallback)) return value;
        LogOnce(prefs, key, "below " + std::to_string(min) + "; using " + std::to_string(fallback));
        return fallback;
    }
    std::optional<int32_t> converted;
    if (const auto* text = std::get_if<std::string>(entry)) {
        int32_t parsed = 0;
        if (ParseInt(*text, parsed)) converted = parsed;
    } else {
        // Anything neither int nor text is taken to be a float here; std::get would throw on
        // another alternative.
        converted = WholeOf(std::get<float>(*entry));
    }
    if (converted && *converted >= min) return *converted;
    LogOnce(prefs, key,
            "not a whole number of at least " + std::to_string(min) + "; using " + std::to_string(fallback));
    return fallback;
}

float ReadFloatOrKeep(PreferenceStore& prefs, const std::string& key, float fallback) {
    const float value = prefs.GetFloat(key, fallback);
    // Bits are compared so that a NaN fallback matches itself and -0 stays distinct from 0.
    if (std::bit_cast<uint32_t>(value) != std::bit_cast<uint32_t>(fallback) || !prefs.HasKey(key))
        return value;
    const auto described = prefs.Describe(key);
    if (described->second == "float") return value;
    double exact = 0;
    bool read = false;
    if (described->second == "int") {
        exact = prefs.GetInt(key, 0);
        read = true;
    } else {
        read = ParseDouble(described->first, exact);
    }
    // The size check comes before narrowing, and the round trip rejects any rounding: 16777216
    // passes, while 16777217 would become 16777216 and is refused. Likewise the text "0.5" passes
    // and "0.1" does not.
    if (read && std::isfinite(exact) && std::fabs(exact) <= std::numeric_limits<float>::max() &&
        static_cast<double>(static_cast<float>(exact)) == exact)
        return static_cast<float>(exact);
    LogOnce(prefs, key, "not a number a float holds; using " + FormatFloat(fallback));
    return fallback;
}

std::optional<BigInteger> StoredWholeNumber(PreferenceStore& prefs, const std::string& key) {
    const auto described = prefs.Describe(key);
    if (!described) return std::nullopt;
    std::optional<BigInteger> number;
    if (described->second == "string") {
        number = BigInteger::Parse(described->first);
    } else if (described->second == "int") {
        number = BigInteger(prefs.GetInt(key, 0));
    } else {
        const float f = prefs.GetFloat(key, 0);
        if (std::isfinite(f) && f == std::floor(f)) {
            char digits[64];  // a float's largest whole number has 39 digits
            // "%.0f" writes every digit without an exponent, so a float beyond the int range still
            // parses: 3e9 becomes "3000000000".
            std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(f));
            number = BigInteger::Parse(digits);
        }
    }
    // Zero is accepted and negatives give nothing. Unlike the readers above, this function neither
    // logs nor copies what it turns down.
    if (number && number->Sign() < 0) number.reset();
    return number;
}

}  // namespace grovanta::platform
