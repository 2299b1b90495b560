#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace grovanta::slidingtile {

// One best-score entry of the sliding-tile record. The record is stored as a
// binary object stream (GameSerializer), so the field names and types here
// are the ones the stream names: index Int32, amount Single.
struct ScoreAmount {
    int32_t index = 0;
    float amount = 0.0f;

    bool operator==(const ScoreAmount&) const = default;
};

// The sliding-tile record: a list of score entries, of which the game uses
// entry 0, the best score. The board's reset adds entry 0 so it always exists.
struct RB_PlayerData {
    std::vector<ScoreAmount> scores;

    // A new entry when `index` is past the list, else the entry keeps the
    // larger amount. A new entry goes at the end: only index 0 is ever used,
    // and an index further out than the end must not fail.
    void AddScore(int32_t index, float amount);

    bool operator==(const RB_PlayerData&) const = default;
};

}  // namespace grovanta::slidingtile
