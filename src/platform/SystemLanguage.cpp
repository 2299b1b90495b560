/*
 * Turns a locale name into one of the game's language codes. The name comes from a process-wide
 * override if one is set, otherwise from the environment. The result is not cached, so a changed
 * override counts from the next call.
 */
#include "platform/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

namespace grovanta::platform {

namespace {

// Optional, so that no override differs from an empty one, which hides the desktop's locale and
// gives kOtherLanguage.
std::optional<std::string>& Override() {
    static std::optional<std::string> locale;
    return locale;
}

struct LanguageName {
    const char* iso;
    int code;
};

// ISO 639 codes; "in" is the older code for Indonesian that some systems still report.
constexpr LanguageName kLanguages[] = {
    {"ar", SystemLanguage::kArabic},     {"id", SystemLanguage::kIndonesian},
    {"in", SystemLanguage::kIndonesian}, {"ja", SystemLanguage::kJapanese},
    {"ko", SystemLanguage::kKorean},     {"ru", SystemLanguage::kRussian},
    {"es", SystemLanguage::kSpanish},    {"vi", SystemLanguage::kVietnamese},
    {"en", SystemLanguage::kEnglish},
};

}  // namespace

int SystemLanguageOf(std::string_view locale) {
    // The language is what comes before the territory, codeset or modifier.
    std::string language;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // The cast is needed because tolower is undefined for negative char values.
        language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // The whole language must match: "es-MX" gives "es" and is found, "eng" is not.
    for (const LanguageName& l : kLanguages)
        if (language == l.iso) return l.code;
    return SystemLanguage::kOtherLanguage;
}

std::string LocaleFromEnvironment(const std::function<const char*(const char*)>& variable) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = variable(name);
        // A variable set to nothing counts as unset.
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // "C.UTF-8" counts as "C" here; an empty locale goes on to LANGUAGE.
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return locale;
    if (const char* list = variable("LANGUAGE")) {
        std::string_view rest(list);
        while (!rest.empty()) {
            size_t colon = rest.find(':');
            std::string_view first = rest.substr(0, colon);
            // Empty entries are skipped, so ":ko:en" gives "ko".
            if (!first.empty()) return std::string(first);
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    return locale;
}

std::string DesktopLocale() {
    return LocaleFromEnvironment([](const char* name) { return std::getenv(name); });
}

std::string SystemLocale() { return Override() ? *Override() : DesktopLocale(); }

void SetSystemLocaleOverride(std::optional<std::string> locale) { Override() = std::move(locale); }

int DeviceSystemLanguage() { return SystemLanguageOf(SystemLocale()); }

// Keeps the earlier override, even if there was none, so nested objects restore it in reverse
// order.
ScopedSystemLocale::ScopedSystemLocale(std::string locale) : previous_(Override()) {
    Override() = std::move(locale);
}
ScopedSystemLocale::~ScopedSystemLocale() { Override() = previous_; }

}  // namespace grovanta::platform
