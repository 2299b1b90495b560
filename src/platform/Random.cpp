#include "platform/Random.h"

#include <algorithm>

namespace grovanta::platform {

float Random::UnitFromBits(uint64_t bits) {
    // The top bits of the engine are its best; 24 of them fill a float's
    // mantissa exactly, and dividing by 2^24 - 1 makes 1 reachable.
    constexpr float kTop = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(bits >> 40) / kTop;
}

float Random::Between(float min, float max, float unit) {
    // In double, min + (max - min) * 1 lands on max exactly for ordinary bounds.
    double value = min + (static_cast<double>(max) - min) * unit;
    return std::clamp(static_cast<float>(value), std::min(min, max), std::max(min, max));
}

float Random::Value() { return UnitFromBits(engine_()); }

float Random::Range(float min, float max) { return Between(min, max, Value()); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Draws below 2^64 mod span would favour the low values; skip them.
    uint64_t threshold = (0 - span) % span;
    uint64_t bits;
    do {
        bits = engine_();
    } while (bits < threshold);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(bits % span));
}

}  // namespace grovanta::platform
