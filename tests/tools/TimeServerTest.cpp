// The time server program, run as a player runs it: on a port of its own,
// asked over HTTP, stopped by SIGTERM.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/DateTime.h"
#include "platform/HttpClient.h"

namespace grovanta {
namespace {

// Owns one child process and the reading end of a pipe joined to its standard output.
class TimeServerProcess {
  public:
    TimeServerProcess() {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            // Port 0 lets the system pick a free port; the server's first line tells which.
            execl(GROVANTA_TIMESERVER_EXE, GROVANTA_TIMESERVER_EXE, "--port", "0", "--bind", "127.0.0.1",
                  static_cast<char*>(nullptr));
            // Reached only if execl fails; _exit skips the exit handlers and buffered output that
            // fork copied from the test.
            _exit(127);
        }
        // If the parent kept the writing end, the pipe would not report its end once the server
        // has gone.
        close(out[1]);
        out_ = out[0];
    }
    ~TimeServerProcess() {
        // Applies when a test left early through ASSERT; after Stop the process is already
        // collected and its pid may belong to another.
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }
    // One line of its standard output, waiting at most five seconds.
    std::string ReadLine() {
        while (buffer_.find('\n') == std::string::npos) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 5000) <= 0) return "";
            char chunk[256];
            ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) return "";
            // A chunk may hold several lines or part of one; what follows the first newline stays
            // for the next call.
            buffer_.append(chunk, static_cast<size_t>(n));
        }
        size_t end = buffer_.find('\n');
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
    }
    int Stop() {
        kill(pid_, SIGTERM);
        waitpid(pid_, &status_, 0);
        return status_;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = -1;
    std::string buffer_;
};

platform::HttpAnswer Ask(platform::HttpClient& http, const std::string& url) {
    auto request = http.Get(url);
    EXPECT_TRUE(http.WaitIdle(5));
    EXPECT_TRUE(request->Done());
    return request->Answer();
}

TEST(TimeServer, AnswersTheTimeLogsEachRequestAndStopsCleanlyOnSigterm) {
    TimeServerProcess server;
    const std::string first = server.ReadLine();
    const std::string prefix = "listening on 127.0.0.1:";
    // ASSERT, since the origin for the requests is cut from this line.
    ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;
    const std::string origin = "http://127.0.0.1:" + first.substr(prefix.size());

    platform::HttpClient http;
    platform::HttpAnswer time = Ask(http, origin + "/Load_Time.php");
    EXPECT_TRUE(time.ok) << time.error;
    EXPECT_TRUE(platform::DateTime::Parse(time.body)) << time.body;
    // Each log line is read before the next request, so the lines stay matched to their requests.
    EXPECT_EQ(server.ReadLine(), "127.0.0.1 GET /Load_Time.php 200");

    platform::HttpAnswer other = Ask(http, origin + "/index.html");
    EXPECT_FALSE(other.ok);
    EXPECT_EQ(other.status, 404);
    EXPECT_EQ(server.ReadLine(), "127.0.0.1 GET /index.html 404");

    const int status = server.Stop();
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Text written before the exit stays in the pipe until it is read.
    EXPECT_EQ(server.ReadLine(), "stopped");
}

TEST(HttpClient, AnAddressThatIsNotHttpFailsAtOnceWithoutAThread) {
    platform::HttpClient http;
    // In order: empty, another scheme, no host, a space in the host, no scheme.
    for (const char* url :
         {"", "ftp://127.0.0.1/x", "http://", "http://a b/x", "127.0.0.1:8642/Load_Time.php"}) {
        auto request = http.Get(url);
        EXPECT_TRUE(request->Done()) << url;
        EXPECT_FALSE(request->Answer().ok) << url;
        EXPECT_EQ(http.InFlight(), 0u) << url;
    }
}

}  // namespace
}  // namespace grovanta
