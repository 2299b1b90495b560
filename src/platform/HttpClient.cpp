#include "platform/HttpClient.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "platform/AnswerTap.h"
#include "platform/HttpFetch.h"
#include "platform/Modules.h"

namespace grovanta::platform {

using Clock = std::chrono::steady_clock;

struct HttpRequest::Shared {
    std::mutex mutex;
    bool finished = false;
    // The game stopped waiting (timeout, or the client is going): a late answer is dropped.
    bool abandoned = false;
    HttpAnswer answer;
    // A second descriptor of the worker's socket, from the moment it is made
    // until its request is over: shut down, it breaks off a connect or a read
    // at once. (The client's own stop waits for a connect to end, holding the
    // game for the whole connect timeout.) Its own number, so it can never
    // name a socket reused for something else.
    int socket = -1;
    Clock::time_point deadline;
    double timeoutSeconds = 0;

    // Breaks off the worker's connection, if it has one.
    void Abandon() {
        std::lock_guard lock(mutex);
        AbandonLocked();
    }
    // The same, with the mutex held already.
    void AbandonLocked() {
        abandoned = true;
        if (socket >= 0) ::shutdown(socket, SHUT_RDWR);
    }
    // The worker's socket `sock` is made (one per address tried).
    void Opened(int sock) {
        std::lock_guard lock(mutex);
        Forget();
        if (abandoned) {
            ::shutdown(sock, SHUT_RDWR);
            return;
        }
        socket = ::fcntl(sock, F_DUPFD_CLOEXEC, 0);
    }
    void Forget() {
        if (socket >= 0) ::close(socket);
        socket = -1;
    }
};

// What a worker touches once it has its answer. Shared with the workers, so a
// client that goes without waiting for a worker still stuck in a connect
// leaves it nothing freed to write to.
struct HttpClient::Pool {
    std::mutex mutex;
    std::condition_variable idle;
    size_t running = 0;
};

struct HttpClient::Worker {
    std::thread thread;
    std::shared_ptr<HttpRequest::Shared> shared;
    std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
};

namespace {

std::string TimeoutText(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "no answer within %g s", seconds);
    return text;
}

// The module's GET, opened by the first worker that needs it, with the lock
// below held. Never destroyed: a worker the client let go may still ask.
struct FetchModule {
    bool tried = false;
    const HttpFetchCalls* calls = nullptr;
    std::string failure;
};
FetchModule& Module() {
    static FetchModule* module = new FetchModule;
    return *module;
}
// Held while the module is opened. A client that goes takes it before it lets
// its workers go, so no worker is still opening the module (and the TLS
// library setting itself up) while the program ends, and none starts to.
std::mutex& OpeningLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

// Null with the reason when the module cannot be opened, or when the request
// was given up before it could start.
const HttpFetchCalls* FetchCalls(HttpRequest::Shared& shared, std::string& error) {
    std::lock_guard opening(OpeningLock());
    {
        std::lock_guard lock(shared.mutex);
        if (shared.abandoned) return nullptr;
    }
    FetchModule& module = Module();
    if (!module.tried) {
        module.tried = true;
        if (void* handle = OpenModule("grovanta-http.so", "the web client", module.failure)) {
            using Entry = const HttpFetchCalls* (*)();
            auto entry = reinterpret_cast<Entry>(dlsym(handle, GROVANTA_HTTP_FETCH_ENTRY));
            const HttpFetchCalls* table = entry ? entry() : nullptr;
            if (table && table->version == HttpFetchCalls::kVersion && table->size == sizeof(HttpFetchCalls))
                module.calls = table;
            else
                module.failure = "the web client (grovanta-http.so) belongs to another build of the game";
        }
    }
    if (!module.calls) error = module.failure;
    return module.calls;
}

HttpAnswer Fetch(const std::string& origin, const std::string& path, const HttpClient::Limits& limits,
                 HttpRequest::Shared& shared) {
    HttpAnswer answer;
    const HttpFetchCalls* calls = FetchCalls(shared, answer.error);
    if (!calls) return answer;
    answer = calls->fetch(
        origin, path, limits.timeoutSeconds, limits.maxBodyBytes,
        [](void* context, int sock) { static_cast<HttpRequest::Shared*>(context)->Opened(sock); },
        [](void* context) {
            auto* s = static_cast<HttpRequest::Shared*>(context);
            std::lock_guard lock(s->mutex);
            return s->abandoned;
        },
        &shared);
    std::lock_guard lock(shared.mutex);
    shared.Forget();
    return answer;
}

}  // namespace

// Both outputs are written only on success; a refused address leaves them as they were.
bool SplitHttpUrl(const std::string& url, std::string& origin, std::string& path) {
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return false;
    std::string scheme = url.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") return false;
    size_t hostStart = schemeEnd + 3;
    size_t pathStart = url.find_first_of("/?", hostStart);
    std::string host =
        url.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
    if (host.empty() || host.find_first_of(" \t\r\n@") != std::string::npos) return false;
    // The cast matters where char is signed: bytes from 0x80 up would be negative and be refused
    // as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    origin = scheme + "://" + host;
    path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (path[0] == '?') path = "/" + path;
    return true;
}

