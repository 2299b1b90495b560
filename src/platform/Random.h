#pragma once

#include <cstdint>
#include <random>

namespace grovanta::platform {

// The game's one source of chance. Seeded, and mapped from raw engine bits by
// our own arithmetic rather than the standard distributions, whose results
// differ between library versions: the same seed gives the same game on every
// build, which replays and tests rely on.
class Random {
  public:
    explicit Random(uint64_t seed) : engine_(seed) {}
    void Reseed(uint64_t seed) { engine_.seed(seed); }

    // A float in [0, 1]; both ends can come up. 2^24 evenly spaced values.
    float Value();
    // A float in [min, max], both ends included; the bounds may come in
    // either order.
    float Range(float min, float max);
    // An integer in [min, max), every value equally likely; min when max <= min.
    int Range(int min, int max);
    uint64_t NextBits() { return engine_(); }

    // The mappings behind Value and Range(float), public so that tests can
    // show both ends are reachable without drawing 2^24 times.
    static float UnitFromBits(uint64_t bits);
    static float Between(float min, float max, float unit);

  private:
    std::mt19937_64 engine_;
};

}  // namespace grovanta::platform
