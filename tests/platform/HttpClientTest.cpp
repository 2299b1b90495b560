// The client's worker threads against a server inside the test: several
// requests in flight at once, and a client that goes while the server holds
// its requests. Run under the thread sanitizer too (scripts/sanitize.sh
// --thread), where these are the paths where the game and its workers meet.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/HttpClient.h"
#include "support/FakeTimeServer.h"

namespace grovanta {
namespace {

using platform::HttpClient;
using platform::HttpRequest;

TEST(HttpClient, ManyRequestsAtOnceAreEachAnsweredWhileEarlierWorkersAreReaped) {
    FakeTimeServer server;
    server.Always({"2024-03-01 12:00:00"});
    HttpClient http;
    constexpr int kRequests = 12;
    std::vector<std::shared_ptr<HttpRequest>> requests;
    // Each Get joins the workers already finished while the later ones still run.
    for (int i = 0; i < kRequests; ++i) requests.push_back(http.Get(server.Url()));
    ASSERT_TRUE(http.WaitIdle(30));
    EXPECT_EQ(http.InFlight(), 0u);
    EXPECT_EQ(http.Started(), static_cast<size_t>(kRequests));
    for (const auto& request : requests) {
        ASSERT_TRUE(request->Done());
        EXPECT_TRUE(request->Answer().ok) << request->Answer().error;
        EXPECT_EQ(request->Answer().body, "2024-03-01 12:00:00");
    }
    EXPECT_EQ(server.Count(), kRequests);
}

TEST(HttpClient, GoingAwayBreaksOffTheRequestsTheServerHolds) {
    FakeTimeServer server;
    server.Always({"", 200, true});
    HttpClient::Limits limits;
    limits.timeoutSeconds = 600;
    const auto start = std::chrono::steady_clock::now();
    {
        HttpClient http(limits);
        for (int i = 0; i < 3; ++i) http.Get(server.Url());
        ASSERT_TRUE(server.WaitForRequests(3));
        EXPECT_EQ(http.InFlight(), 3u);
    }
    // Had the client waited its workers out, this would take the whole timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

}  // namespace
}  // namespace grovanta
