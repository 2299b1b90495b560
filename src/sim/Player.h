#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace grovanta::sim {

// How a simulated player plays (data/scene/sim.toml holds its rhythm).
//   idle           leaves the game open and looks in every half hour or so:
//                  takes what the open windows pay, plants and merges, buys nothing
//   merge-first    plays in sessions with the game closed in between: plants,
//                  merges, claims achievements and the daily gift, and buys an
//                  upgrade only when the board is full
//   upgrade-first  the same, buying every upgrade it can afford, cheapest first
//   video-watcher  merge-first, and watches every video the game offers, using what they pay
enum class Strategy { Idle, MergeFirst, UpgradeFirst, VideoWatcher };

const std::vector<Strategy>& AllStrategies();
const char* StrategyName(Strategy strategy);
bool StrategyFromName(const std::string& name, Strategy& strategy);

// Where the diamonds a player gains come from.
enum class DiamondSource { LevelUp, Daily, Achievement, Video, Minigame, Other };
inline constexpr int kDiamondSources = 6;
const char* DiamondSourceName(DiamondSource source);

struct PlayerSetup {
    int index = 0;
    uint64_t seed = 1;
    Strategy strategy = Strategy::MergeFirst;
    double hours = 1;
};

// Player i's seed: from the study's seed and i alone, so a player plays the
// same whatever the cores, the shards or the other players.
uint64_t PlayerSeed(uint64_t studySeed, int index);

// The CSV's header line (without its line break); one row a minute of game time follows it.
std::string CsvHeader();

// Plays one player from a fresh install for setup.hours of game time on the
// virtual clock, writing one CSV row a minute to `csvPath`. `progress` hears
// the minutes played so far. False with the reason when it cannot.
bool RunPlayer(const PlayerSetup& setup, const std::string& csvPath,
               const std::function<void(int minutes)>& progress, std::string& error);

}  // namespace grovanta::sim
