#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace grovanta::platform {
class DataFile;
}

namespace grovanta {

// The key refill timers' values that the rules leave to us, with their
// defaults, as Box2D's b2DefaultWorldDef; data/scene/timers.toml says each one
// and why. The timers' scene steps give them to the components the scene
// files made.

// A timer whose keys come back once a period (the roulette's spins, the box stacker's video plays).
struct DailyKeysDef {
    std::string KeyName;      // the stored keys' suffix ("KEY_COUNT" + KeyName ...)
    int32_t MaxTime = 86400;  // seconds of a period, at most a day
    int32_t Maxcount = 1;     // keys a period gives back
    int32_t AdsMaxcount = 1;  // keys a period allows in all, free or by video
};

// One gift-box bundle: what its take adds. Each gives at least one item and no amount is below 0.
struct GiftBundleDef {
    int32_t dia = 0;
    int32_t tket = 0;
    int32_t blue = 0;
    int32_t red = 0;
};

struct TimersDef {
    DailyKeysDef roulette{"Roulette", 86400, 1, 5};
    DailyKeysDef boxMiniAds{"BoxMini", 86400, 5, 5};
    // The gift box's appearances: `giftboxMaxcount` come back `giftboxMaxTime` seconds after the first is
    // taken.
    std::string giftboxName = "Giftbox";
    int32_t giftboxMaxTime = 1800;
    int32_t giftboxMaxcount = 3;
    // The five bundles a gift box offers, one drawn at random each time.
    std::array<GiftBundleDef, 5> giftBundles{
        {{5, 0, 1, 1}, {0, 1, 1, 0}, {2, 0, 2, 1}, {3, 0, 0, 2}, {10, 1, 1, 1}}};
    // Seconds away that earn one offline reward, at most a month.
    double offlineMaxTime = 14400;
};

inline TimersDef DefaultTimersDef() { return TimersDef{}; }

// The definition as `file` gives it: a table or key it leaves out keeps its
// default; a value out of its range throws platform::DataFileError with the
// file and line.
TimersDef ReadTimersDef(const platform::DataFile& file);
// The same from data/scene/timers.toml.
TimersDef LoadTimersDef();

}  // namespace grovanta
