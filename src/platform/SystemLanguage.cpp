#include "platform/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

namespace grovanta::platform {

namespace {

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
    {"ar", SystemLanguage::kArabic},     {"id", SystemLanguage::kIndonesian}, {"in", SystemLanguage::kIndonesian},
    {"ja", SystemLanguage::kJapanese},   {"ko", SystemLanguage::kKorean},     {"ru", SystemLanguage::kRussian},
    {"es", SystemLanguage::kSpanish},    {"vi", SystemLanguage::kVietnamese}, {"en", SystemLanguage::kEnglish},
};

}  // namespace

int SystemLanguageOf(std::string_view locale) {
    // The language is what comes before the territory, codeset or modifier.
    std::string language;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    for (const LanguageName& l : kLanguages)
        if (language == l.iso) return l.code;
    return SystemLanguage::kOtherLanguage;
}

std::string DesktopLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

std::string SystemLocale() { return Override() ? *Override() : DesktopLocale(); }

void SetSystemLocaleOverride(std::optional<std::string> locale) { Override() = std::move(locale); }

int DeviceSystemLanguage() { return SystemLanguageOf(SystemLocale()); }

ScopedSystemLocale::ScopedSystemLocale(std::string locale) : previous_(Override()) {
    Override() = std::move(locale);
}
ScopedSystemLocale::~ScopedSystemLocale() { Override() = previous_; }

}  // namespace grovanta::platform
