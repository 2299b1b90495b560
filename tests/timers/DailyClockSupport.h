#pragma once

// A game whose time server is a FakeTimeServer inside the test.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/DateTime.h"
#include "support/FakeTimeServer.h"
#include "support/Harness.h"

namespace grovanta {

inline const platform::DateTime kDeviceNow{2024, 3, 1, 12, 0, 0};

struct DailyGame {
    FakeTimeServer server;
    std::unique_ptr<Harness> game;

    // `prefill` is the store of the run before; the server answers `serverNow`.
    explicit DailyGame(const platform::DateTime& serverNow,
                       std::function<void(platform::PreferenceStore&)> prefill = {}, double timeout = 5)
        : DailyGame(std::vector<FakeTimeServer::Reply>{{serverNow.ToText()}}, std::move(prefill), timeout) {}
    // The server's answers in turn, the last one repeated. They are in place
    // before the game starts: its first request goes out as the scene starts.
    DailyGame(const std::vector<FakeTimeServer::Reply>& replies,
              std::function<void(platform::PreferenceStore&)> prefill, double timeout = 5) {
        for (const auto& reply : replies) server.Answer(reply);
        Harness::Options options;
        options.now = kDeviceNow;
        options.prefill = std::move(prefill);
        options.dailyPanel = true;
        options.settings = {{"timeServerUrl", server.Url()}, {"httpTimeout", std::to_string(timeout)}};
        game = std::make_unique<Harness>(std::move(options));
    }
    // The start's check and what follows it, answered, and the countdown written.
    void Settle() {
        game->Frames(1);
        ASSERT_TRUE(game->SettleRequests());
        game->Wait(0.3);
    }
    std::string Label() { return game->Get("PHPTimeLoad.timerText"); }
    std::string Stored() { return game->Command("pref get WEBSever_Time"); }
    std::string Day() { return game->Get("DailyRewardCtrl.GetDailyReward"); }
};

// `seconds` after `from`.
inline platform::DateTime After(const platform::DateTime& from, int64_t seconds) {
    return from.AddSeconds(seconds);
}

}  // namespace grovanta
