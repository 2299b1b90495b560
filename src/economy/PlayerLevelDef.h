#pragma once

#include <cstdint>
#include <string>

namespace grovanta::platform {
class DataFile;
}

namespace grovanta {

// The player level's values that the rules leave to us, with their defaults,
// as Box2D's b2DefaultWorldDef; data/scene/level.toml says each one and why.
struct PlayerLevelDef {
    std::string myname = "MyLevel";  // the prefix of its stored keys, never renamed once players have levels
    int32_t startMax = 3;            // trees for the first level-up
    int32_t costPow = 3;             // each threshold this many times the last
};

inline PlayerLevelDef DefaultPlayerLevelDef() { return PlayerLevelDef{}; }

// The definition as `file` gives it: a key it leaves out keeps its default;
// a value out of its range throws platform::DataFileError with the file and line.
PlayerLevelDef ReadPlayerLevelDef(const platform::DataFile& file);
// The same from data/scene/level.toml.
PlayerLevelDef LoadPlayerLevelDef();

}  // namespace grovanta
