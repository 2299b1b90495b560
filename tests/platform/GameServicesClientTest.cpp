#include <gtest/gtest.h>

#include "platform/DeviceClock.h"
#include "platform/GameServicesClient.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace grovanta::platform {
namespace {

struct ClientTest : ::testing::Test {
    void SetUp() override {
        std::string error;
        boards = LeaderboardDatabase::Open(":memory:", error);
        ASSERT_TRUE(boards) << error;
    }
    GameServicesClient Make(bool succeeds = true) {
        GameServicesClient::Config config;
        config.signInSucceeds = succeeds;
        config.playerName = "ana";
        config.debugLogging = false;
        return GameServicesClient(config, boards.get(), &clock);
    }
    // Frames until `done`, at most `limit`; how many it took, or -1.
    static int FramesUntil(GameServicesClient& client, const std::function<bool()>& done, int limit = 30) {
        for (int frame = 1; frame <= limit; ++frame) {
            client.Advance();
            if (done()) return frame;
        }
        return -1;
    }
    VirtualDeviceClock clock{DateTime{2024, 3, 1, 12, 0, 0}};
    std::unique_ptr<LeaderboardDatabase> boards;
};

TEST_F(ClientTest, SignInAnswersAFewFramesLaterAsTheSettingSays) {
    for (bool succeeds : {true, false}) {
        GameServicesClient client = Make(succeeds);
        client.Activate();
        std::optional<bool> answer;
        client.SignIn([&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer) << "the answer is never given inside the call";
        const int frames = FramesUntil(client, [&] { return answer.has_value(); });
        EXPECT_GT(frames, 1);
        EXPECT_LE(frames, 30);
        EXPECT_EQ(*answer, succeeds);
        EXPECT_EQ(client.IsSignedIn(), succeeds);
    }
}

TEST_F(ClientTest, ASignInBeforeActivationFails) {
    GameServicesClient client = Make();
    std::optional<bool> answer;
    client.SignIn([&](bool ok) { answer = ok; });
    FramesUntil(client, [&] { return answer.has_value(); });
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(client.IsSignedIn());
}

TEST_F(ClientTest, APostReachesTheBoardWithinThirtyFramesAndKeepsTheBest) {
    GameServicesClient client = Make();
    client.Activate();
    client.SignIn({});
    FramesUntil(client, [&] { return client.IsSignedIn(); });
    for (int64_t score : {int64_t{40}, int64_t{12}}) {
        std::optional<bool> posted;
        client.ReportScore(score, "board", [&](bool ok) { posted = ok; });
        EXPECT_LE(FramesUntil(client, [&] { return posted.has_value(); }), 30);
        EXPECT_EQ(posted, true);
    }
    auto standing = client.StandingOf("board");
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->score, 40);
    EXPECT_EQ(standing->setAt, "2024-03-01 12:00:00");
    EXPECT_EQ(standing->place, 1);
}

TEST_F(ClientTest, AfterSignOutPostsAndTheScreenDoNothingWithOneLineEach) {
    GameServicesClient client = Make();
    client.Activate();
    int screens = 0;
    client.SetLeaderboardScreen([&] { ++screens; });
    client.SignIn({});
    FramesUntil(client, [&] { return client.IsSignedIn(); });
    client.SignOut();
    EXPECT_FALSE(client.IsSignedIn());
    ScopedLogCapture log;
    std::optional<bool> posted;
    client.ReportScore(9, "board", [&](bool ok) { posted = ok; });
    client.ShowLeaderboardUI();
    FramesUntil(client, [&] { return client.Pending() == 0; });
    EXPECT_EQ(posted, false) << "the post still answers";
    EXPECT_EQ(screens, 0);
    EXPECT_FALSE(client.StandingOf("board"));
    EXPECT_EQ(log.CountContaining("not signed in"), 2);
    // Until the next successful sign-in.
    client.SignIn({});
    FramesUntil(client, [&] { return client.IsSignedIn(); });
    client.ShowLeaderboardUI();
    FramesUntil(client, [&] { return screens > 0; });
    EXPECT_EQ(screens, 1);
}

TEST_F(ClientTest, WithoutLeaderboardsTheClientStillSignsIn) {
    GameServicesClient::Config config;
    config.debugLogging = false;
    GameServicesClient client(config, nullptr, &clock);
    client.Activate();
    int screens = 0;
    client.SetLeaderboardScreen([&] { ++screens; });
    client.SignIn({});
    FramesUntil(client, [&] { return client.IsSignedIn(); });
    EXPECT_TRUE(client.IsSignedIn());
    std::optional<bool> posted;
    client.ReportScore(9, "board", [&](bool ok) { posted = ok; });
    client.ShowLeaderboardUI();
    FramesUntil(client, [&] { return client.Pending() == 0; });
    EXPECT_EQ(posted, false);
    EXPECT_EQ(screens, 0);
}

TEST(GameServicesClientSettings, ReadsSignInDebugLogAndPlayerName) {
    struct Case {
        std::map<std::string, std::string> settings;
        bool succeeds;
        bool debug;
        std::string player;
    };
    const Case cases[] = {
        {{}, true, true, GameServicesClient::DesktopUserName()},
        {{{"servicesSignIn", "fail"}, {"servicesDebugLog", "off"}, {"playerName", "Mina"}},
         false,
         false,
         "Mina"},
        // Unknown values fall back, with a line saying so.
        {{{"servicesSignIn", "maybe"}, {"servicesDebugLog", "loud"}},
         true,
         true,
         GameServicesClient::DesktopUserName()},
    };
    ScopedLogCapture log;
    for (const Case& c : cases) {
        Settings::Replace(c.settings);
        const auto config = GameServicesClient::FromSettings();
        EXPECT_EQ(config.signInSucceeds, c.succeeds);
        EXPECT_EQ(config.debugLogging, c.debug);
        EXPECT_EQ(config.playerName, c.player);
    }
    Settings::Replace({});
    EXPECT_EQ(log.CountContaining("servicesSignIn = maybe"), 1);
    EXPECT_EQ(log.CountContaining("servicesDebugLog = loud"), 1);
}

}  // namespace
}  // namespace grovanta::platform
