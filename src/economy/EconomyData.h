#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace grovanta {

// The values the tree list, the special trees and the upgrades start with,
// from data/scene/economy.toml. The loader throws platform::DataFileError
// (file and line) when the file is missing or does not say what it must.

struct TreeRowData {
    std::string itemName;
    int32_t level = 0;
    std::string startGoldPerSecStr;
};

struct SpecialRowData {
    int32_t itemNum = 0;
    std::string itemName;
    int32_t currentDia = 1;
    std::string startCurrentCost;
    std::string startGoldPerSecStr;
    int32_t TreeCount = 1;
};

struct UpgradeRowData {
    std::string upgradeName;
    int32_t startCurrentCost = 1;
    int32_t startgoldByUpgrade = 1;
    int32_t maxlevel = 1;
};

struct EconomyData {
    std::vector<TreeRowData> trees;  // exactly 60, row i of level i + 1
    std::vector<SpecialRowData> specials;
    std::vector<UpgradeRowData> upgrades;  // exactly 8, by upgrade number
    float popupSeconds = 0;
};

inline constexpr int kTreeRowCount = 60;
inline constexpr int kRowsPerBar = 3;
inline constexpr int kTreeBarCount = kTreeRowCount / kRowsPerBar;
inline constexpr int kUpgradeCount = 8;

// Reads data/scene/<file> (economy.toml unless a test names another).
EconomyData LoadEconomyData(const std::string& file = "economy.toml");

}  // namespace grovanta
