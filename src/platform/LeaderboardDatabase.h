#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace grovanta::platform {

// One score of the local leaderboards, one row of the file.
struct LeaderboardRow {
    std::string board;
    std::string player;
    int64_t score = 0;
    std::string setAt;
    bool operator==(const LeaderboardRow&) const = default;
};

// The local leaderboards of the game-services client: a SQLite file of its
// own in the data folder (never the preferences store), one row per board and
// player with the best score and the moment it was set. A post below the best
// changes nothing; there is no history of posts.
class LeaderboardDatabase {
  public:
    static constexpr const char* kFileName = "leaderboards.sqlite3";

    // Opens the file at `path`, or makes it with the first post when there is
    // none yet; ":memory:" keeps it in memory.
    // Null with the reason when the file cannot be opened, is not a database
    // or is locked by another program; nothing is deleted or replaced then.
    static std::unique_ptr<LeaderboardDatabase> Open(const std::string& path, std::string& error);
    ~LeaderboardDatabase();
    LeaderboardDatabase(const LeaderboardDatabase&) = delete;
    LeaderboardDatabase& operator=(const LeaderboardDatabase&) = delete;

    // Keeps `score` for the player on the board if it beats the best kept
    // (or there is none), with `setAt` as the moment. False with the reason
    // when the file refuses the write.
    bool Post(const std::string& board, const std::string& player, int64_t score, const std::string& setAt,
              std::string& error);

    struct Standing {
        int64_t score = 0;
        std::string setAt;
        int32_t place = 0;    // 1 for the best score of the board
        int32_t players = 0;  // how many players the board has
    };
    // The player's best on the board and their place; nullopt when the player
    // has none there, or (with `error` set) when the file cannot be read.
    std::optional<Standing> StandingOf(const std::string& board, const std::string& player,
                                       std::string& error);

    // Every score kept, by board and player; false with the reason when the file cannot be read.
    bool Rows(std::vector<LeaderboardRow>& rows, std::string& error);
    // Replaces every score kept by `rows`, in one transaction: all of them or,
    // on a refusal, none. Makes the file when there is none yet, even for no rows.
    bool ReplaceAll(const std::vector<LeaderboardRow>& rows, std::string& error);

  private:
    struct Handle;
    explicit LeaderboardDatabase(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

}  // namespace grovanta::platform
