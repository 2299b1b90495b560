#pragma once

#include <cstdint>

#include "platform/DateTime.h"

namespace grovanta::platform {

// The device's local date and time, which the key refill timers and the
// offline reward measure elapsed time against.
class DeviceClock {
  public:
    virtual ~DeviceClock() = default;
    virtual DateTime Now() = 0;
};

// The operating system's local time.
class SystemDeviceClock : public DeviceClock {
  public:
    DateTime Now() override;
};

// A clock that moves only when told to: headless runs advance it by every
// frame's time, so waiting in the game moves the device clock too, and tests
// set it to whatever moment they need.
class VirtualDeviceClock : public DeviceClock {
  public:
    explicit VirtualDeviceClock(const DateTime& start);
    DateTime Now() override;

    // Moves by seconds (backwards if negative). The part below a whole second
    // is kept, so sixty frames of 1/60 s make exactly one second however long
    // the run. Non-finite amounts are ignored.
    void Advance(double seconds);
    // Jumps to moment and drops any partial second.
    void Set(const DateTime& moment);

  private:
    int64_t seconds_;
    double fraction_ = 0;
};

}  // namespace grovanta::platform
