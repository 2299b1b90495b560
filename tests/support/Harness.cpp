#include "support/Harness.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/Services.h"
#include "platform/Registry.h"

namespace grovanta {

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) {
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    store_ = store.get();
    if (options.prefill) options.prefill(*store);
    GameSession::Config config;
    config.seed = options.seed;
    config.virtualStart = options.now;
    config.language = options.language;
    config.connectServices = [connect = std::move(options.connectServices),
                              dailyPanel = options.dailyPanel](SceneServices& services) {
        if (connect) connect(services);
        if (!dailyPanel) services.miniDiamonds->Setfirstcheck(1);
    };
    config.settings = std::move(options.settings);
    config.leaderboardsFile = options.leaderboardsFile;
    config.observer = options.observer;
    config.answers = options.answers;
    // A test talks to a time server only when it starts one: a server some
    // program runs on the default address must not answer in the middle of a
    // test at a moment no test chose.
    config.settings.emplace("timeServerUrl", "");
    session_ = std::make_unique<GameSession>(std::move(store), std::move(config));
    driver_ = std::make_unique<Driver>(*session_);
}

std::string Harness::CallWords(const std::string& target, const std::vector<std::string>& args) {
    platform::Value result;
    std::string error;
    if (!platform::Registry::Call(Engine(), target, args, result, error)) return "error: " + error;
    return Driver::Answer(result);
}

bool Harness::SettleRequests() {
    // A chain of requests is short (the time, then the start of the day); the
    // bound only keeps a broken chain from running forever.
    for (int round = 0; round < 20; ++round) {
        if (Command("http wait") != "ok") return false;
        Frames(1);
        if (Session().Http().InFlight() == 0 && Session().Http().WaitIdle(0)) {
            Frames(1);
            if (Session().Http().InFlight() == 0) return true;
        }
    }
    return false;
}

void Harness::Down(float x, float y) { Engine().GetInput().QueuePointerDown({x, y}); }
void Harness::Move(float x, float y) { Engine().GetInput().QueuePointerMove({x, y}); }
void Harness::Up(float x, float y) { Engine().GetInput().QueuePointerUp({x, y}); }
void Harness::Key(const std::string& name) { Engine().GetInput().QueueKey(name); }

void Harness::Tap(float x, float y) {
    Down(x, y);
    Frames(1);
    Up(x, y);
    Frames(1);
}

platform::Vec2 Harness::TilePoint(float x, float y) {
    const std::string answer = Command("tile " + Word(x) + " " + Word(y));
    platform::Vec2 p;
    if (std::sscanf(answer.c_str(), "%f %f", &p.x, &p.y) != 2)
        ADD_FAILURE() << "tile " << x << " " << y << ": " << answer;
    return p;
}

std::string Harness::Word(float f) { return platform::FormatFloat(f); }
std::string Harness::Word(double d) { return platform::FormatDouble(d); }

std::string Harness::Quote(const std::string& s) {
    return !s.empty() && s.find_first_of(" \t") == std::string::npos ? s : "\"" + s + "\"";
}

}  // namespace grovanta
