#pragma once

// The headless game for tests: "Play_01" built on a memory store, a virtual
// device clock at a fixed moment and a seeded random source, driven the way a
// player and the driver drive it.
//
//   Harness game;                                     // scene loaded, no frame run yet
//   game.Frames(2);                                   // two frames of 1/60 s
//   game.Step(0.3);                                   // one frame of 0.3 s (a slow window)
//   game.Set("DataController.gold", "1234");           // "ok", or "error: ..."
//   EXPECT_EQ(game.Call("BigIntegerCtrl_global.ChangeMoney", "1234"), "1.234A");
//   EXPECT_EQ(game.Get("DataController.ItemRedText"), "x3");  // a label's text
//   game.Tap(360, 765);                               // down, a frame, up, a frame
//   game.Restart();                                   // a relaunch on the same store
//
// Answers are the driver's answer lines (docs/driver.md), errors included,
// so a test reads like a driver script.

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "app/Driver.h"
#include "app/GameSession.h"
#include "platform/DateTime.h"
#include "platform/Geometry.h"
#include "platform/MemoryPreferenceStore.h"

namespace grovanta {

class Harness {
  public:
    struct Options {
        uint64_t seed = 1;
        platform::DateTime now{2024, 3, 1, 12, 0, 0};
        // The device's locale (its system language) for this game, e.g. "ko_KR.UTF-8"; empty:
        // the test binary's, which is US English unless a test sets another.
        std::string language;
        // Runs on the empty store before the scene is built: a "previous run".
        std::function<void(platform::PreferenceStore&)> prefill;
        // Answers of the test's own for some of the scene's services, at every (re)start.
        ConnectServices connectServices;
        // Settings of this run, as --set gives them (timeServerUrl, httpTimeout, ...).
        // timeServerUrl is empty unless set here: no time server is asked.
        std::map<std::string, std::string> settings;
        // The daily panel opens by itself a second into a run, over whatever a
        // test presses; most tests play past it as if it had opened already.
        bool dailyPanel = false;
        // The leaderboards' file; empty: in memory.
        std::string leaderboardsFile;
        // A recording of the run (it must outlive the harness); null: none.
        SessionObserver* observer = nullptr;
        platform::AnswerTap* answers = nullptr;
    };

    Harness();
    explicit Harness(Options options);

    void Frames(int count = 1) { session_->Frames(count); }
    // One frame of `seconds`, as the window steps by its measured frame time.
    void Step(double seconds) { session_->Step(seconds); }
    void Wait(double seconds) { session_->Wait(seconds); }
    // Ends the game and starts it again on the same store, as a relaunch does.
    void Restart() { session_->Restart(); }
    // Runs frames until no web request is out any more: each round blocks until
    // the answers are in (bounded), then one frame hands them to the game,
    // which may send the next. False when an answer did not come in time.
    bool SettleRequests();

    // "Class.Operation" (or "Class[i].Operation") with arguments of any printable type.
    template <class... A>
    std::string Call(const std::string& target, const A&... args) {
        return CallWords(target, {Word(args)...});
    }
    std::string CallWords(const std::string& target, const std::vector<std::string>& args);
    std::string Get(const std::string& path) { return Command("get " + Quote(path)); }
    std::string Shown(const std::string& path) { return Command("shown " + Quote(path)); }
    std::string Set(const std::string& path, const std::string& value) {
        return Command("set " + Quote(path) + " " + Quote(value));
    }
    // Pointer and key input in canvas pixels, queued for the next frame.
    void Down(float x, float y);
    void Move(float x, float y);
    void Up(float x, float y);
    void Tap(float x, float y);  // down, a frame, up, a frame
    void Key(const std::string& name);
    // The canvas point of the centre of board tile (x, y), from the driver's `tile` command.
    platform::Vec2 TilePoint(float x, float y);
    // Any driver line; its answer.
    std::string Command(const std::string& line) { return driver_->Execute(line); }

    GameSession& Session() { return *session_; }
    platform::Engine& Engine() { return session_->GetEngine(); }
    platform::MemoryPreferenceStore& Prefs() { return *store_; }
    platform::VirtualDeviceClock& Clock() { return *session_->VirtualClock(); }
    template <class T>
    T* Find() {
        return Engine().FindComponent<T>();
    }

  private:
    static std::string Word(const std::string& s) { return s; }
    static std::string Word(const char* s) { return s; }
    static std::string Word(bool b) { return b ? "true" : "false"; }
    static std::string Word(float f);
    static std::string Word(double d);
    template <class T>
    static std::string Word(T v) requires std::is_integral_v<T> {
        return std::to_string(v);
    }
    static std::string Quote(const std::string& s);

    platform::MemoryPreferenceStore* store_ = nullptr;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<Driver> driver_;
};

}  // namespace grovanta
