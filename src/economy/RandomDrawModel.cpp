/*
 * Sets the terms of a random tree draw from the best tree level: BandFor gives the range DrawLevel
 * picks from, PriceFor the diamond cost, and Raised adds the video bonus to the result.
 */
#include "economy/RandomDrawModel.h"

#include <algorithm>
#include <array>

#include "platform/Random.h"

namespace grovanta::draw {

namespace {

// The price of each best tree level from 8 to 55; above 55 it stays at the last.
constexpr std::array<int32_t, 48> kPrices = {
    2,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22,  24,  26,  28,  30,  32,
    34, 36, 38, 40, 42, 44, 46, 48, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 110, 120, 130, 140, 150};

}  // namespace

Band BandFor(int32_t treeLevel) {
    Band band;
    if (treeLevel >= 55)
        band.RCmin = 6;
    else if (treeLevel >= 15)
        band.RCmin = 2 + (treeLevel - 15) / 10;
    else
        band.RCmin = 1;
    // Best levels up to 3 put RCmax below RCmin; DrawLevel then returns RCmin.
    band.RCmax = treeLevel - 3;
    return band;
}

int32_t PriceFor(int32_t treeLevel) {
    if (treeLevel < kOpenLevel) return 1;
    // Level 26 gives index 18, a price of 22; level 60 is held at index 47, a price of 150.
    const size_t index = std::min<size_t>(static_cast<size_t>(treeLevel - kOpenLevel), kPrices.size() - 1);
    return kPrices[index];
}

int32_t DrawLevel(platform::Random& random, Band band) {
    if (band.RCmax <= band.RCmin) return band.RCmin;
    return random.Range(band.RCmin, band.RCmax + 1);
}

int32_t Raised(int32_t level, int32_t topLevel) {
    const int32_t raised = level + kVideoLevels;
    return topLevel > 0 ? std::min(raised, topLevel) : raised;
}

}  // namespace grovanta::draw
