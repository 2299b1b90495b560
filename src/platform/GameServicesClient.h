#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/LeaderboardDatabase.h"

namespace grovanta::platform {

class AnswerTap;
class DeviceClock;

// The game-services client, with exactly the operations the game uses:
// activate it as the platform's social provider, ask whether the local user
// is signed in, sign in with a callback, post a 64-bit score to a leaderboard
// id, show the leaderboard screen, sign out. Nothing is reached over the
// network: the player is a local profile, and the leaderboards are a SQLite
// file of their own in the data folder.
//
// Answers come as a real client's do, a few frames after the call, from
// Advance (once a frame); callbacks only ever run there.
class GameServicesClient {
  public:
    // Frames between a call and its answer; well inside the half second a
    // player would notice.
    static constexpr int kAnswerFrames = 6;

    struct Config {
        // servicesSignIn = "fail" makes every sign-in fail, so the failure can be played.
        bool signInSucceeds = true;
        // The local profile's name (playerName), the name its scores are kept under.
        std::string playerName = "Player";
        // servicesDebugLog: what the client does, line by line in the log file.
        bool debugLogging = true;
    };
    // The services* settings and playerName of this run (the desktop user's
    // name when unset); an unknown value gives the default and one log line.
    static Config FromSettings();
    // The desktop account's name, or "Player" when there is none.
    static std::string DesktopUserName();

    // `boards` may be null: a client without leaderboards (the file could not
    // be opened); it signs in as usual. `clock` stamps the moment a best is set.
    GameServicesClient(Config config, LeaderboardDatabase* boards, DeviceClock* clock);
    ~GameServicesClient();
    GameServicesClient(const GameServicesClient&) = delete;
    GameServicesClient& operator=(const GameServicesClient&) = delete;

    const Config& Settings() const { return config_; }
    // A recording hears every answer; a replay gives the recorded ones.
    void SetAnswerTap(AnswerTap* tap) { tap_ = tap; }

    // Makes this client the platform's social provider; until then a sign-in fails.
    void Activate();
    bool IsActivated() const { return activated_; }
    void SetDebugLogging(bool on) { config_.debugLogging = on; }
    bool IsSignedIn() const { return signedIn_; }
    // Signs the local profile in; `onResult` hears whether it worked.
    void SignIn(std::function<void(bool success)> onResult);
    // Keeps `score` as the signed-in player's on `boardId` if it is their best.
    // Without a signed-in user nothing is posted (one log line) and the answer is false.
    void ReportScore(int64_t score, const std::string& boardId,
                     std::function<void(bool success)> onResult = {});
    // Opens the leaderboard screen (the one the game installed) a few frames
    // on; without a signed-in user nothing opens (one log line).
    void ShowLeaderboardUI();
    // The user is signed out; nobody is until the next successful sign-in.
    void SignOut();

    // What the leaderboard screen shows: the signed-in player's name and their
    // standing on a board (nullopt before their first post there, or without
    // leaderboards).
    const std::string& PlayerName() const { return config_.playerName; }
    std::optional<LeaderboardDatabase::Standing> StandingOf(const std::string& boardId);
    bool HasLeaderboards() const { return boards_ != nullptr; }

    // The game's leaderboard screen: called when the screen is to open.
    // Whoever installs one takes it away with an empty function.
    void SetLeaderboardScreen(std::function<void()> open) { screen_ = std::move(open); }

    // A frame has passed: answers that are due arrive.
    void Advance();
    // Calls still waiting for their answer.
    size_t Pending() const { return pending_.size(); }

  private:
    void Later(std::function<void()> answer);
    void Debug(const std::string& line) const;
    // The leaderboards fail for the rest of the run; said once.
    void LoseBoards(const std::string& reason);
    // An answer as it reaches the game, through the tap.
    bool Passed(const char* kind, bool answer) const;

    Config config_;
    LeaderboardDatabase* boards_;
    DeviceClock* clock_;
    bool activated_ = false;
    bool signedIn_ = false;
    std::function<void()> screen_;
    struct Answer {
        uint64_t dueFrame;
        std::function<void()> call;
    };
    std::vector<Answer> pending_;
    uint64_t frame_ = 0;
    AnswerTap* tap_ = nullptr;
};

}  // namespace grovanta::platform
