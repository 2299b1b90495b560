#pragma once

#include <cstdint>

#include "platform/DateTime.h"

namespace grovanta::platform {

// The device's local date and time, to the 100 ns tick, which the key refill
// timers and the offline reward measure elapsed time against.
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
    // Starts at `start`, its part of a second included.
    explicit VirtualDeviceClock(const DateTime& start);
    DateTime Now() override;

    // Moves by seconds (backwards if negative). The part below a whole second
    // is kept and read with the time, so sixty frames of 1/60 s make exactly
    // one second however long the run. Non-finite amounts are ignored.
    void Advance(double seconds);
    // Jumps to moment: its part of a second replaces the one kept (a moment
    // read from text has none).
    void Set(const DateTime& moment);

  private:
    int64_t seconds_ = 0;
    double fraction_ = 0;
};

}  // namespace grovanta::platform
