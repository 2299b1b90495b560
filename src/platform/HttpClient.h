#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace grovanta::platform {

class AnswerTap;

// What a GET brought back. Only a 200 with a body within the size limit is
// ok; a redirect, a 500, a body too large, a refused connection or no answer
// within the timeout are all failures, with a reason for the log.
struct HttpAnswer {
    bool ok = false;
    int status = 0;
    std::string body;
    std::string error;
};

// One GET on its way. The main thread asks Done() (a routine waits on it) and
// then reads the answer; the worker thread that fetches it never touches the
// game.
class HttpRequest {
  public:
    // The answer is in, or the timeout has passed (the request then counts as
    // failed, whatever the worker brings later).
    bool Done();
    // Valid once Done() said so.
    const HttpAnswer& Answer() const { return answer_; }

    // What the worker thread and the game share, behind a lock.
    struct Shared;

  private:
    friend class HttpClient;
    std::shared_ptr<Shared> shared_;
    HttpAnswer answer_;
    bool taken_ = false;
    // What a recording or a replay needs to name this request's answer.
    AnswerTap* tap_ = nullptr;
    uint64_t serial_ = 0;
    uint64_t polls_ = 0;
};

// GETs off the main thread. Each request runs on a thread of its own, so a
// server that answers slowly holds up no frame and no other request; the
// game sees a failure at the timeout at the latest. The client breaks off
// every worker when it goes, and lets go of one still connecting rather than
// wait out its connect timeout.
class HttpClient {
  public:
    struct Limits {
        double timeoutSeconds = 5;
        // The time server answers 19 bytes; anything much larger is not it.
        size_t maxBodyBytes = 64 * 1024;
    };

    HttpClient();
    explicit HttpClient(Limits limits);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET of url ("http://host:port/path" or https). An address that
    // is not one fails at once, without a thread.
    std::shared_ptr<HttpRequest> Get(const std::string& url);

    // Requests whose worker has not finished.
    size_t InFlight() const;
    // Blocks until every worker has finished, at most `seconds`: tests and
    // the driver use it so that the frame after it sees the answers. False
    // when some are still out.
    bool WaitIdle(double seconds);
    // How many GETs were started (every Get call).
    size_t Started() const { return started_; }

    // A server inside the game's own process: asked first with every URL, its
    // answer (if any) is the request's at once, with no thread and no
    // socket. The balance simulator answers the time server's question from
    // the virtual clock this way.
    using LocalServer = std::function<std::optional<HttpAnswer>(const std::string& url)>;
    void SetLocalServer(LocalServer server) { local_ = std::move(server); }
    // A recording hears every answer the game takes; a replay's tap gives the
    // answers itself, and then no request is sent. Null: none.
    void SetAnswerTap(AnswerTap* tap) { tap_ = tap; }

    const Limits& GetLimits() const { return limits_; }
    void SetLimits(Limits limits) { limits_ = limits; }

  private:
    struct Pool;
    struct Worker;
    void Reap();

    Limits limits_;
    LocalServer local_;
    std::shared_ptr<Pool> pool_;
    std::vector<std::unique_ptr<Worker>> workers_;  // guarded by the pool's mutex
    std::atomic<size_t> started_{0};
    AnswerTap* tap_ = nullptr;
};

// Splits "http://host:port/path?query" into "http://host:port" and "/path?query".
// False for anything that is not an absolute http or https address with a host.
bool SplitHttpUrl(const std::string& url, std::string& origin, std::string& path);

}  // namespace grovanta::platform
