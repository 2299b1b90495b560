/*
 * Writes the stored preferences and the scene as one text and reduces it to a 64-bit number. Both
 * StateHash overloads end in StateText followed by Fnv1a, so equal texts give equal hashes.
 */
#include "app/StateHash.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "app/GameSession.h"
#include "app/SceneDump.h"
#include "platform/PreferenceCache.h"
#include "platform/PreferenceStore.h"

namespace grovanta {

std::string StateText(platform::PreferenceStore& prefs, platform::Engine& engine) {
    std::ostringstream out;
    std::vector<const std::string*> keys;
    const platform::PreferenceCache& values = prefs.Values();
    keys.reserve(values.All().size());
    for (const auto& entry : values.All()) keys.push_back(&entry.first);
    // Sorting makes the text independent of the cache's own order. The pointers avoid copying the
    // keys and need the cache to stay unchanged until the loop below ends.
    std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    for (const std::string* key : keys) {
        const platform::PreferenceValue& value = *values.FindAny(*key);
        out << "pref " << *key << " " << platform::TypeName(platform::TypeOf(value)) << " "
            << platform::ValueText(value) << "\n";
    }
    DumpScene(engine, out);
    return out.str();
}

uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    // Reading bytes as unsigned keeps those above 127 from being sign-extended; the product wraps
    // modulo 2^64.
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

uint64_t StateHash(platform::PreferenceStore& prefs, platform::Engine& engine) {
    return Fnv1a(StateText(prefs, engine));
}

uint64_t StateHash(GameSession& session) { return StateHash(session.Prefs(), session.GetEngine()); }

std::string HashText(uint64_t hash) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace grovanta
