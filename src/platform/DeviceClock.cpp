/*
 * Gives the current moment, either from the operating system or from a counter that moves on
 * request. The virtual clock keeps whole seconds and a fraction apart: Set splits a moment into
 * the two, Advance carries between them, and Now joins them again.
 */
#include "platform/DeviceClock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace grovanta::platform {

DateTime SystemDeviceClock::Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const int32_t tick = static_cast<int32_t>(now.tv_nsec / 100);
    std::tm local{};
    DateTime moment;
    // Without a local time the plain count since 1970 is used, with no zone offset.
    if (!localtime_r(&now.tv_sec, &local)) {
        moment = DateTime::FromSeconds(now.tv_sec);
    } else {
        // tm_sec may be 60 in a leap second, which DateTime does not accept.
        moment = DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                          local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
    }
    moment.tick = std::clamp(tick, 0, DateTime::kTicksPerSecond - 1);
    return moment;
}

VirtualDeviceClock::VirtualDeviceClock(const DateTime& start) { Set(start); }

DateTime VirtualDeviceClock::Now() {
    DateTime moment = DateTime::FromSeconds(seconds_);
    const double ticks = std::round(fraction_ * DateTime::kTicksPerSecond);
    // A fraction just below 1 can round up to a full second of ticks, one more than the field
    // allows.
    moment.tick = static_cast<int32_t>(std::clamp(ticks, 0.0, DateTime::kTicksPerSecond - 1.0));
    return moment;
}

void VirtualDeviceClock::Advance(double seconds) {
    if (!std::isfinite(seconds)) return;
    // A sum of 1/60 steps lands a hair below the whole second it should
    // reach; without the snap the second would tick one frame late.
    constexpr double kSnap = 1e-9;
    constexpr double kSpan = static_cast<double>(DateTime::kMaxSeconds - DateTime::kMinSeconds);
    // No step needs to exceed the whole range, and the bound keeps the cast to int64_t valid.
    double total = fraction_ + std::clamp(seconds, -kSpan, kSpan);
    // Rounding down also serves steps backwards: 0.25 - 0.5 gives -0.25, so whole is -1 and the
    // fraction 0.75.
    double whole = std::floor(total + kSnap);
    fraction_ = std::max(0.0, total - whole);
    seconds_ =
        std::clamp(seconds_ + static_cast<int64_t>(whole), DateTime::kMinSeconds, DateTime::kMaxSeconds);
}

void VirtualDeviceClock::Set(const DateTime& moment) {
    seconds_ = std::clamp(moment.ToSeconds(), DateTime::kMinSeconds, DateTime::kMaxSeconds);
    fraction_ = static_cast<double>(std::clamp(moment.tick, 0, DateTime::kTicksPerSecond - 1)) /
                DateTime::kTicksPerSecond;
}

}  // namespace grovanta::platform
