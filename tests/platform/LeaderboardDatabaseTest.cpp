/*
 * Exercises the score database through its public calls, on SQLite databases held in memory or in
 * a temporary folder. Each test opens its own, posts scores for a board and a player, and reads
 * them back as a standing that carries the best score, its moment, the place and the number of
 * players. An empty standing alone does not mean failure, so some tests also check that the error
 * text stayed empty. The file tests cover reopening, late creation, damage and a lock held by a
 * second connection.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "platform/LeaderboardDatabase.h"
#include "platform/TempFolder.h"

namespace grovanta::platform {
namespace {

using testing::TempFolder;

TEST(LeaderboardDatabase, KeepsTheBestOfEveryPostWithTheMomentItWasSet) {
    std::string error;
    auto boards = LeaderboardDatabase::Open(":memory:", error);
    ASSERT_TRUE(boards) << error;
    struct Post {
        int64_t score;
        const char* at;
        int64_t best;
        const char* bestAt;
    };
    // A lower or equal post keeps the best and its moment; a higher one replaces both.
    const Post posts[] = {
        {20, "2024-03-01 12:00:00", 20, "2024-03-01 12:00:00"},
        {7, "2024-03-01 12:01:00", 20, "2024-03-01 12:00:00"},
        {20, "2024-03-01 12:02:00", 20, "2024-03-01 12:00:00"},
        {5000000000LL, "2024-03-02 08:00:00", 5000000000LL, "2024-03-02 08:00:00"},
    };
    // The posts build on each other, so their order matters: after 20, the 7 changes nothing, and
    // the equal 20 at 12:02 leaves the moment at 12:00. The last score is above 4294967296, so it
    // comes back whole only if 64 bits are kept all the way.
    for (const Post& p : posts) {
        ASSERT_TRUE(boards->Post("CgkI_box_best_01", "ana", p.score, p.at, error)) << error;
        auto standing = boards->StandingOf("CgkI_box_best_01", "ana", error);
        ASSERT_TRUE(standing);
        EXPECT_EQ(standing->score, p.best) << p.score;
        EXPECT_EQ(standing->setAt, p.bestAt) << p.score;
    }
    // An unknown player and an unknown board both give an empty standing without setting the
    // error.
    EXPECT_FALSE(boards->StandingOf("CgkI_box_best_01", "ben", error));
    EXPECT_FALSE(boards->StandingOf("CgkI_other_board", "ana", error));
    EXPECT_TRUE(error.empty()) << error;
}

TEST(LeaderboardDatabase, PlacesAPlayerAmongTheOthersOfTheBoard) {
    std::string error;
    auto boards = LeaderboardDatabase::Open(":memory:", error);
    ASSERT_TRUE(boards);
    boards->Post("b", "ana", 30, "t", error);
    boards->Post("b", "ben", 50, "t", error);
    boards->Post("b", "cai", 10, "t", error);
    // This 99 must not count on board "b": if boards were mixed, cai would come first there
    // instead of third.
    boards->Post("other", "cai", 99, "t", error);
    struct Case {
        const char* player;
        int32_t place;
    };
    for (const Case c : {Case{"ben", 1}, Case{"ana", 2}, Case{"cai", 3}}) {
        auto standing = boards->StandingOf("b", c.player, error);
        ASSERT_TRUE(standing);
        EXPECT_EQ(standing->place, c.place) << c.player;
        EXPECT_EQ(standing->players, 3);
    }
}

TEST(LeaderboardDatabase, NamesWithQuotesAreKeptAsTheyAre) {
    std::string error;
    auto boards = LeaderboardDatabase::Open(":memory:", error);
    ASSERT_TRUE(boards);
    // Pasted into a statement as text, the single quote would end the literal. Finding the score
    // under the same name shows that both the write and the read take it as plain data.
    const std::string player = "o'brien\"; DROP TABLE scores; --";
    ASSERT_TRUE(boards->Post("b", player, 3, "t", error)) << error;
    auto standing = boards->StandingOf("b", player, error);
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->score, 3);
}

TEST(LeaderboardDatabase, SurvivesBeingClosedAndOpenedAgain) {
    // Declared first, so it is destroyed last and outlives the handles on its file.
    TempFolder folder;
    std::string error;
    {
        // This handle ends with the block, so the second Open must find the score in the file.
        auto boards = LeaderboardDatabase::Open(folder.File(LeaderboardDatabase::kFileName), error);
        ASSERT_TRUE(boards) << error;
        boards->Post("b", "ana", 12, "2024-03-01 12:00:00", error);
    }
    auto boards = LeaderboardDatabase::Open(folder.File(LeaderboardDatabase::kFileName), error);
    ASSERT_TRUE(boards) << error;
    auto standing = boards->StandingOf("b", "ana", error);
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->score, 12);
}

// A first start does not make the file (nor wait for the disk to make it): the first score does.
TEST(LeaderboardDatabase, TheFileIsMadeByTheFirstPost) {
    TempFolder folder;
    const std::string path = folder.File(LeaderboardDatabase::kFileName);
    std::string error;
    auto boards = LeaderboardDatabase::Open(path, error);
    ASSERT_TRUE(boards) << error;
    EXPECT_FALSE(std::filesystem::exists(path));
    // Reading before any post is no error, even with no file yet.
    EXPECT_FALSE(boards->StandingOf("b", "ana", error));
    EXPECT_EQ(error, "");
    ASSERT_TRUE(boards->Post("b", "ana", 7, "2024-03-01 12:00:00", error)) << error;
    EXPECT_TRUE(std::filesystem::exists(path));
    auto standing = boards->StandingOf("b", "ana", error);
    ASSERT_TRUE(standing) << error;
    EXPECT_EQ(standing->score, 7);
    EXPECT_EQ(standing->place, 1);
}

TEST(LeaderboardDatabase, ADamagedFileIsRefusedAndLeftAsItWas) {
    TempFolder folder;
    const std::string path = folder.File(LeaderboardDatabase::kFileName);
    const std::string garbage(4096, '\x5a');
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before Open reads them.
    std::ofstream(path, std::ios::binary) << garbage;
    std::string error;
    EXPECT_FALSE(LeaderboardDatabase::Open(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, garbage);
}

TEST(LeaderboardDatabase, AFileLockedByAnotherProgramRefusesWritesAtOnce) {
    TempFolder folder;
    const std::string path = folder.File(LeaderboardDatabase::kFileName);
    std::string error;
    // Opened before the lock is taken, since Open itself is refused on a locked file.
    auto boards = LeaderboardDatabase::Open(path, error);
    ASSERT_TRUE(boards) << error;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once; a plain BEGIN would wait for the first statement that
    // needs it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(boards->Post("b", "ana", 1, "t", error));
    EXPECT_NE(error.find("locked"), std::string::npos) << error;
    // And a new start on the locked file is refused, not kept waiting.
    std::string openError;
    EXPECT_FALSE(LeaderboardDatabase::Open(path, openError));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

}  // namespace
}  // namespace grovanta::platform
