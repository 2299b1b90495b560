#include "app/LocalTimeServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/DataFolder.h"
#include "platform/Executable.h"
#include "timers/PHPTimeLoad.h"

namespace grovanta {

namespace {

constexpr const char* kProgram = "grovanta-timeserver";
// The host and port of PHPTimeLoad::kDefaultUrl, where the server is started.
constexpr const char* kDefaultHost = "127.0.0.1";
constexpr int kDefaultPort = 8642;
// How long a fresh server may take to listen, and a finished game to see it end.
constexpr int kListenWithinMs = 3000;
constexpr int kEndWithinMs = 2000;

using Clock = std::chrono::steady_clock;

int MsSince(Clock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// The child's side of the start: only what is safe between fork and exec.
[[noreturn]] void BecomeTheServer(const LocalTimeServer::Where& where, pid_t game, const char* const* argv) {
    // Ends with the game even when the game is killed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != game) _exit(127);
    // The game blocks or handles signals of its own; the server starts clean.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    int null = open("/dev/null", O_RDONLY);
    int log = open(where.logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (null >= 0) dup2(null, 0);
    if (log >= 0) {
        dup2(log, 1);
        dup2(log, 2);
    }
    // None of the game's files (its lock above all) stays open in the server.
    close_range(3, ~0u, 0);
    execv(where.program.c_str(), const_cast<char* const*>(argv));
    _exit(127);
}

}  // namespace

LocalTimeServer::Where LocalTimeServer::ForTheDefaultAddress(const std::string& dataDir) {
    std::string folder = dataDir;
    if (folder.empty()) {
        const char* state = std::getenv("XDG_STATE_HOME");
        const platform::FolderEnvironment environment = platform::FolderEnvironment::FromProcess();
        folder = state && state[0] == '/'   ? std::string(state) + "/grovanta"
                 : environment.home.empty() ? std::string()
                                            : environment.home + "/.local/state/grovanta";
    }
    // A log that cannot be made costs only the server's lines.
    std::string ignored;
    if (!folder.empty()) platform::EnsureFolder(folder, ignored);
    Where where;
    where.program = (std::filesystem::path(platform::ExecutableFolder()) / kProgram).string();
    where.host = kDefaultHost;
    where.port = kDefaultPort;
    where.logFile =
        folder.empty() ? "/dev/null" : (std::filesystem::path(folder) / "timeserver.log").string();
    return where;
}

bool LocalTimeServer::IsTheDefaultAddress(const std::string& url) { return url == PHPTimeLoad::kDefaultUrl; }

bool LocalTimeServer::Answers(const std::string& host, int port, int timeoutMs) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return false;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (!connected && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        connected = poll(&p, 1, timeoutMs) == 1 &&
                    getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    close(fd);
    return connected;
}

std::unique_ptr<LocalTimeServer> LocalTimeServer::StartIfNothingAnswers(const Where& where,
                                                                        std::string& reason) {
    reason.clear();
    if (Answers(where.host, where.port, 200)) return nullptr;
    if (access(where.program.c_str(), X_OK) != 0)
        return reason = "no " + std::string(kProgram) + " beside the game (" + where.program + ")", nullptr;
    const std::string port = std::to_string(where.port);
    const char* const argv[] = {where.program.c_str(), "--port", port.c_str(), "--bind",
                                where.host.c_str(),    nullptr};
    const pid_t game = getpid();
    const pid_t pid = fork();
    if (pid < 0)
        return reason = std::string("cannot start ") + kProgram + ": " + std::strerror(errno), nullptr;
    if (pid == 0) BecomeTheServer(where, game, argv);
    std::unique_ptr<LocalTimeServer> server(new LocalTimeServer(pid));
    // The game asks the time at its first frames: wait until the server listens.
    const Clock::time_point start = Clock::now();
    while (MsSince(start) < kListenWithinMs) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            server->pid_ = -1;
            return reason = std::string(kProgram) + " ended at once (its log: " + where.logFile + ")",
                   nullptr;
        }
        if (Answers(where.host, where.port, 100)) return server;
        // Refused at once while it is still starting: a short pause before the next try.
        poll(nullptr, 0, 20);
    }
    return reason = std::string(kProgram) + " did not answer within " +
                    std::to_string(kListenWithinMs / 1000) + " s (its log: " + where.logFile + ")",
           nullptr;
}

LocalTimeServer::~LocalTimeServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    const Clock::time_point start = Clock::now();
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
        if (MsSince(start) >= kEndWithinMs) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            return;
        }
        poll(nullptr, 0, 10);
    }
}

}  // namespace grovanta
