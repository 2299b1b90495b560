#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/SaveWatch.h"
#include "platform/AdNetworks.h"
#include "platform/DataFolder.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/GameServicesClient.h"
#include "platform/GameTransfer.h"
#include "platform/HttpClient.h"
#include "platform/LeaderboardDatabase.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveFolder.h"
#include "platform/SystemLanguage.h"
#include "scenes/Scenes.h"

namespace grovanta::platform {
class AnswerTap;
}

namespace grovanta {

class GameSession;

// Watches a session frame by frame (a recording): the start, every frame
// before and after it runs, and every driver line that changes the game.
class SessionObserver {
  public:
    virtual ~SessionObserver() = default;
    // Before the game is built from the store, at the first start and every restart.
    virtual void Starting(GameSession& session) { (void)session; }
    // The game is built (a new engine, with a new input).
    virtual void Started(GameSession& session) { (void)session; }
    virtual void BeforeStep(GameSession& session, double dt) { (void)session, (void)dt; }
    virtual void AfterStep(GameSession& session) { (void)session; }
    // A driver line that changes the game, before it runs.
    virtual void DriverLine(GameSession& session, const std::string& line) { (void)session, (void)line; }
};

// One run of the game: the preferences store, the device clock and the
// engine with the game's scenes, "Play_01" loaded. The window, the headless
// driver and the test harness all drive the game through this.
class GameSession : public platform::GameTransfer {
  public:
    struct Config {
        uint64_t seed = 1;
        // Where a virtual device clock starts; nullopt: the system's clock (the window).
        std::optional<platform::DateTime> virtualStart;
        std::string language;
        std::map<std::string, std::string> settings;
        // Tests: answers of their own for some of the scene's services.
        ConnectServices connectServices;
        // Headless a video closes by itself once it has played; in the window the player closes it.
        bool adsCloseByThemselves = true;
        // Where the leaderboards are kept (leaderboards.sqlite3 in the data
        // folder); empty: in memory, for a session without a folder (tests).
        std::string leaderboardsFile;
        // Why there is no leaderboards file this run (it leads out of the
        // data folder); empty: leaderboardsFile says where it is.
        std::string leaderboardsRefused;
        // Web answers from inside the process (the simulator's time server); none: the network.
        platform::HttpClient::LocalServer localServer;
        // A recording (it outlives the session); null: nobody watches.
        SessionObserver* observer = nullptr;
        // Where the web's, the videos' and the game services' answers pass
        // (a recording, or a replay that gives its recorded ones); null: straight in.
        platform::AnswerTap* answers = nullptr;
        // The system's clock is read once at the start of every frame and that
        // reading holds for the whole frame, so a recording can give it back.
        bool clockReadOncePerFrame = false;
    };

    // A session over a store the caller made (tests: a MemoryPreferenceStore).
    GameSession(std::unique_ptr<platform::PreferenceStore> store, Config config);
    ~GameSession() override;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The session of a real run: resolves and locks the data folder, opens the
    // log and the SQLite store there. Null with a message for the player when
    // the folder is taken by another game or the store cannot be opened; the
    // files are then left exactly as they were.
    // `observer` and `answers` as in Config.
    static std::unique_ptr<GameSession> OpenDataFolder(const LaunchOptions& options, std::string& error,
                                                       SessionObserver* observer = nullptr,
                                                       platform::AnswerTap* answers = nullptr);
    // The preferences file inside a data folder.
    static constexpr const char* kStoreFileName = platform::SaveFolder::kStoreFile;
    static constexpr double kFrameTime = 1.0 / 60;
    // Seconds a web request may take before the game gives up on it (default 5).
    static constexpr const char* kHttpTimeoutSetting = "httpTimeout";
    // "write:N" or "commit:N": the process kills itself at that store write (the kill soak's).
    static constexpr const char* kStoreKillSetting = "storeKillAt";

    // Builds the engine from the store and loads "Play_01". Called by the constructor.
    void Start();
    // Ends the running game and starts it again from the store, as a relaunch does.
    void Restart();
    // How many times a game was started in this run (1 after the first), so
    // the window can tell that the engine it plays was replaced.
    uint64_t Starts() const { return starts_; }

    // The whole game out and in (the option window's Export and Import).
    bool Export(const std::string& file, std::string& error) override;
    platform::SaveRefusal Check(const std::string& file, platform::SaveDocument& document,
                                std::string& error) override;
    platform::SaveRefusal Import(const std::string& file, std::string& error) override;
    ImportOutcome TakeImportOutcome() override;
    // Carries out an import asked for during the last frame or command: the
    // game ends, its store is replaced, and it starts again from the new one.
    // Step does it after its frame; the driver after each command.
    void RunPendingImport();

    // One frame of dt seconds; a virtual device clock moves with it.
    void Step(double dt = kFrameTime);
    void Frames(int count);
    // Frames until at least `seconds` of game time have passed.
    void Wait(double seconds);

    platform::Engine& GetEngine() { return *engine_; }
    platform::PreferenceStore& Prefs() { return *store_; }
    platform::DeviceClock& Clock() { return *clock_; }
    // The web requests of this run; it outlives restarts, so an answer still
    // on its way when the game restarts is simply dropped.
    platform::HttpClient& Http() { return *http_; }
    platform::GameServicesClient& GameServices() { return *gameServices_; }
    // Null when the device clock is the system's.
    platform::VirtualDeviceClock* VirtualClock() { return virtualClock_; }
    const Config& GetConfig() const { return config_; }
    // A --set value, or fallback.
    std::string Setting(const std::string& key, const std::string& fallback = "") const;
    const std::string& Language() const { return config_.language; }
    const std::string& DataFolder() const { return dataFolder_; }
    // The driver is about to run `line`, which changes the game: a recording writes it down.
    void NoteDriverLine(const std::string& line) {
        if (config_.observer) config_.observer->DriverLine(*this, line);
    }

  private:
    Config config_;
    // --lang: the device's system language for this run (the first start's language).
    std::optional<platform::ScopedSystemLocale> systemLocale_;
    std::unique_ptr<platform::DataFolderLock> lock_;  // released last
    std::string dataFolder_;
    bool ownsLogFile_ = false;
    std::unique_ptr<platform::PreferenceStore> store_;
    std::unique_ptr<platform::DeviceClock> clock_;
    platform::VirtualDeviceClock* virtualClock_ = nullptr;
    class FrameClock;
    FrameClock* frameClock_ = nullptr;           // the system's clock read once a frame
    std::unique_ptr<platform::AdNetworks> ads_;  // made anew with the settings at every start
    // The leaderboards outlive restarts, as the file does; the client (and
    // with it the signed-in user) is made anew at every start.
    std::unique_ptr<platform::LeaderboardDatabase> boards_;
    bool boardsTried_ = false;
    std::unique_ptr<platform::GameServicesClient> gameServices_;
    std::unique_ptr<platform::HttpClient> http_;
    std::unique_ptr<platform::Engine> engine_;
    uint64_t starts_ = 0;
    std::optional<platform::SaveDocument> pendingImport_;
    std::string pendingImportFile_;
    ImportOutcome importOutcome_;
    SaveWatch saveWatch_{SaveWatch::LoadTuning()};
};

}  // namespace grovanta
