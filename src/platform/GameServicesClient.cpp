/*
 * Answers game-services requests locally: a request queues a closure in pending_, and Advance runs
 * it kAnswerFrames frames later. ReportScore and ShowLeaderboardUI check signedIn_ at the call,
 * while activated_, boards_ and screen_ are read when the closure runs, so a change in between
 * counts. Yes/no answers go through Passed, where a tap may replace them before the callback hears
 * them. A leaderboard error clears boards_, which later posts and standings check first.
 */
#include "platform/GameServicesClient.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/AnswerTap.h"
#include "platform/DeviceClock.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace grovanta::platform {

namespace {

constexpr const char* kPrefix = "game services: ";

// "on"/"off" style switches; nullopt for anything else.
std::optional<bool> Switch(const std::string& text) {
    // The match is exact and case-sensitive: "On" gives nullopt, so FromSettings logs a line and
    // leaves debugging on.
    if (text == "on" || text == "true" || text == "1") return true;
    if (text == "off" || text == "false" || text == "0") return false;
    return std::nullopt;
}

}  // namespace

std::string GameServicesClient::DesktopUserName() {
    if (const passwd* account = getpwuid(getuid()); account && account->pw_name && *account->pw_name)
        return account->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "Player";
}

GameServicesClient::Config GameServicesClient::FromSettings() {
    Config config;
    if (std::string signIn = Settings::Get("servicesSignIn", "succeed"); signIn == "fail") {
        config.signInSucceeds = false;
    } else if (signIn != "succeed") {
        LogLine("setting servicesSignIn = " + signIn + " is neither succeed nor fail; using succeed");
    }
    if (std::string debug = Settings::Get("servicesDebugLog", "on"); Switch(debug)) {
        config.debugLogging = *Switch(debug);
    } else {
        LogLine("setting servicesDebugLog = " + debug + " is neither on nor off; using on");
    }
    config.playerName = Settings::Get("playerName", "");
    // A blank setting counts as unset; DesktopUserName never returns an empty string, so scores
    // always have a name to go under.
    if (config.playerName.empty()) config.playerName = DesktopUserName();
    return config;
}

GameServicesClient::GameServicesClient(Config config, LeaderboardDatabase* boards, DeviceClock* clock)
    : config_(std::move(config)), boards_(boards), clock_(clock) {}

GameServicesClient::~GameServicesClient() = default;

void GameServicesClient::Debug(const std::string& line) const {
    if (config_.debugLogging) LogFileLine(std::string(kPrefix) + "(debug) " + line);
}

void GameServicesClient::LoseBoards(const std::string& reason) {
    // Later failures stop here, which keeps the log to one line. The database is only let go, not
    // deleted, as the client does not own it.
    if (!boards_) return;
    boards_ = nullptr;
    LogLine(std::string(kPrefix) + "the leaderboards are out of use for this run (" + reason + ")");
}

bool GameServicesClient::Passed(const char* kind, bool answer) const {
    return tap_ ? tap_->Result(kind, answer ? "1" : "0") == "1" : answer;
}

void GameServicesClient::Later(std::function<void()> answer) {
    // Asked while frame_ is 10, an answer is due at 16, the sixth Advance from then.
    pending_.push_back({frame_ + kAnswerFrames, std::move(answer)});
}

void GameServicesClient::Activate() {
    activated_ = true;
    Debug("activated as the platform's social provider");
}

void GameServicesClient::SignIn(std::function<void(bool)> onResult) {
    Debug("sign-in asked");
    Later([this, onResult = std::move(onResult)] {
        // The tap's answer, not the computed one, decides signedIn_, so a replayed success signs
        // in even where the settings say fail.
        const bool success = Passed("sign-in", activated_ && config_.signInSucceeds);
        if (success) signedIn_ = true;
        Debug(success ? "signed in as " + config_.playerName
                      : std::string(activated_ ? "sign-in failed"
                                               : "sign-in failed: the client is not activated"));
        if (onResult) onResult(success);
    });
}

void GameServicesClient::ReportScore(int64_t score, const std::string& boardId,
                                     std::function<void(bool)> onResult) {
    if (!signedIn_) {
        LogFileLine(std::string(kPrefix) + "not signed in; the score " + std::to_string(score) + " for " +
                    boardId + " is not posted");
        // Even a refusal is queued, so the callback never runs inside ReportScore itself.
        Later([this, onResult = std::move(onResult)] {
            const bool posted = Passed("score-posted", false);
            if (onResult) onResult(posted);
        });
        return;
    }
    Debug("posting " + std::to_string(score) + " to " + boardId);
    // Kept under the name signed in now, even if the player signs out before the answer.
    Later([this, score, boardId, player = config_.playerName, onResult = std::move(onResult)] {
        bool posted = false;
        if (boards_) {
            std::string error;
            const std::string now = clock_ ? clock_->Now().ToText() : "";
            posted = boards_->Post(boardId, player, score, now, error);
            if (!posted) LoseBoards(error);
        }
        // The tap comes after the database write: a replayed answer changes what the callback
        // hears, not what was stored.
        posted = Passed("score-posted", posted);
        Debug(std::string(posted ? "posted " : "not posted ") + std::to_string(score) + " to " + boardId);
        if (onResult) onResult(posted);
    });
}

void GameServicesClient::ShowLeaderboardUI() {
    if (!signedIn_) {
        LogFileLine(std::string(kPrefix) + "not signed in; the leaderboard screen does not open");
        return;
    }
    Debug("leaderboard screen asked");
    Later([this] {
        if (!boards_) {
            Debug("no leaderboards to show");
            return;
        }
        if (screen_) screen_();
    });
}

void GameServicesClient::SignOut() {
    // Queued answers stay: a sign-in still pending can set signedIn_ again after this.
    signedIn_ = false;
    Debug("signed out");
}

std::optional<LeaderboardDatabase::Standing> GameServicesClient::StandingOf(const std::string& boardId) {
    if (!boards_) return std::nullopt;
    std::string error;
    auto standing = boards_->StandingOf(boardId, config_.playerName, error);
    // Only error text drops the boards; an empty standing without one is an ordinary result.
    if (!error.empty()) LoseBoards(error);
    return standing;
}

void GameServicesClient::Advance() {
    ++frame_;
    // An answer may ask again (a callback that posts); those wait for a later frame.
    std::vector<Answer> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->dueFrame <= frame_) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after the scan because a callback may reach Later, whose push_back could invalidate the
    // iterator above. Answers due together run in the order they were asked.
    for (Answer& answer : due) answer.call();
}

}  // namespace grovanta::platform
