/*
 * Keeps string settings in one process-wide map, built on first use, which a bulk load swaps whole
 * and single writes then overlay.
 */
#include "platform/Settings.h"

namespace grovanta::platform::Settings {

namespace {
std::map<std::string, std::string>& Values() {
    static std::map<std::string, std::string> values;
    return values;
}
}  // namespace

std::string Get(const std::string& key, const std::string& fallback) {
    auto it = Values().find(key);
    // A key stored with an empty value returns that, not fallback.
    return it == Values().end() ? fallback : it->second;
}

void Replace(std::map<std::string, std::string> values) { Values() = std::move(values); }
void Set(const std::string& key, const std::string& value) { Values()[key] = value; }

}  // namespace grovanta::platform::Settings
