/*
 * Reads numbers that may be missing or malformed and gives the caller a usable value each time.
 * ReadStoredInt checks the stored type before it reads a key, and ParseAmount checks both the form
 * and the sign of a text. A rejected value is logged together with the fallback that replaces it.
 */
#include "economy/StoredValues.h"

#include <optional>
#include <utility>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace grovanta {

using platform::BigInteger;

namespace {

// The stored text of `key` and its type, or nothing when the key is not set.
std::optional<std::pair<std::string, std::string>> Stored(const std::string& key) {
    return platform::Engine::Current()->Prefs().Describe(key);
}

void LogUnreadable(const std::string& key, const std::pair<std::string, std::string>& stored,
                   const char* wanted, const std::string& fallback) {
    platform::LogLine("key \"" + key + "\" holds " + stored.second + " \"" + stored.first + "\", not " +
                      wanted + "; using " + fallback);
}

}  // namespace

int32_t ReadStoredInt(const std::string& key, int32_t fallback) {
    auto stored = Stored(key);
    // An unset key is the normal case for a new row, so it takes the fallback without a log line.
    if (!stored) return fallback;
    if (stored->second == "int") return platform::Engine::Current()->Prefs().GetInt(key, fallback);
    LogUnreadable(key, *stored, "a whole number", std::to_string(fallback));
    return fallback;
}

BigInteger ParseAmount(const std::string& text, const BigInteger& fallback, const std::string& what) {
    auto parsed = BigInteger::Parse(text);
    // Zero is accepted; a parsed negative such as -5 is refused in the same way as text that does
    // not parse.
    if (parsed && parsed->Sign() >= 0) return *parsed;
    platform::LogLine(what + " \"" + text + "\" is not a non-negative whole number; using " +
                      fallback.ToString());
    return fallback;
}

}  // namespace grovanta