std::optional<HttpAnswer> AnswerTap::HttpAnswerAt(uint64_t, uint64_t) { return std::nullopt; }

bool HttpRequest::Done() {
    if (taken_) return true;
    ++polls_;
    if (tap_ && tap_->AnswersHttp()) {
        if (auto answer = tap_->HttpAnswerAt(serial_, polls_)) {
            answer_ = std::move(*answer);
            taken_ = true;
        }
        return taken_;
    }
    std::lock_guard lock(shared_->mutex);
    if (shared_->finished) {
        answer_ = std::move(shared_->answer);
        taken_ = true;
    } else if (Clock::now() >= shared_->deadline) {
        shared_->AbandonLocked();
        answer_.error = TimeoutText(shared_->timeoutSeconds);
        taken_ = true;
    }
    if (taken_ && tap_) tap_->HttpTaken(serial_, polls_, answer_);
    return taken_;
}

HttpClient::HttpClient() : HttpClient(Limits{}) {}
HttpClient::HttpClient(Limits limits) : limits_(limits), pool_(std::make_shared<Pool>()) {}

HttpClient::~HttpClient() {
    std::vector<std::unique_ptr<Worker>> workers;
    {
        std::lock_guard lock(pool_->mutex);
        workers.swap(workers_);
    }
    {
        std::lock_guard opening(OpeningLock());
        for (auto& w : workers) w->shared->Abandon();
    }
    // A worker still connecting cannot be broken off (the connect has no
    // socket to stop yet) and would hold a quit for the whole connect
    // timeout: it is let go, and ends by itself on what it shares.
    for (auto& w : workers) {
        if (*w->finished)
            w->thread.join();
        else
            w->thread.detach();
    }
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url) {
    const uint64_t serial = ++started_;
    Reap();
    auto request = std::make_shared<HttpRequest>();
    auto shared = std::make_shared<HttpRequest::Shared>();
    request->shared_ = shared;
    request->tap_ = tap_;
    request->serial_ = serial;
    const double timeout = std::isfinite(limits_.timeoutSeconds) && limits_.timeoutSeconds > 0
                               ? std::min(limits_.timeoutSeconds, 3600.0)
                               : Limits{}.timeoutSeconds;
    shared->timeoutSeconds = timeout;
    shared->deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
    if (local_) {
        if (std::optional<HttpAnswer> answer = local_(url)) {
            shared->finished = true;
            shared->answer = std::move(*answer);
            return request;
        }
    }
    std::string origin, path;
    if (!SplitHttpUrl(url, origin, path)) {
        shared->finished = true;
        shared->answer.error = "not an http address: " + url;
        return request;
    }
    // A replay's answers come from its recording: nothing leaves the machine.
    if (tap_ && tap_->AnswersHttp()) return request;
    Limits limits = limits_;
    limits.timeoutSeconds = timeout;
    auto worker = std::make_unique<Worker>();
    worker->shared = shared;
    {
        std::lock_guard lock(pool_->mutex);
        ++pool_->running;
    }
    // The thread starts outside the lock: a worker ending meanwhile waits for nothing of this.
    worker->thread = std::thread([pool = pool_, shared, finished = worker->finished, origin, path, limits] {
        HttpAnswer answer = Fetch(origin, path, limits, *shared);
        {
            std::lock_guard sharedLock(shared->mutex);
            if (!shared->abandoned) {
                shared->answer = std::move(answer);
                shared->finished = true;
            }
        }
        std::lock_guard poolLock(pool->mutex);
        *finished = true;
        --pool->running;
        pool->idle.notify_all();
    });
    std::lock_guard lock(pool_->mutex);
    workers_.push_back(std::move(worker));
    return request;
}

void HttpClient::Reap() {
    std::vector<std::unique_ptr<Worker>> done;
    {
        std::lock_guard lock(pool_->mutex);
        auto split =
            std::partition(workers_.begin(), workers_.end(), [](const auto& w) { return !*w->finished; });
        for (auto it = split; it != workers_.end(); ++it) done.push_back(std::move(*it));
        workers_.erase(split, workers_.end());
    }
    for (auto& w : done) w->thread.join();
}

size_t HttpClient::InFlight() const {
    std::lock_guard lock(pool_->mutex);
    return pool_->running;
}

bool HttpClient::WaitIdle(double seconds) {
    std::unique_lock lock(pool_->mutex);
    return pool_->idle.wait_for(lock, std::chrono::duration<double>(std::max(seconds, 0.0)),
                                [this] { return pool_->running == 0; });
}

}  // namespace grovanta::platform
