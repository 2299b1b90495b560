// The client's worker threads against a server inside the test: several
// requests in flight at once, and a client that goes while the server holds
// its requests. Run under the thread sanitizer too (scripts/sanitize.sh
// --thread), where these are the paths where the game and its workers meet.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/HttpClient.h"
#include "support/FakeTimeServer.h"

namespace grovanta {
namespace {

using platform::HttpClient;
using platform::HttpAnswer;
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

// A port on this machine that takes connections and never answers a further
// one: its queue holds one connection nobody accepts, so the next connect
// waits for its SYN to be answered, as with a far host that is down.
class FullQueue {
  public:
    FullQueue() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&at), size) != 0 || listen(listener_, 0) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size) != 0)
            ADD_FAILURE() << "no listening socket";
        port_ = ntohs(at.sin_port);
        filler_ = socket(AF_INET, SOCK_STREAM, 0);
        if (connect(filler_, reinterpret_cast<sockaddr*>(&at), size) != 0)
            ADD_FAILURE() << "queue not filled";
    }
    ~FullQueue() {
        close(filler_);
        close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/Load_Time.php"; }

  private:
    int listener_ = -1, filler_ = -1;
    int port_ = 0;
};

TEST(HttpClient, GoingAwayWhileARequestIsStillConnectingReturnsAtOnce) {
    FullQueue silent;
    HttpClient::Limits limits;
    limits.timeoutSeconds = 120;
    const auto start = std::chrono::steady_clock::now();
    {
        HttpClient http(limits);
        auto request = http.Get(silent.Url());
        // Long enough for the worker to be inside its connect, which nothing will answer.
        EXPECT_FALSE(http.WaitIdle(1));
        EXPECT_FALSE(request->Done());
        EXPECT_EQ(http.InFlight(), 1u);
    }
    // Had the client waited for the connect, this would take its whole timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

TEST(HttpClient, NothingListeningIsSaidToBeARefusedConnection) {
    int port = 0;
    {
        // A port that was free a moment ago and that nothing listens on now.
        int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&at), size), 0);
        ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&at), &size), 0);
        port = ntohs(at.sin_port);
        close(probe);
    }
    HttpClient http;
    auto request = http.Get("http://127.0.0.1:" + std::to_string(port) + "/Load_Time.php");
    ASSERT_TRUE(http.WaitIdle(30));
    ASSERT_TRUE(request->Done());
    EXPECT_FALSE(request->Answer().ok);
    EXPECT_NE(request->Answer().error.find("refused"), std::string::npos) << request->Answer().error;
    EXPECT_EQ(request->Answer().error.find("no answer within"), std::string::npos) << request->Answer().error;
}

// A server inside the process answers at once, with no thread and no socket;
// a URL it leaves alone goes to the network as before.
TEST(HttpClient, ALocalServerAnswersWhatItKnowsAndLeavesTheRestToTheNetwork) {
    HttpClient client;
    std::vector<std::string> asked;
    client.SetLocalServer([&](const std::string& url) -> std::optional<HttpAnswer> {
        asked.push_back(url);
        if (url.find("/Load_Time.php") == std::string::npos) return std::nullopt;
        return HttpAnswer{true, 200, "2026-03-02 09:00:00", ""};
    });
    auto known = client.Get("http://simulator.invalid/Load_Time.php");
    ASSERT_TRUE(known->Done());
    EXPECT_TRUE(known->Answer().ok);
    EXPECT_EQ(known->Answer().body, "2026-03-02 09:00:00");
    EXPECT_EQ(client.InFlight(), 0u);

    auto other = client.Get("not-an-address");
    ASSERT_TRUE(other->Done());
    EXPECT_FALSE(other->Answer().ok);
    EXPECT_NE(other->Answer().error.find("not an http address"), std::string::npos);
    EXPECT_EQ(asked, (std::vector<std::string>{"http://simulator.invalid/Load_Time.php", "not-an-address"}));
    EXPECT_EQ(client.Started(), 2u);
}

}  // namespace
}  // namespace grovanta
