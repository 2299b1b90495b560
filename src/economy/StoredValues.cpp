#include "economy/StoredValues.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace grovanta {

using platform::BigInteger;

BigInteger ReadStoredBig(const std::string& key, const BigInteger& fallback) {
    auto& prefs = platform::Engine::Current()->Prefs();
    auto stored = prefs.Describe(key);
    if (!stored) return fallback;
    if (stored->second == "string") {
        auto parsed = BigInteger::Parse(stored->first);
        if (parsed && parsed->Sign() >= 0) return *parsed;
    }
    platform::LogLine("key \"" + key + "\" holds " + stored->second + " \"" + stored->first +
                      "\", not a non-negative whole number; using " + fallback.ToString());
    return fallback;
}

int32_t ReadStoredInt(const std::string& key, int32_t fallback) {
    auto& prefs = platform::Engine::Current()->Prefs();
    auto stored = prefs.Describe(key);
    if (!stored) return fallback;
    if (stored->second == "int") return prefs.GetInt(key, fallback);
    platform::LogLine("key \"" + key + "\" holds " + stored->second + " \"" + stored->first +
                      "\", not a whole number; using " + std::to_string(fallback));
    return fallback;
}

BigInteger ParseAmount(const std::string& text, const BigInteger& fallback, const std::string& what) {
    auto parsed = BigInteger::Parse(text);
    if (parsed && parsed->Sign() >= 0) return *parsed;
    platform::LogLine(what + " \"" + text + "\" is not a non-negative whole number; using " +
                      fallback.ToString());
    return fallback;
}

}  // namespace grovanta
