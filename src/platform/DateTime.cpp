/*
 * Converts between calendar fields, a count of seconds from 1970 and one fixed text form.
 * Arithmetic goes through the count: ToSeconds turns fields into days and then seconds,
 * FromSeconds goes back, and AddSeconds joins the two. Fields out of range are put right on that
 * same path, which ToText takes when IsValid refuses the moment. The ticks stay outside the count,
 * so SpanSeconds and AddSeconds deal with them separately.
 */
#include "platform/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace grovanta::platform {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Rounds down where plain division rounds toward zero, so moments before 1970 fall in the right
// day: FloorDiv(-1, 86400) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar,
// counted in 400-year eras of 146097 days starting on 1 March, which puts the
// leap day at the end of each year.
int64_t DaysFromCivil(int64_t year, int month, int day) {
    // January and February belong to the year before, since the counted year begins in March.
    year -= month <= 2;
    int64_t era = FloorDiv(year, 400);
    int64_t yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April
    // (m = 1), 61 for May (m = 2).
    int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 days lie between 0000-03-01, where era 0 begins, and 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil. Day 0 becomes 719468: era 4, day 135080 of it, year 369 of the
// era, day 306 of that year, month index 10, hence 1 January, and 369 + 1600 + 1 gives 1970.
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
    days += 719468;
    int64_t era = FloorDiv(days, 146097);
    int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. Day 1460 is the leap day that ends year 3:
    // (1460 - 1) / 365 is 3, where 1460 / 365 would already say 4.
    int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

// The value of count digits at text[from], or -1 if any is not a digit.
int Digits(std::string_view text, size_t from, size_t count) {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Leaves before the table is indexed, so a bad month cannot read outside it.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59 && tick >= 0 && tick < kTicksPerSecond;
}

std::string DateTime::ToText() const {
    // The round trip also clamps to years 1 to 9999, so the year fits its four digits.
    DateTime moment = IsValid() ? *this : FromSeconds(ToSeconds());
    // The ticks are not part of the text.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", moment.year, moment.month, moment.day,
                  moment.hour, moment.minute, moment.second);
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // The length is tested first, which makes the fixed positions below valid to read.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    // A field with a non-digit comes back as -1, below the least value IsValid accepts for it.
    DateTime moment{Digits(text, 0, 4),  Digits(text, 5, 2),  Digits(text, 8, 2),
                    Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2)};
    if (!moment.IsValid()) return std::nullopt;
    return moment;
}

int64_t DateTime::ToSeconds() const {
    // Carry months into years first; days and smaller units carry by plain addition.
    int64_t monthIndex = static_cast<int64_t>(month) - 1;
    // Month 13 has index 12 and becomes January of the next year; month 0 has index -1 and becomes
    // December of the year before.
    int64_t fullYear = year + FloorDiv(monthIndex, 12);
    int normalMonth = static_cast<int>(monthIndex - FloorDiv(monthIndex, 12) * 12) + 1;
    // Counting on from the first of the month lets a day past its end run over: 30 February 2023
    // becomes 2 March.
    int64_t days = DaysFromCivil(fullYear, normalMonth, 1) + (static_cast<int64_t>(day) - 1);
    return days * kSecondsPerDay + static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 +
           second;
}

DateTime DateTime::FromSeconds(int64_t seconds) {
    seconds = std::clamp(seconds, kMinSeconds, kMaxSeconds);
    // Rounding down keeps inDay between 0 and 86399: second -1 is day -1 with 86399 left,
    // 1969-12-31 23:59:59.
    int64_t days = FloorDiv(seconds, kSecondsPerDay);
    int64_t inDay = seconds - days * kSecondsPerDay;
    DateTime moment;
    CivilFromDays(days, moment.year, moment.month, moment.day);
    moment.hour = static_cast<int>(inDay / 3600);
    moment.minute = static_cast<int>(inDay / 60 % 60);
    moment.second = static_cast<int>(inDay % 60);
    return moment;
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
    int64_t from = std::clamp(ToSeconds(), kMinSeconds, kMaxSeconds);
    // Clamp the step before adding so that no sum can overflow.
    seconds = std::clamp(seconds, kMinSeconds - kMaxSeconds, kMaxSeconds - kMinSeconds);
    DateTime moment = FromSeconds(from + seconds);
    moment.tick = std::clamp(tick, 0, kTicksPerSecond - 1);
    return moment;
}

int64_t DateTime::SecondsBetween(const DateTime& from, const DateTime& to) {
    return to.ToSeconds() - from.ToSeconds();
}

double DateTime::SpanSeconds(const DateTime& from, const DateTime& to) {
    // The whole seconds first, so a span of a few seconds between moments of
    // year 9999 keeps every tick.
    return static_cast<double>(SecondsBetween(from, to)) +
           static_cast<double>(to.tick - from.tick) / kTicksPerSecond;
}

std::string SecondsText(double seconds) {
    // NaN fails both comparisons and so reaches the last branch.
    if (!std::isfinite(seconds)) return seconds > 0 ? "inf" : seconds < 0 ? "-inf" : "nan";
    // Rounding before the choice of format makes 39.9996 read "40" and not "40.000".
    double millis = std::round(seconds * 1000);
    if (millis == 0) millis = 0;  // no "-0"
    char text[48];
    if (std::fmod(millis, 1000) == 0) {
        std::snprintf(text, sizeof text, "%.0f", millis / 1000);
    } else {
        // The fraction is not zero here, so the trimming below stops at a digit after the point.
        std::snprintf(text, sizeof text, "%.3f", millis / 1000);
        // "14.700" reads "14.7".
        char* end = text + std::strlen(text);
        while (end[-1] == '0') *--end = '\0';
    }
    return text;
}

}  // namespace grovanta::platform
