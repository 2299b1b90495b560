// The server clock: the main thread's share of a day check (from the time
// server's answer to the waiting label), the longest frame while a hundred
// requests wait on a slow server, and what the game's own time server
// answers per second to sixteen clients at once. The day check runs on a
// store in memory and on a SQLite file ("sqlite" 0 and 1), with the commit
// of the frame that hands the answer over.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchStore.h"
#include "app/GameSession.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/MemoryPreferenceStore.h"
#include "timers/PHPTimeLoad.h"

namespace {

using grovanta::GameSession;
using grovanta::PHPTimeLoad;
using namespace grovanta::platform;
using Clock = std::chrono::steady_clock;

const DateTime kNow{2024, 3, 1, 12, 0, 0};

std::unique_ptr<GameSession> Game(const std::string& url, const grovanta::bench::BenchStore& opened) {
    auto store = opened.Open();
    // A day under way: the check reads the stored start and sends nothing more.
    store->SetString("WEBSever_Time", kNow.AddSeconds(-36000).ToText());
    store->SetInt("ReviewYesCheck", 1);
    GameSession::Config config;
    config.virtualStart = kNow;
    config.settings = {{"timeServerUrl", url}};
    return std::make_unique<GameSession>(std::move(store), std::move(config));
}

// What the main thread does with an answer: read it, run the day check and
// write the countdown text (the label's text after its 0.2 s wait).
void BM_DayCheckFromAnswerToLabel(benchmark::State& state) {
    const grovanta::bench::BenchStore store(state.range(0) != 0);
    auto game = Game("", store);
    game->Frames(2);
    PHPTimeLoad* clock = game->GetEngine().FindComponent<PHPTimeLoad>();
    HttpAnswer answer;
    answer.ok = true;
    answer.status = 200;
    answer.body = kNow.ToText();
    int sinceFrame = 0;
    for (auto _ : state) {
        {
            // The answer is handed over in a frame, whose light commit ends it.
            PreferenceStore::Transaction frame(game->Prefs(), PreferenceStore::Durability::Accrual);
            clock->CurrentTimeAnswered(answer);
            clock->timerText->text = PHPTimeLoad::WaitingText(PHPTimeLoad::kCountdownSeconds - clock->ts);
        }
        benchmark::DoNotOptimize(clock->timerText->text.data());
        // Each check starts a countdown routine; a frame now and then lets them end.
        if (++sinceFrame == 256) {
            state.PauseTiming();
            game->Step(0.25);
            sinceFrame = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_DayCheckFromAnswerToLabel)->Arg(0)->Arg(1)->ArgName("sqlite");

// A server that answers every request after two seconds, with room for all of them at once.
struct SlowServer {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    SlowServer() {
        server.new_task_queue = [] { return new httplib::ThreadPool(128); };
        server.Get("/Load_Time.php", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::seconds(2));
            response.set_content(kNow.ToText(), "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~SlowServer() {
        server.stop();
        thread.join();
    }
};

// Frames keep their pace while a hundred requests wait: the longest frame
// (the one that sends them included) is the figure.
void BM_LongestFrameWith100RequestsInFlight(benchmark::State& state) {
    SlowServer slow;
    const std::string url = "http://127.0.0.1:" + std::to_string(slow.port) + "/Load_Time.php";
    for (auto _ : state) {
        const grovanta::bench::BenchStore store(false);
        auto game = Game(url, store);
        game->Frames(2);
        HttpClient& http = game->Http();
        double longest = 0, sendFrame = 0, longestWaiting = 0;
        size_t frames = 0, mostInFlight = 0;
        std::vector<std::shared_ptr<HttpRequest>> requests;
        const auto giveUp = Clock::now() + std::chrono::seconds(10);
        bool sent = false;
        while (Clock::now() < giveUp) {
            const auto start = Clock::now();
            if (!sent) {
                for (int i = 0; i < 100; ++i) requests.push_back(http.Get(url));
                sent = true;
            }
            game->Step(1.0 / 60);
            const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            if (frames == 0)
                sendFrame = micros;
            else
                longestWaiting = std::max(longestWaiting, micros);
            longest = std::max(longest, micros);
            ++frames;
            mostInFlight = std::max(mostInFlight, http.InFlight());
            if (std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->Done(); })) break;
        }
        state.counters["longest_frame_us"] = longest;
        state.counters["sending_frame_us"] = sendFrame;
        state.counters["longest_waiting_frame_us"] = longestWaiting;
        state.counters["frames_while_waiting"] = static_cast<double>(frames);
        state.counters["most_in_flight"] = static_cast<double>(mostInFlight);
        state.counters["answered_ok"] = static_cast<double>(
            std::count_if(requests.begin(), requests.end(), [](auto& r) { return r->Answer().ok; }));
    }
}
BENCHMARK(BM_LongestFrameWith100RequestsInFlight)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The game's own time server, its output to a file, on a port of its own.
struct TimeServerProgram {
    pid_t pid = -1;
    int port = 0;
    std::string log = "/tmp/grovanta-bench-timeserver-" + std::to_string(getpid()) + ".log";
    TimeServerProgram() {
        pid = fork();
        if (pid == 0) {
            FILE* out = std::freopen(log.c_str(), "w", stdout);
            (void)out;
            execl(GROVANTA_TIMESERVER_EXE, GROVANTA_TIMESERVER_EXE, "--port", "0",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto giveUp = Clock::now() + std::chrono::seconds(5);
        while (port == 0 && Clock::now() < giveUp) {
            std::ifstream in(log);
            std::string line;
            if (std::getline(in, line) && line.rfind("listening on 127.0.0.1:", 0) == 0)
                port = std::stoi(line.substr(line.rfind(':') + 1));
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~TimeServerProgram() {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::remove(log.c_str());
    }
};

// Sixteen clients ask as fast as they can, each request on a new connection
// as the game's are, for two seconds at most.
void BM_TimeServerRequestsPerSecond16Clients(benchmark::State& state) {
    TimeServerProgram program;
    if (program.port == 0) {
        state.SkipWithError("the time server did not start");
        return;
    }
    for (auto _ : state) {
        std::atomic<long> answered{0}, failed{0};
        const auto start = Clock::now();
        const auto end = start + std::chrono::seconds(2);
        std::vector<std::thread> clients;
        for (int c = 0; c < 16; ++c)
            clients.emplace_back([&] {
                for (int i = 0; i < 100000 && Clock::now() < end; ++i) {
                    httplib::Client client("127.0.0.1", program.port);
                    client.set_keep_alive(false);
                    auto result = client.Get("/Load_Time.php");
                    (result && result->status == 200 ? answered : failed)++;
                }
            });
        for (auto& t : clients) t.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["requests_per_second"] = static_cast<double>(answered) / seconds;
        state.counters["failed"] = static_cast<double>(failed);
    }
}
BENCHMARK(BM_TimeServerRequestsPerSecond16Clients)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
