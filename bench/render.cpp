// What drawing costs with SDL's software renderer (the slowest renderer the
// game may get), and how long a start takes until the first frame.
// Goals: every screen and panel drawn within 2 ms (BM_RenderScreen); launch to
// first frame at most 1.5 s.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/GameSession.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Registry.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/Offscreen.h"

namespace {

using grovanta::GameSession;
using Clock = std::chrono::steady_clock;

// A returning player's game: the tutorial was finished on an earlier day.
std::unique_ptr<GameSession> NewSession() {
    GameSession::Config config;
    // No time server answers here; asking one would only add failed requests.
    config.settings.emplace("timeServerUrl", "");
    config.seed = 1;
    config.virtualStart = grovanta::platform::DateTime{2024, 3, 1, 12, 0, 0};
    config.language = "en";
    return std::make_unique<GameSession>(std::make_unique<grovanta::platform::MemoryPreferenceStore>(),
                                         config);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// Plain play: the tutorial closed as a player closes it.
void CloseTutorial(GameSession& session) {
    grovanta::platform::Value result;
    std::string error;
    grovanta::platform::Registry::CallText(session.GetEngine(), "GM.TutoPanel_Off", result, error);
    session.Step();
}

grovanta::platform::sdl::OffscreenFrame& Frame() {
    static std::unique_ptr<grovanta::platform::sdl::OffscreenFrame> frame = [] {
        std::string error;
        auto f = grovanta::platform::sdl::OffscreenFrame::Create(error);
        if (!f) throw std::runtime_error(error);
        return f;
    }();
    return *frame;
}

// The whole frame drawn from black, as a graphics card's renderer draws it: the renderer keeps
// no layer of still calls, so an unchanged scene is really drawn again, not copied.
struct WholeFrames {
    WholeFrames() { Frame().Scene().KeepPixels(false); }
    ~WholeFrames() { Frame().Scene().KeepPixels(true); }
};

// Times a game frame and its picture together, once an iteration, after one
// picture drawn first (as after the first frame): counter median_ms.
void TimeStepAndRender(benchmark::State& state, GameSession& session) {
    WholeFrames whole;
    Frame().Render(session.GetEngine());
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = Clock::now();
        session.Step();
        Frame().Render(session.GetEngine());
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = Median(ms);
}

// One frame of the main screen as it stands a few seconds into a game: with the popup of
// the first tree level still open over a dimmed screen (range 1), or in plain play (range 0).
void BM_RenderMainScreen(benchmark::State& state) {
    WholeFrames whole;
    auto session = NewSession();
    session->Wait(state.range(0) ? 1 : 10);
    if (state.range(0) == 0) CloseTutorial(*session);
    Frame().Render(session->GetEngine());  // pictures and texts drawn once, as after the first frame
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = Clock::now();
        Frame().Render(session->GetEngine());
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = Median(ms);
    state.counters["hidden_calls"] = static_cast<double>(Frame().Scene().SkippedCalls());
}
BENCHMARK(BM_RenderMainScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);

// A game frame and its picture together: the leaves counter changes every second, so texts re-render.
void BM_StepAndRenderMainScreen(benchmark::State& state) {
    auto session = NewSession();
    session->Wait(3);
    CloseTutorial(*session);
    TimeStepAndRender(state, *session);
}
BENCHMARK(BM_StepAndRenderMainScreen)->Unit(benchmark::kMillisecond)->MinTime(2);

// A late game's board: forty trees planted, so the world holds many pictures, some of them moving.
void BM_RenderFullBoard(benchmark::State& state) {
    auto session = NewSession();
    session->Wait(1);
    CloseTutorial(*session);
    grovanta::Driver driver(*session);
    driver.Execute("set DataController.maxAllTree 60");
    for (int i = 0; i < 40; ++i) {
        driver.Execute("set DataController.currentCoolTree 5");
        driver.Execute("call TreeCoolMaker.TreeCoolMake");
        session->Wait(0.3);
    }
    session->Wait(3);
    TimeStepAndRender(state, *session);
    state.counters["trees"] = std::stod(driver.Execute("get DataController.AllTreeCount"));
}
BENCHMARK(BM_RenderFullBoard)->Unit(benchmark::kMillisecond)->MinTime(2);

// Inside this process, from nothing to the first frame in a window: the game built
// on a fresh memory store, the window and its renderer opened, fonts found, every
// picture of the screen drawn. No exec, no dynamic loader and no store file are in
// it (bench_launch times the real executable's start). Unless a video driver is
// asked for, SDL's offscreen driver stands in for the screen, so the figure is of
// the same steps on any machine.
void BM_InProcessBuildToFirstFrame(benchmark::State& state) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!asked || !*asked) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (auto _ : state) {
        auto start = Clock::now();
        auto session = NewSession();
        std::string error;
        grovanta::platform::sdl::GameWindow::Failure failure;
        grovanta::platform::sdl::GameWindow::Options options;
        options.acceptOffscreen = true;
        auto window = grovanta::platform::sdl::GameWindow::Open("Grovanta", error, failure, options);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        window->PumpEvents(session->GetEngine().GetInput());
        session->Step();
        window->Present(session->GetEngine(), "en");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_InProcessBuildToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// ---- Every screen and panel ------------------------------------------------
//
// The screens are those of the screen record (scripts/snapshots.sh): its
// transcripts are replayed through the driver up to each screenshot, so a
// screen added to the record is timed here too. The record is read from
// GROVANTA_SCREEN_RECORD (a folder the script wrote) or made afresh in Arabic
// (the text that shapes hardest: joined letters, right to left) and English;
// GROVANTA_SCREEN_LANGUAGES="ja en" picks others.

struct RecordedLine {
    std::string command, answer;
};

struct ScreenRecord {
    std::string language;
    std::vector<RecordedLine> lines;
};

struct RecordedScreen {
    const ScreenRecord* record;
    size_t line;  // the screenshot's line
    std::string name;
};

std::vector<std::unique_ptr<ScreenRecord>>& Records() {
    static std::vector<std::unique_ptr<ScreenRecord>> records;
    return records;
}

std::vector<RecordedScreen>& Screens() {
    static std::vector<RecordedScreen> screens;
    return screens;
}

bool ReadTranscript(const std::filesystem::path& file, ScreenRecord& record) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("> ", 0) != 0) return false;
        RecordedLine recorded{line.substr(2), ""};
        if (!std::getline(in, recorded.answer)) return false;
        record.lines.push_back(std::move(recorded));
    }
    return !record.lines.empty();
}

