#pragma once

#include <cstdint>

namespace grovanta::platform {
class Random;
}

namespace grovanta::draw {

// The draw opens at this best tree level; below it both draw buttons are locked.
inline constexpr int32_t kOpenLevel = 8;
// The diamonds the first diamond draw gives with it.
inline constexpr int32_t kFirstDrawGift = 2;
// Levels a video adds to the drawn tree.
inline constexpr int32_t kVideoLevels = 2;

// The levels a draw chooses from, both ends included.
struct Band {
    int32_t RCmin = 1;
    int32_t RCmax = 1;
    friend bool operator==(const Band&, const Band&) = default;
};

// The band for best tree level `treeLevel`: from a minimum that rises by one
// every ten levels (1 up to 14, 2 from 15, ..., 6 from 55) up to treeLevel - 3.
Band BandFor(int32_t treeLevel);
// The diamond price at best tree level `treeLevel`: 2 at 8 rising to 150 at
// 55 and above; 1 below the draw's opening level.
int32_t PriceFor(int32_t treeLevel);
// One level of `band`, every level equally likely.
int32_t DrawLevel(platform::Random& random, Band band);
// The drawn level after a video: two more, never past the board's top level.
int32_t Raised(int32_t level, int32_t topLevel);

}  // namespace grovanta::draw
