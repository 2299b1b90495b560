#pragma once

#include <string>
#include <vector>

namespace grovanta::sim {

// One player's CSV, as far as the plots read it.
struct PlayerSeries {
    std::string file;
    std::string strategy;
    std::vector<double> hours;
    // log10 of the leaves per second (0 where there are none).
    std::vector<double> log10PerSecond;
    std::vector<int> bestTree;
    // Diamonds gained by the end, by source (the CSV's dia_* columns, in order).
    std::vector<std::string> sourceNames;
    std::vector<double> diamondsBySource;
};

// log10 of a non-negative whole number written in decimal digits; 0 for 0 or for text that is not one.
double Log10OfDigits(const std::string& digits);

// Reads every player-*.csv in the folders; false with the reason for a file that is not one.
bool ReadStudy(const std::vector<std::string>& folders, std::vector<PlayerSeries>& players,
               std::string& error);

// Writes the study's plots into `folder` as PNGs; the names written go to `written`.
bool WritePlots(const std::vector<PlayerSeries>& players, const std::string& folder,
                std::vector<std::string>& written, std::string& error);

}  // namespace grovanta::sim