// The record's folder: the one named, or one the snapshot script writes now.
std::string RecordFolder(std::vector<std::string>& languages) {
    if (const char* named = std::getenv("GROVANTA_SCREEN_RECORD"); named && *named) {
        for (auto& entry : std::filesystem::directory_iterator(named))
            if (std::filesystem::exists(entry.path() / "transcript.txt"))
                languages.push_back(entry.path().filename().string());
        std::sort(languages.begin(), languages.end());
        return named;
    }
    const char* asked = std::getenv("GROVANTA_SCREEN_LANGUAGES");
    std::string list = asked && *asked ? asked : "ar en";
    std::string folder = (std::filesystem::temp_directory_path() / "grovanta-screens-XXXXXX").string();
    if (!mkdtemp(folder.data())) return "";
    std::string command = "SNAPSHOT_LANGUAGES='" + list + "' SNAPSHOT_STATE_HASHES=0 SNAPSHOT_GAME='" +
                          GROVANTA_GAME_EXE + "' '" + GROVANTA_SOURCE_DIR + "/scripts/snapshots.sh' '" +
                          folder + "' >&2";
    std::fprintf(stderr, "recording the screens: %s\n", command.c_str());
    if (std::system(command.c_str()) != 0) return "";
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find(' ', at);
        if (end == std::string::npos) end = list.size();
        if (end > at) languages.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    return folder;
}

// The game the snapshot script plays, on a memory store, replayed to the screenshot of `screen`.
// Null with the first line whose answer differs from the record's.
std::unique_ptr<GameSession> ReplayTo(const RecordedScreen& screen, std::string& error) {
    GameSession::Config config;
    config.settings.emplace("timeServerUrl", "");
    config.settings.emplace("playerName", "Player");
    config.seed = 7;
    config.virtualStart = grovanta::platform::DateTime{2024, 3, 1, 12, 0, 0};
    config.language = screen.record->language;
    auto session =
        std::make_unique<GameSession>(std::make_unique<grovanta::platform::MemoryPreferenceStore>(), config);
    grovanta::Driver driver(*session);
    for (size_t i = 0; i < screen.line; ++i) {
        const RecordedLine& line = screen.record->lines[i];
        if (line.command.rfind("screenshot ", 0) == 0 || line.command.rfind("dump ", 0) == 0) continue;
        std::string answer = driver.Execute(line.command);
        if (answer != line.answer) {
            error = "the replay left the record at line " + std::to_string(i + 1) + " (" + line.command +
                    "): " + answer + " instead of " + line.answer;
            return nullptr;
        }
    }
    return session;
}

