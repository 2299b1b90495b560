#include "app/GameSession.h"

#include <cmath>
#include <filesystem>
#include <random>

#include "app/SaveTransfer.h"
#include "app/SettingsFile.h"
#include "platform/GameServicesClient.h"
#include "platform/LeaderboardDatabase.h"
#include "platform/Log.h"
#include "platform/SaveFolder.h"
#include "platform/Settings.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/Value.h"
#include "scenes/Scenes.h"

namespace grovanta {

using namespace platform;

// The system's clock, read once when a frame starts: every reading in the
// frame is that one, so a recording's one reading a frame is all there was.
class GameSession::FrameClock : public DeviceClock {
  public:
    FrameClock() : reading_(system_.Now()) {}
    DateTime Now() override { return reading_; }
    void Read() { reading_ = system_.Now(); }

  private:
    SystemDeviceClock system_;
    DateTime reading_;
};

GameSession::GameSession(std::unique_ptr<PreferenceStore> store, Config config)
    : config_(std::move(config)), store_(std::move(store)) {
    if (!config_.language.empty()) systemLocale_.emplace(config_.language);
    if (config_.virtualStart) {
        auto clock = std::make_unique<VirtualDeviceClock>(*config_.virtualStart);
        virtualClock_ = clock.get();
        clock_ = std::move(clock);
    } else if (config_.clockReadOncePerFrame) {
        auto clock = std::make_unique<FrameClock>();
        frameClock_ = clock.get();
        clock_ = std::move(clock);
    } else {
        clock_ = std::make_unique<SystemDeviceClock>();
    }
    Start();
}

GameSession::~GameSession() {
    // The scene goes before the store, the clock and the web client it uses.
    engine_.reset();
    http_.reset();
    store_.reset();
    if (ownsLogFile_) Log::CloseFile();
}

std::unique_ptr<GameSession> GameSession::OpenDataFolder(const LaunchOptions& options, std::string& error,
                                                         SessionObserver* observer, AnswerTap* answers) {
    auto folder = PrepareDataFolder(options.dataDir, error);
    if (!folder) return nullptr;
    // The lock comes first: a second game must not touch the first one's files, not even its log.
    auto lock = DataFolderLock::Acquire(*folder, error);
    if (!lock) return nullptr;
    std::string logError;
    bool logOpen = Log::OpenFile((std::filesystem::path(*folder) / Log::kFileName).string(), logError);
    if (!logOpen) LogLine(logError);
    // An import a kill cut short is finished (or cleared) before the store opens.
    std::string importNote;
    SaveFolder::FinishInterrupted(*folder, importNote);
    if (!importNote.empty()) LogLine("import: " + importNote);
    auto store = SqlitePreferenceStore::Open((std::filesystem::path(*folder) / kStoreFileName).string(),
                                             error, SqlitePreferenceStore::Sync::Actions,
                                             SqlitePreferenceStore::Journal::Kept);
    if (!store) {
        if (logOpen) {
            // Into the log file too, for whoever looks there later; main prints it on stderr.
            bool quiet = Log::SetQuiet(true);
            LogLine(error);
            Log::SetQuiet(quiet);
            Log::CloseFile();
        }
        return nullptr;
    }

    Config config;
    config.language = options.language;
    // settings.toml first, every --set on top. A broken file is said in the
    // log and the game goes on with the settings' defaults: nothing in it is
    // needed to play, and half a file is worse than none.
    if (std::string path = SettingsFilePath(); !path.empty()) {
        std::string settingsError;
        if (!ReadSettingsFile(path, config.settings, settingsError))
            LogLine(settingsError + "; using the default settings");
    }
    for (const auto& [key, value] : options.settings) config.settings[key] = value;
    if (auto it = config.settings.find(kStoreKillSetting);
        it != config.settings.end() && !it->second.empty()) {
        SqlitePreferenceStore::KillPoint point;
        int64_t count = 0;
        if (SqlitePreferenceStore::ParseKillPoint(it->second, point, count)) {
            store->KillAt(point, count);
            LogLine("setting " + std::string(kStoreKillSetting) + " = " + it->second +
                    ": this run kills itself at that store write");
        } else {
            LogLine("setting " + std::string(kStoreKillSetting) + " = " + it->second +
                    " is not write:N or commit:N with N from 1; no kill point");
        }
    }
    if (options.seed) {
        config.seed = *options.seed;
    } else if (options.mode == LaunchOptions::Mode::Window) {
        config.seed = std::random_device{}();
    }
    config.adsCloseByThemselves = options.mode != LaunchOptions::Mode::Window;
    config.observer = observer;
    config.answers = answers;
    config.clockReadOncePerFrame = observer != nullptr;
    // A link in the data folder must not take the leaderboards' writes elsewhere.
    if (auto boards = PathInFolder(*folder, LeaderboardDatabase::kFileName, config.leaderboardsRefused))
        config.leaderboardsFile = *boards;
    // Headless runs and screenshots move the device clock with the frames; the window uses the real one.
    if (options.mode != LaunchOptions::Mode::Window) {
        config.virtualStart = options.now ? *options.now : SystemDeviceClock().Now();
    }
    const bool keptAside = !store->KeptAside().empty();
    auto session = std::make_unique<GameSession>(std::move(store), std::move(config));
    if (keptAside) session->saveWatch_.KeptAside();
    session->lock_ = std::move(lock);
    session->dataFolder_ = *folder;
    session->ownsLogFile_ = logOpen;
    return session;
}

void GameSession::Start() {
    if (config_.observer) config_.observer->Starting(*this);
    // Game code reads the settings of this run, and no other run's.
    Settings::Replace(config_.settings);
    HttpClient::Limits limits;
    double timeout = 0;
    if (std::string text = Setting(kHttpTimeoutSetting); !text.empty()) {
        if (ParseDouble(text, timeout) && std::isfinite(timeout) && timeout > 0 && timeout <= 600)
            limits.timeoutSeconds = timeout;
        else
            LogLine("setting " + std::string(kHttpTimeoutSetting) + " = " + text +
                    " is not a number of seconds above 0 and up to 600; using " +
                    FormatDouble(limits.timeoutSeconds));
    }
    if (http_)
        http_->SetLimits(limits);
    else
        http_ = std::make_unique<HttpClient>(limits);
    if (config_.localServer) http_->SetLocalServer(config_.localServer);
    http_->SetAnswerTap(config_.answers);
    EngineServices services;
    services.http = http_.get();
    services.prefs = store_.get();
    services.deviceClock = clock_.get();
    services.seed = config_.seed;
    AdNetworks::Config ads = AdNetworks::FromSettings();
    ads.closeByItself = config_.adsCloseByThemselves;
    ads_ = std::make_unique<AdNetworks>(ads);
    ads_->SetAnswerTap(config_.answers);
    services.ads = ads_.get();
    if (!boardsTried_) {
        // A damaged or locked file costs the leaderboards, never the game: it
        // is said once and left exactly as it was.
        boardsTried_ = true;
        std::string path = config_.leaderboardsFile;
        if (path.empty()) path = ":memory:";
        std::string boardsError = config_.leaderboardsRefused;
        if (boardsError.empty()) boards_ = LeaderboardDatabase::Open(path, boardsError);
        if (!boards_) LogLine("game services: no leaderboards in this run (" + boardsError + ")");
    }
    gameServices_ =
        std::make_unique<GameServicesClient>(GameServicesClient::FromSettings(), boards_.get(), clock_.get());
    gameServices_->SetAnswerTap(config_.answers);
    services.gameServices = gameServices_.get();
    services.transfer = this;
    ++starts_;
    engine_ = std::make_unique<Engine>(services);
    RegisterScenes(*engine_, config_.connectServices);
    engine_->LoadSceneNow("Play_01");
    if (config_.observer) config_.observer->Started(*this);
}

void GameSession::Restart() {
    // Only one engine exists at a time: the old scene is torn down, with its
    // carried-over objects, before the new one is built.
    engine_.reset();
    saveWatch_.Restarted();
    Start();
}

void GameSession::Step(double dt) {
    if (frameClock_) frameClock_->Read();
    if (config_.observer) config_.observer->BeforeStep(*this, dt);
    engine_->Step(dt);
    saveWatch_.AfterFrame(*engine_, *store_, dt);
    if (virtualClock_) virtualClock_->Advance(dt);
    RunPendingImport();
    if (config_.observer) config_.observer->AfterStep(*this);
}

bool GameSession::Export(const std::string& file, std::string& error) {
    SaveDocument document;
    return SaveFolder::DocumentOf(*store_, boards_.get(), GameVersion(), clock_->Now(), document, error) &&
           SaveFolder::WriteFileAtomically(file, WriteSaveDocument(document), error);
}

SaveRefusal GameSession::Check(const std::string& file, SaveDocument& document, std::string& error) {
    return ReadSaveFile(file, document, error);
}

SaveRefusal GameSession::Import(const std::string& file, std::string& error) {
    SaveDocument document;
    const SaveRefusal refusal = ReadSaveFile(file, document, error);
    if (refusal != SaveRefusal::None) return refusal;
    pendingImport_ = std::move(document);
    pendingImportFile_ = file;
    return refusal;
}

GameTransfer::ImportOutcome GameSession::TakeImportOutcome() { return std::exchange(importOutcome_, {}); }

void GameSession::RunPendingImport() {
    if (!pendingImport_) return;
    SaveDocument document = std::move(*pendingImport_);
    pendingImport_.reset();
    ImportOutcome outcome;
    outcome.happened = true;
    outcome.file = pendingImportFile_;
    // The game ends first: what its teardown writes goes into the old store.
    engine_.reset();
    if (dataFolder_.empty()) {
        // A run without a folder (tests): the store and the boards take the
        // new game in one transaction each.
        {
            PreferenceStore::Transaction all(*store_);
            store_->DeleteAll();
            for (const auto& [key, value] : document.prefs) {
                if (const int32_t* i = std::get_if<int32_t>(&value))
                    store_->SetInt(key, *i);
                else if (const float* f = std::get_if<float>(&value))
                    store_->SetFloat(key, *f);
                else
                    store_->SetString(key, std::get<std::string>(value));
            }
        }
        outcome.done = !boards_ || boards_->ReplaceAll(document.scores, outcome.error);
    } else {
        // The files are closed before they are replaced, and opened again after.
        gameServices_.reset();
        boards_.reset();
        boardsTried_ = false;
        store_.reset();
        outcome.done =
            SaveFolder::Replace(dataFolder_, document, clock_->Now(), outcome.backup, outcome.error);
        std::string error;
        store_ = SqlitePreferenceStore::Open((std::filesystem::path(dataFolder_) / kStoreFileName).string(),
                                             error, SqlitePreferenceStore::Sync::Actions,
                                             SqlitePreferenceStore::Journal::Kept);
        if (!store_) throw std::runtime_error(error);
    }
    LogLine(outcome.done
                ? "import: the game of '" + outcome.file + "' replaced this one" +
                      (outcome.backup.empty() ? "" : "; the one before is kept in '" + outcome.backup + "'")
                : "import: '" + outcome.file + "' was not imported: " + outcome.error);
    importOutcome_ = outcome;
    saveWatch_.Restarted();
    Start();
}

void GameSession::Frames(int count) {
    for (int i = 0; i < count; ++i) Step();
}

void GameSession::Wait(double seconds) {
    // Frames are whole; a tiny slack keeps 0.5 s from taking 31 frames through rounding.
    const double end = engine_->Time() + seconds - 1e-9;
    while (engine_->Time() < end) Step();
}

std::string GameSession::Setting(const std::string& key, const std::string& fallback) const {
    auto it = config_.settings.find(key);
    return it == config_.settings.end() ? fallback : it->second;
}

}  // namespace grovanta
