#pragma once

#include <string>

namespace grovanta::sim {

// How the simulated players play: data/scene/sim.toml, read once a run.
struct Tuning {
    std::string start = "2026-03-02 09:00:00";
    double tickSeconds = 2;
    double idleLookSeconds = 1800;
    int plantsPerTick = 10;
    int mergesPerTick = 20;
    int upgradesPerTick = 4;
    int upgradeButtons = 8;
    int achievementRows = 20;
    double videoSeconds = 3.5;
    double achievementEverySeconds = 300;
    double sessionMinutes = 20;
    double breakMinutes = 40;
};

// Reads sim.toml over the defaults; false with the file and line at fault.
bool ReadTuning(Tuning& tuning, std::string& error);

}  // namespace grovanta::sim