// The leaves with four of their leading digits replaced by `n`, so the counter shows a new
// number every frame, as the income makes it once a second.
std::string LeavesWith(const std::string& leaves, unsigned n) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04u", n % 10000);
    if (leaves.size() < 6) return std::to_string(10000 + n % 10000);
    return leaves.substr(0, 1) + digits + leaves.substr(5);
}

// The number the screen shows that a frame changes: the box stacker's score, the sliding
// board's score while the board is up, else the leaves. The driver lines that show `n`.
std::vector<std::string> CounterLines(grovanta::Driver& driver, unsigned n) {
    static std::string leaves;
    if (n == 1) leaves = driver.Execute("get DataController.gold");
    if (driver.Execute("scene") == "BoxStacker")
        return {"set BoxGameController.CurrentScore " + std::to_string(n),
                "call BoxGameController.UpdateScore"};
    if (driver.Execute("shown RB_GameManager.BoardUI") == "shown")
        return {"set RB_GameManager.totalScore " + std::to_string(n * 4)};
    return {"set DataController.gold " + LeavesWith(leaves, n)};
}

// One screen: each iteration plays one frame of game time with its counter changed and then
// draws it as the window does, so no frame is the last one again. Every other frame is drawn
// whole, as after the window lost its picture. draw_ms: the median frame; full_ms: the median
// whole frame; unchanged: frames with nothing to draw (left out of the figures); layered: the
// first calls of the last frame that came from the renderer's kept layer.
void BM_RenderScreen(benchmark::State& state, const RecordedScreen* screen) {
    std::string error;
    auto session = ReplayTo(*screen, error);
    if (!session) {
        state.SkipWithError(error.c_str());
        return;
    }
    grovanta::Driver driver(*session);
    auto& engine = session->GetEngine();
    Frame().Scene().ForgetLastFrame();
    Frame().Render(engine);  // pictures and texts made once, as in the frame the screen first showed
    std::vector<double> drawn, whole;
    double steps = 0;
    unsigned n = 0, unchanged = 0, frame = 0;
    for (auto _ : state) {
        for (const std::string& line : CounterLines(driver, ++n)) driver.Execute(line);
        const bool full = frame++ % 2 == 1;
        auto start = Clock::now();
        session->Step();
        auto stepped = Clock::now();
        if (full) Frame().Scene().ForgetLastFrame();
        const bool changed = Frame().Render(engine, true);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - stepped).count();
        steps += std::chrono::duration<double, std::milli>(stepped - start).count();
        state.SetIterationTime(ms / 1000);
        if (!changed) {
            ++unchanged;
            continue;
        }
        (full ? whole : drawn).push_back(ms);
    }
    state.counters["draw_ms"] = Median(drawn);
    state.counters["full_ms"] = Median(whole);
    state.counters["step_ms"] = steps / static_cast<double>(state.iterations());
    state.counters["unchanged"] = unchanged;
    state.counters["layered"] = static_cast<double>(Frame().Scene().LayeredCalls());
}

void RegisterScreens() {
    std::vector<std::string> languages;
    std::string folder = RecordFolder(languages);
    if (folder.empty()) {
        std::fprintf(stderr, "no screen record: BM_RenderScreen left out\n");
        return;
    }
    for (const std::string& language : languages) {
        auto record = std::make_unique<ScreenRecord>();
        record->language = language;
        if (!ReadTranscript(std::filesystem::path(folder) / language / "transcript.txt", *record)) {
            std::fprintf(stderr, "cannot read the transcript of %s in %s\n", language.c_str(),
                         folder.c_str());
            continue;
        }
        for (size_t i = 0; i < record->lines.size(); ++i) {
            const std::string& command = record->lines[i].command;
            if (command.rfind("screenshot ", 0) != 0) continue;
            std::string name = command.substr(11);
            if (name.size() > 4 && name.ends_with(".png")) name.resize(name.size() - 4);
            Screens().push_back({record.get(), i, language + "/" + name});
        }
        Records().push_back(std::move(record));
    }
    // A record made for this run is not kept.
    if (!std::getenv("GROVANTA_SCREEN_RECORD") || !*std::getenv("GROVANTA_SCREEN_RECORD")) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    for (const RecordedScreen& screen : Screens())
        benchmark::RegisterBenchmark(("BM_RenderScreen/" + screen.name).c_str(), BM_RenderScreen, &screen)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(240);
}

}  // namespace

// The screens are registered from the record, and only when the filter may want them.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::string filter = benchmark::GetBenchmarkFilter();
    if (filter.empty() || filter == "all" || filter == "." || filter[0] == '-' ||
        filter.find("Screen") != std::string::npos)
        RegisterScreens();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
