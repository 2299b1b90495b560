#pragma once

#include <cstdint>

namespace grovanta::platform {

// The two counters a text or sum kept from one frame to the next checks
// before it trusts itself: writes to the store, and fields set from outside
// the game's own code (the driver's `set`). Engine::Changes() gives them.
struct ChangeStamp {
    uint64_t prefs = 0;
    uint64_t fields = 0;
    bool operator==(const ChangeStamp&) const = default;
};

}  // namespace grovanta::platform
