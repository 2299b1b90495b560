/*
 * Raises a score entry but never lowers it: with 500 stored, 300 changes nothing and 800 replaces
 * it; negative indexes are ignored.
 */
#include "minigames/slidingtile/RB_PlayerData.h"

namespace grovanta::slidingtile {

void RB_PlayerData::AddScore(int32_t index, float amount) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= scores.size()) {
        scores.push_back(ScoreAmount{index, amount});
        return;
    }
    ScoreAmount& entry = scores[static_cast<size_t>(index)];
    if (amount > entry.amount) entry.amount = amount;
}

}  // namespace grovanta::slidingtile
