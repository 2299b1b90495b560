// The start as a tool sees it: the real executable started (fork and exec,
// the dynamic loader, the scene built from its files, the store opened) up to
// its first driver answer, on a fresh data folder and on one whose board holds
// a hundred trees.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

std::string MakeFolder(const char* what) {
    std::string pattern =
        (fs::temp_directory_path() / (std::string("grovanta-launch-") + what + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) ? pattern : "";
}

// One run of the game: started, sent `commands`, answered. The time from the
// spawn to the first answer line; the rest of the run (quitting, the exit) is
// waited for but not counted. A negative time when the game gave no answer.
// `cpuSeconds` gets the user and system time of the whole run added, the
// figure least moved by other work on a shared machine.
// The executable timed: this build's, or another build's for a comparison
// (GROVANTA_LAUNCH_EXE=/path/to/grovanta).
const char* Executable() {
    const char* other = std::getenv("GROVANTA_LAUNCH_EXE");
    return other && *other ? other : GROVANTA_EXE;
}

double TimeToFirstAnswer(const std::string& dataDir, const std::string& commands,
                         std::string* answer = nullptr, double* cpuSeconds = nullptr) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // The game's log lines are not its answers.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {Executable(), "--headless", "--data-dir", dataDir,
                                     "--seed",     "1",          "--now",      "2026-12-22 12:00:00"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, Executable(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    double seconds = -1;
    if (spawned == 0) {
        const std::string text = commands + "quit\n";
        bool written = write(in[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        char buf[256];
        while (written) {
            pollfd p{out[0], POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0) break;
            ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            const std::string_view got(buf, static_cast<size_t>(n));
            if (const size_t nl = got.find('\n'); nl != std::string_view::npos) {
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
                if (answer) *answer += got.substr(0, nl);
                break;
            }
            if (answer) *answer += got;
        }
        // Read to the end, so the game never waits on a full pipe while it quits.
        while (read(out[0], buf, sizeof buf) > 0) {
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (cpuSeconds)
            *cpuSeconds += usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) seconds = -1;
    }
    close(in[1]);
    close(out[0]);
    return seconds;
}

// The player's own settings file must not change the figure, nor the scene
// kept by the player's own runs: the runs keep theirs in a folder of their
// own, made by one run before any is timed (as every start after the first finds it).
void KeepPlayersFoldersOut() {
    static const std::string config = MakeFolder("config");
    static const std::string cache = [] {
        std::string folder = MakeFolder("cache");
        setenv("XDG_CACHE_HOME", folder.c_str(), 1);
        const std::string data = MakeFolder("warm");
        TimeToFirstAnswer(data, "scene\n");
        fs::remove_all(data);
        return folder;
    }();
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
}

void Report(benchmark::State& state, double seconds) {
    if (seconds < 0) {
        state.SkipWithError("the game gave no answer");
        return;
    }
    state.SetIterationTime(seconds);
}

// The processor time of a whole run, start to exit, in milliseconds per run.
void ReportCpu(benchmark::State& state, double cpuSeconds) {
    state.counters["run_cpu_ms"] =
        benchmark::Counter(cpuSeconds * 1000 / static_cast<double>(state.iterations()));
}

// A first start: no store yet, so the game makes one and writes its first values.
void BM_ExecToFirstAnswerFresh(benchmark::State& state) {
    KeepPlayersFoldersOut();
    double cpu = 0;
    for (auto _ : state) {
        const std::string folder = MakeFolder("fresh");
        const double seconds = TimeToFirstAnswer(folder, "scene\n", nullptr, &cpu);
        fs::remove_all(folder);
        Report(state, seconds);
    }
    ReportCpu(state, cpu);
}
BENCHMARK(BM_ExecToFirstAnswerFresh)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(60)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The very first start after the game or its data files changed: no kept
// scene, so every scene file is read and checked, and the checked scene kept.
void BM_ExecToFirstAnswerFreshNothingKept(benchmark::State& state) {
    KeepPlayersFoldersOut();
    double cpu = 0;
    for (auto _ : state) {
        const std::string folder = MakeFolder("fresh"), cache = MakeFolder("cold");
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        const double seconds = TimeToFirstAnswer(folder, "scene\n", nullptr, &cpu);
        fs::remove_all(folder);
        fs::remove_all(cache);
        Report(state, seconds);
    }
    ReportCpu(state, cpu);
    KeepPlayersFoldersOut();
}
BENCHMARK(BM_ExecToFirstAnswerFreshNothingKept)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A later start of a late game: a hundred trees on the board, a tree of every
// level among them, the six special trees bought, the start panels answered.
void BM_ExecToFirstAnswerHundredTrees(benchmark::State& state) {
    KeepPlayersFoldersOut();
    static const std::string folder = [] {
        std::string dir = MakeFolder("trees");
        std::string tiles;
        for (int t = 0; t < 100; ++t) {
            int level = t < 60 ? t + 1 : t - 59;
            if (!tiles.empty()) tiles += ',';
            tiles += std::to_string(t % 10) + "." + std::to_string(t / 10) + "." + std::to_string(level);
        }
        std::string setUp = "pref set TileList string " + tiles +
                            "\npref set ObjChildCount int 100\npref set maxAllTree int 100\n"
                            "pref set ReviewYesCheck int 1\n";
        for (const char* name :
             {"Ruby Tree", "Amber Tree", "Topaz Tree", "Peridot Tree", "Emerald Tree", "Jade Tree"})
            setUp += std::string("pref set \"") + name + "_isPurchased\" int 1\n";
        TimeToFirstAnswer(dir, setUp);
        return dir;
    }();
    double cpu = 0;
    for (auto _ : state) {
        std::string trees;
        const double seconds = TimeToFirstAnswer(folder, "get DataController.AllTreeCount\n", &trees, &cpu);
        if (trees != "100") {
            state.SkipWithError(("the board holds " + trees + " trees, not 100").c_str());
            return;
        }
        Report(state, seconds);
    }
    ReportCpu(state, cpu);
}
BENCHMARK(BM_ExecToFirstAnswerHundredTrees)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(60)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
