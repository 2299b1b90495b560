#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace grovanta::platform {

// A calendar moment with no time zone: the device's local time, or the time
// server's, is stored and compared as it reads. The clock keeps the part
// below a whole second in ticks of 100 ns, and spans between moments count
// it; the one text form is "YYYY-MM-DD HH:MM:SS" (whole seconds), the same
// in every locale, so a stored moment always parses back on the same device
// whatever its language.
struct DateTime {
    static constexpr int32_t kTicksPerSecond = 10'000'000;

    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    // 100 ns ticks past the second, 0 to kTicksPerSecond - 1.
    int32_t tick = 0;

    // The range the text form can hold: 0001-01-01 00:00:00 to 9999-12-31 23:59:59.
    static constexpr int64_t kMinSeconds = -62135596800;
    static constexpr int64_t kMaxSeconds = 253402300799;

    // Out-of-range fields are carried over first (second 61 is the next
    // minute), so the text always parses back. The ticks are not written.
    std::string ToText() const;
    // Exactly "YYYY-MM-DD HH:MM:SS" naming a real moment: no other
    // separators, no missing zeros, no Feb 30, no hour 24, no leap second.
    static std::optional<DateTime> Parse(std::string_view text);
    bool IsValid() const;

    // Whole seconds since 1970-01-01 00:00:00, counting every day as 86400 s;
    // the ticks are left out. Out-of-range fields are carried over, as in ToText.
    int64_t ToSeconds() const;
    // The moment that many seconds after 1970-01-01 00:00:00, held within
    // the range above.
    static DateTime FromSeconds(int64_t seconds);
    // The same part of a second, that many whole seconds later.
    DateTime AddSeconds(int64_t seconds) const;
    // to minus from in whole seconds, the ticks left out; negative when to is earlier.
    static int64_t SecondsBetween(const DateTime& from, const DateTime& to);
    // to minus from in seconds, ticks and all: the span the timers compare.
    static double SpanSeconds(const DateTime& from, const DateTime& to);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Field by field, which is time order for valid moments.
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// A span in seconds as the log lines give it: whole seconds plainly ("40"),
// a part of a second to the millisecond ("14.7", "-3630.5").
std::string SecondsText(double seconds);

}  // namespace grovanta::platform
