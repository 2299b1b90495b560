// The time server a game in a window starts for itself when nothing answers
// at the default address: the real program, on a free port of the test's own.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "app/LocalTimeServer.h"
#include "platform/DateTime.h"
#include "platform/HttpClient.h"
#include "platform/TempFolder.h"
#include "timers/PHPTimeLoad.h"

namespace grovanta {
namespace {

using platform::testing::ReadBytes;
using platform::testing::TempFolder;

// A socket listening on a free port of 127.0.0.1, or the number of a port
// free a moment ago once closed.
class Listener {
  public:
    // The port is left at zero, so bind lets the kernel pick a free one and getsockname reads back
    // which. The chain stops at the first call that fails; that is recorded as a test failure, but
    // the test runs on.
    Listener() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 4) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "no free port";
        port_ = ntohs(address.sin_port);
    }
    ~Listener() { Close(); }
    // Resetting the descriptor makes a second call harmless: the destructor comes after an
    // explicit Close and must not close a number that has been reused since. The port number stays
    // readable.
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    int Port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

LocalTimeServer::Where At(int port, const std::string& logFile,
                          const std::string& program = GROVANTA_TIMESERVER_EXE) {
    return {program, "127.0.0.1", port, logFile};
}

// Signal 0 delivers nothing and only asks whether the process exists. An ended child that nobody
// has waited for still exists, so this is true only once it has been reaped too.
bool Gone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

// Until the port stops answering, for at most five seconds.
bool StopsAnswering(int port) {
    for (int i = 0; i < 100; ++i) {
        if (!LocalTimeServer::Answers("127.0.0.1", port, 50)) return true;
        // With no descriptors to watch, poll is just a pause of 50 ms between tries.
        poll(nullptr, 0, 50);
    }
    return false;
}

TEST(LocalTimeServer, OnlyTheDefaultAddressStartsOne) {
    EXPECT_TRUE(LocalTimeServer::IsTheDefaultAddress(PHPTimeLoad::kDefaultUrl));
    for (const char* url : {"", "http://127.0.0.1:9000/Load_Time.php", "http://time.example/Load_Time.php"})
        EXPECT_FALSE(LocalTimeServer::IsTheDefaultAddress(url)) << url;
    TempFolder folder;
    const LocalTimeServer::Where where = LocalTimeServer::ForTheDefaultAddress(folder.File("data dir"));
    EXPECT_EQ(where.host, "127.0.0.1");
    EXPECT_EQ(where.port, 8642);
    EXPECT_EQ(where.logFile, folder.File("data dir") + "/timeserver.log");
}

TEST(LocalTimeServer, StartsWhereNothingAnswersAnswersTheTimeAndEndsWithItsOwner) {
    TempFolder folder;
    Listener free;
    // The listener has to go first, or it would itself be what answers on the port.
    free.Close();
    std::string reason;
    auto server =
        LocalTimeServer::StartIfNothingAnswers(At(free.Port(), folder.File("timeserver.log")), reason);
    ASSERT_TRUE(server) << reason;
    EXPECT_EQ(reason, "");
    const pid_t pid = server->Pid();

    platform::HttpClient http;
    auto request = http.Get("http://127.0.0.1:" + std::to_string(free.Port()) + "/Load_Time.php");
    // Idle can be said before the request's worker has taken it up.
    for (int i = 0; i < 50 && !request->Done(); ++i) http.WaitIdle(0.1);
    ASSERT_TRUE(request->Done());
    EXPECT_TRUE(request->Answer().ok) << request->Answer().status << " " << request->Answer().error;
    EXPECT_TRUE(platform::DateTime::Parse(request->Answer().body)) << request->Answer().body;

    // The owner goes before the log is read, since the last line expected there is written as the
    // server stops.
    server.reset();
    EXPECT_TRUE(Gone(pid));
    EXPECT_FALSE(LocalTimeServer::Answers("127.0.0.1", free.Port(), 100));
    const std::string log = ReadBytes(folder.File("timeserver.log"));
    EXPECT_EQ(log, "listening on 127.0.0.1:" + std::to_string(free.Port()) +
                       "\n127.0.0.1 GET /Load_Time.php 200\nstopped\n");
}

TEST(LocalTimeServer, StartsNothingWhereSomethingAnswersOrNoProgramIs) {
    TempFolder folder;
    // Nothing here accepts connections; the kernel completes them for a listening socket by
    // itself.
    Listener taken;
    // A text to begin with, so that the empty reason below shows the call cleared it.
    std::string reason = "before";
    EXPECT_FALSE(LocalTimeServer::StartIfNothingAnswers(At(taken.Port(), folder.File("a.log")), reason));
    EXPECT_EQ(reason, "");
    // With the port free again, the missing program is the only thing left to stop a start.
    taken.Close();
    const std::string missing = folder.File("grovanta-timeserver");
    EXPECT_FALSE(
        LocalTimeServer::StartIfNothingAnswers(At(taken.Port(), folder.File("b.log"), missing), reason));
    EXPECT_EQ(reason, "no grovanta-timeserver beside the game (" + missing + ")");
}

// A game killed outright takes its server with it: nothing is left on the port.
TEST(LocalTimeServer, EndsWhenTheGameIsKilled) {
    TempFolder folder;
    Listener free;
    free.Close();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t game = fork();
    if (game == 0) {
        std::string reason;
        auto server =
            LocalTimeServer::StartIfNothingAnswers(At(free.Port(), folder.File("timeserver.log")), reason);
        char answer = server ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1) _exit(1);
        // Staying here keeps the server's owner alive until the kill.
        pause();
        _exit(0);
    }
    // While the test held its own copy of the write end, a child that died without writing could
    // not show up as end of input.
    close(ready[1]);
    char answer = 0;
    pollfd p{ready[0], POLLIN, 0};
    // Waiting with a limit first keeps the read below from blocking for good.
    ASSERT_EQ(poll(&p, 1, 5000), 1);
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    EXPECT_EQ(answer, 'y');
    EXPECT_TRUE(LocalTimeServer::Answers("127.0.0.1", free.Port(), 100));
    // SIGKILL cannot be caught, so no destructor runs in the game to stop the server.
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    // The server ends on its own some time after the game, so the port is asked repeatedly, not
    // once.
    EXPECT_TRUE(StopsAnswering(free.Port()));
}

}  // namespace
}  // namespace grovanta
