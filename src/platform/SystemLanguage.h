#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace grovanta::platform {

// The system language in the phone platform's numbering, which the stored
// language codes follow. Only these are told apart; English is given as 200,
// as the game stores it, and every other language as kOtherLanguage.
namespace SystemLanguage {
inline constexpr int kArabic = 1;
inline constexpr int kIndonesian = 20;
inline constexpr int kJapanese = 22;
inline constexpr int kKorean = 23;
inline constexpr int kRussian = 30;
inline constexpr int kSpanish = 34;
inline constexpr int kVietnamese = 39;
inline constexpr int kEnglish = 200;
inline constexpr int kOtherLanguage = -1;
}  // namespace SystemLanguage

// The language of a locale name: "ko_KR.UTF-8", "es-MX", "ru", "C".
int SystemLanguageOf(std::string_view locale);

// The desktop's language for messages: the first entry of LANGUAGE (a list
// such as "ko:en"), else LC_ALL, else LC_MESSAGES, else LANG; "" when none is
// set. As gettext does, LANGUAGE is ignored while the locale is "C" or "POSIX".
// `variable` reads one environment variable (null when unset).
std::string LocaleFromEnvironment(const std::function<const char*(const char*)>& variable);
std::string DesktopLocale();

// The locale the game treats as the device's: the override if one is set,
// else the desktop's. Tests and the driver's --lang set the override.
std::string SystemLocale();
void SetSystemLocaleOverride(std::optional<std::string> locale);

// The device's system language, SystemLanguageOf(SystemLocale()).
int DeviceSystemLanguage();

// Sets the override for the lifetime of the object.
class ScopedSystemLocale {
  public:
    explicit ScopedSystemLocale(std::string locale);
    ~ScopedSystemLocale();
    ScopedSystemLocale(const ScopedSystemLocale&) = delete;
    ScopedSystemLocale& operator=(const ScopedSystemLocale&) = delete;

  private:
    std::optional<std::string> previous_;
};

}  // namespace grovanta::platform
