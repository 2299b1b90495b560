/*
 * Checks how AddScore fills the score list: one entry per index, the larger amount kept.
 */
#include <gtest/gtest.h>

#include "minigames/slidingtile/RB_PlayerData.h"

namespace grovanta::slidingtile {
namespace {

TEST(RB_PlayerData, FirstAddMakesTheEntryAndLaterOnesKeepTheLarger) {
    RB_PlayerData data;
    data.AddScore(0, 0.0f);
    ASSERT_EQ(data.scores.size(), 1u);
    data.AddScore(0, 128.0f);
    data.AddScore(0, 64.0f);
    ASSERT_EQ(data.scores.size(), 1u);
    EXPECT_EQ(data.scores[0], (ScoreAmount{0, 128.0f}));
}

// Index 3 on an empty list lands at position 0 but keeps its number, and a negative index adds
// nothing.
TEST(RB_PlayerData, AnIndexPastTheEndIsAddedAtTheEnd) {
    RB_PlayerData data;
    data.AddScore(3, 10.0f);
    ASSERT_EQ(data.scores.size(), 1u);
    EXPECT_EQ(data.scores[0], (ScoreAmount{3, 10.0f}));
    data.AddScore(-1, 5.0f);
    EXPECT_EQ(data.scores.size(), 1u);
}

}  // namespace
}  // namespace grovanta::slidingtile
