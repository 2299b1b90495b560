#pragma once

#include <string>

namespace grovanta::platform {
class Engine;
class PreferenceStore;
}  // namespace grovanta::platform

namespace grovanta {

// What the player is told about the saved game, and the retries of saves the
// disk refused. While the store refuses, the game runs on what it wrote and
// tries again every retrySeconds whether anything new was written or not; the
// player sees "progress cannot be saved" once as it begins and "saved again"
// once it ends, on the scene's notice, wherever the notice can be seen.
class SaveWatch {
  public:
    struct Tuning {
        double retrySeconds = 5;
        float noticeSeconds = 6;
    };
    // data/scene/store.toml; a missing or broken file is logged and the defaults used.
    static Tuning LoadTuning();

    explicit SaveWatch(Tuning tuning) : tuning_(tuning) {}

    // A store file that held no game was kept aside at this start: said once.
    void KeptAside() { keptAsideOwed_ = true; }
    // The game started again: the notice's hold belonged to the old scene's clock.
    void Restarted() { holdUntil_ = 0; }
    // After every frame of dt seconds.
    void AfterFrame(platform::Engine& engine, platform::PreferenceStore& store, double dt);

  private:
    // Shows a notice if one is owed and the player can see it now.
    void ShowOwed(platform::Engine& engine);

    Tuning tuning_;
    double sinceRetry_ = 0;
    // In an episode of refused saves; its first message owed, then shown.
    bool refused_ = false;
    bool unsavedOwed_ = false;
    bool unsavedShown_ = false;
    bool savedAgainOwed_ = false;
    bool keptAsideOwed_ = false;
    // Game time until which the notice shown is not replaced.
    double holdUntil_ = 0;
};

}  // namespace grovanta
