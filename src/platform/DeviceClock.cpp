/*
 * Supplies the current moment, either from the operating system or from a count of whole seconds
 * plus a fraction that moves on request.
 */
#include "platform/DeviceClock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace grovanta::platform {

DateTime SystemDeviceClock::Now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the local time cannot be worked out, the UTC reading is returned instead.
    if (!localtime_r(&now, &local)) return DateTime::FromSeconds(now);
    // tm_sec can be 60 in a leap second, which DateTime does not accept, so it is held at 59.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

VirtualDeviceClock::VirtualDeviceClock(const DateTime& start)
    : seconds_(std::clamp(start.ToSeconds(), DateTime::kMinSeconds, DateTime::kMaxSeconds)) {}

DateTime VirtualDeviceClock::Now() { return DateTime::FromSeconds(seconds_); }

void VirtualDeviceClock::Advance(double seconds) {
    if (!std::isfinite(seconds)) return;
    // A sum of 1/60 steps lands a hair below the whole second it should
    // reach; without the snap the second would tick one frame late.
    constexpr double kSnap = 1e-9;
    constexpr double kSpan = static_cast<double>(DateTime::kMaxSeconds - DateTime::kMinSeconds);
    // The clamp keeps the cast and the sum below within int64_t.
    double total = fraction_ + std::clamp(seconds, -kSpan, kSpan);
    double whole = std::floor(total + kSnap);
    // After a snap upwards the remainder is slightly negative and becomes 0. Going back 0.5 from a
    // fraction of 0.25 gives whole -1 and fraction 0.75.
    fraction_ = std::max(0.0, total - whole);
    seconds_ =
        std::clamp(seconds_ + static_cast<int64_t>(whole), DateTime::kMinSeconds, DateTime::kMaxSeconds);
}

void VirtualDeviceClock::Set(const DateTime& moment) {
    seconds_ = std::clamp(moment.ToSeconds(), DateTime::kMinSeconds, DateTime::kMaxSeconds);
    fraction_ = 0;
}

}  // namespace grovanta::platform
