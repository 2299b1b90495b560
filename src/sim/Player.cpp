/*
 * Plays the game as a scripted player and writes a CSV row for each game minute. RunPlayer reads
 * the tuning, starts a Play on a session with an in-memory store, then steps through the minutes,
 * mixing looks at the game, plain waiting and spells with the game closed. Play acts by sending
 * text lines to the Driver and reads the game's state from the text answers. Its Start has to
 * succeed before anything else is called, since it creates the session and the driver. The
 * counters in Play run on across relaunches, so the rows hold running totals.
 */
#include "sim/Player.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "app/Driver.h"
#include "app/GameSession.h"
#include "platform/BigInteger.h"
#include "platform/DateTime.h"
#include "platform/MemoryPreferenceStore.h"
#include "sim/Tuning.h"

namespace grovanta::sim {

using platform::BigInteger;

// StrategyFromName searches this list, so a strategy left out here cannot be chosen by name.
const std::vector<Strategy>& AllStrategies() {
    static const std::vector<Strategy> all = {Strategy::Idle, Strategy::MergeFirst, Strategy::UpgradeFirst,
                                              Strategy::VideoWatcher};
    return all;
}

const char* StrategyName(Strategy strategy) {
    switch (strategy) {
        case Strategy::Idle:
            return "idle";
        case Strategy::MergeFirst:
            return "merge-first";
        case Strategy::UpgradeFirst:
            return "upgrade-first";
        case Strategy::VideoWatcher:
            return "video-watcher";
    }
    return "?";
}

// The output is written only on an exact match; on false the caller's value stays as it was.
bool StrategyFromName(const std::string& name, Strategy& strategy) {
    for (Strategy s : AllStrategies())
        if (name == StrategyName(s)) {
            strategy = s;
            return true;
        }
    return false;
}

const char* DiamondSourceName(DiamondSource source) {
    // Indexed by the enum's value, so the order here must follow DiamondSource. The names also
    // become the dia_ columns of the CSV.
    static const char* names[kDiamondSources] = {"levelup", "daily",    "achievement",
                                                 "video",   "minigame", "other"};
    return names[static_cast<int>(source)];
}

uint64_t PlayerSeed(uint64_t studySeed, int index) {
    // splitmix64 of the pair: neighbouring players get unrelated seeds.
    uint64_t z = studySeed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(index) + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // A result of 0 is replaced by 1, so no player gets seed 0.
    return z ? z : 1;
}

// The column order must match Play::Row: twelve fixed cells, then one per diamond source in enum
// order.
std::string CsvHeader() {
    std::string header =
        "minute,strategy,leaves,leaves_per_second,best_tree,trees,diamonds,upgrades_bought,videos_watched,"
        "merges,"
        "planted,launches";
    for (int s = 0; s < kDiamondSources; ++s)
        header += std::string(",dia_") + DiamondSourceName(static_cast<DiamondSource>(s));
    return header;
}

namespace {

struct Tile {
    int x, y, level;
};

// One player's game, driven through the same driver lines a tool sends.
class Play {
  public:
    Play(const PlayerSetup& setup, const Tuning& tuning) : setup_(setup), tuning_(tuning) {}

    // False, with the error filled, when the tuning's start time does not parse; no session exists
    // then.
    bool Start(std::string& error) {
        GameSession::Config config;
        config.seed = setup_.seed;
        config.language = "en";
        auto start = platform::DateTime::Parse(tuning_.start);
        if (!start) {
            error = "the simulator's start time '" + tuning_.start + "' is not yyyy-MM-dd HH:mm:ss";
            return false;
        }
        config.virtualStart = *start;
        start_ = *start;
        // No network: the time server's question is answered from the game's
        // own virtual clock, in the server's form.
        config.localServer = [this](const std::string&) -> std::optional<platform::HttpAnswer> {
            platform::HttpAnswer answer;
            answer.ok = true;
            answer.status = 200;
            // The session pointer is still null while GameSession is being constructed, so a
            // question asked that early gets the start time's text. The lambda holds this Play's
            // address, so the Play must not move while the session lives.
            answer.body = session_ ? session_->Clock().Now().ToText() : tuning_.start;
            return answer;
        };
        // The .invalid domain is reserved and never resolves, so this address cannot lead to a
        // real server.
        config.settings["timeServerUrl"] = "http://simulator.invalid/Load_Time.php";
        session_ = std::make_unique<GameSession>(std::make_unique<platform::MemoryPreferenceStore>(), config);
        driver_ = std::make_unique<Driver>(*session_);
        // A new player skips the tutorial's eleven pages with its close button.
        Do("wait 1");
        Do("call GM.TutoPanel_Off");
        Do("frames 2");
        return true;
    }

    std::string Do(const std::string& line) { return driver_->Execute(line); }
    // An answer that does not begin with a number, such as an error text, reads as 0, and so does
    // one too large for an int. Text after the number is ignored: "12.7" gives 12.
    int Int(const std::string& line) {
        std::string answer = Do(line);
        try {
            return std::stoi(answer);
        } catch (...) {
            return 0;
        }
    }
    // For gold and costs, which are not held to the range of an int. Text that does not parse
    // counts as 0.
    BigInteger Big(const std::string& line) {
        std::optional<BigInteger> value = BigInteger::Parse(Do(line));
        return value ? *value : BigInteger(0);
    }
    // Game seconds since the player's first start, by the device clock.
    double Now() const { return platform::DateTime::SpanSeconds(start_, session_->Clock().Now()); }

    // Runs game time to `until` (seconds from the start), in whole frames.
    void WaitUntil(double until) {
        double left = until - Now();
        // A moment already passed, as after a long look, sends no wait.
        if (left > 1e-9) Do("wait " + std::to_string(left));
    }

    // What the diamonds did in an action, put down to `source` when they rose.
    template <class F>
    void Counted(DiamondSource source, F&& action) {
        // Only the net rise over the whole action counts: 10 before and 35 after adds 25, while an
        // action that spends more than it earns adds nothing.
        int before = Int("get DataController.Dia");
        action();
        int after = Int("get DataController.Dia");
        if (after > before) diamonds_[static_cast<int>(source)] += after - before;
    }

    // The tests are case-sensitive and the first hit wins, so the order matters: a name with both
    // "Achie" and "Level" in it counts as an achievement.
    static DiamondSource SourceOfWindow(const std::string& name) {
        auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
        if (has("Daily")) return DiamondSource::Daily;
        if (has("Achie")) return DiamondSource::Achievement;
        if (has("Lv") || has("Level")) return DiamondSource::LevelUp;
        if (has("Box") || has("Slide") || has("RB_")) return DiamondSource::Minigame;
        return DiamondSource::Other;
    }

    // Closes every window that is open, as their own buttons would (a reward
    // popup pays as its OK does).
    void CloseWindows() {
        // The bound keeps a window that stays open, or keeps coming back, from holding the run
        // here forever.
        for (int i = 0; i < 12; ++i) {
            // The name is read before the close, because it decides which source the diamonds are
            // put down to.
            std::string front = Do("get WindowStack.Front");
            if (front.empty() || front.rfind("error", 0) == 0) return;
            Counted(SourceOfWindow(front), [&] {
                Do("call WindowStack.CloseFront");
                Do("frames 2");
            });
        }
    }

    // The device clock moves while the game is closed; no frame runs.
    void ClockTo(double at) {
        double left = at - Now();
        if (left > 1e-9) Do("clock advance " + std::to_string(left));
    }

    // The player comes back at `at` and opens the game: a relaunch, with what
    // the timers owe for the time away (charges, the offline offer).
    void Relaunch(double at) {
        // The clock moves before the restart, so the game starts up with the time away already
        // passed.
        ClockTo(at);
        Do("restart");
        Do("frames 2");
        ++launches_;
        CloseWindows();
    }

    // Reads the trees from the stored preference, a comma-separated list of x.y.level:
    // "0.1.3,2.3.5" is a level 3 tree at 0,1 and a level 5 tree at 2,3. An entry that does not
    // yield three numbers is dropped.
    std::vector<Tile> Board() {
        std::vector<Tile> tiles;
        std::string list = Do("pref get TileList");
        std::stringstream in(list);
        std::string entry;
        while (std::getline(in, entry, ',')) {
            Tile t{};
            if (std::sscanf(entry.c_str(), "%d.%d.%d", &t.x, &t.y, &t.level) == 3) tiles.push_back(t);
        }
        return tiles;
    }

    // Drags one tree onto another of its level, by pointer, as a player does.
    void Drag(const Tile& from, const Tile& to) {
        // The answer to the tile command is used unchanged as the pointer position in the lines
        // below. A frame follows each pointer step, so press, move and release do not fall into
        // the same frame.
        std::string a = Do("tile " + std::to_string(from.x) + " " + std::to_string(from.y));
        std::string b = Do("tile " + std::to_string(to.x) + " " + std::to_string(to.y));
        Do("down " + a);
        Do("frames 1");
        Do("move " + b);
        Do("frames 1");
        Do("up " + b);
        Do("frames 1");
    }

    // Merges pairs of equal trees, lowest first, until none is left or the tick's budget is spent.
    void MergeAll() {
        for (int round = 0; round < tuning_.mergesPerTick; ++round) {
            // Read again each round, since the last merge changed the board.
            std::vector<Tile> tiles = Board();
            // The map runs through its keys in ascending order, so the first group of two or more
            // is the lowest level: with levels 1, 5, 5, 3, 3 a 3 is dragged onto a 3.
            std::map<int, std::vector<Tile>> byLevel;
            for (const Tile& t : tiles) byLevel[t.level].push_back(t);
            const std::vector<Tile>* pair = nullptr;
            for (const auto& [level, group] : byLevel)
                if (group.size() >= 2) {
                    pair = &group;
                    break;
                }
            if (!pair) return;
            Drag((*pair)[0], (*pair)[1]);
            Do("wait 0.3");
            CloseWindows();
            ++merges_;
        }
    }

    void PlantAll() {
        // Ends at the tick's budget, when no planting charge is left, or when the board is full;
        // both values are asked again before each planting.
        for (int i = 0; i < tuning_.plantsPerTick; ++i) {
            if (Int("get DataController.currentCoolTree") <= 0) return;
            if (Int("get DataController.AllTreeCount") >= Int("get DataController.maxAllTree")) return;
            Do("call TreeCoolMaker.TreeCoolMake");
            Do("wait 0.3");
            ++planted_;
        }
    }

    // Buys upgrades it can afford, cheapest first; at most `limit`.
    void BuyUpgrades(int limit) {
        for (int bought = 0; bought < limit; ++bought) {
            // Gold and prices are read again for each purchase, as the one before may have changed
            // them.
            BigInteger gold = Big("get DataController.gold");
            int best = -1;
            BigInteger bestCost;
            for (int i = 0; i < tuning_.upgradeButtons; ++i) {
                std::string prefix = "get UpgradeButton[" + std::to_string(i) + "].";
                if (Do(prefix + "UpgradeLock") == "true") continue;
                int level = Int(prefix + "level"), max = Int(prefix + "maxlevel");
                // A maxlevel of 0 or less sets no cap.
                if (max > 0 && level >= max) continue;
                BigInteger cost = Big(prefix + "currentCost");
                if (cost > gold) continue;
                // With 100 gold and costs of 80, 120 and 50, index 2 is chosen. At equal cost the
                // lower index stays, because the comparison is strict.
                if (best < 0 || cost < bestCost) best = i, bestCost = cost;
            }
            if (best < 0) return;
            int levelBefore = Int("get UpgradeButton[" + std::to_string(best) + "].level");
            Do("call UpgradeButton[" + std::to_string(best) + "].PurchaseUpgrade");
            Do("frames 1");
            // An unchanged level means the purchase did not go through. Stopping here avoids
            // repeating the same choice up to the limit, and keeps it out of the upgrade count.
            if (Int("get UpgradeButton[" + std::to_string(best) + "].level") == levelBefore) return;
            ++upgrades_;
        }
    }

    // A video for each potion or item the player has none of, then uses them.
    void WatchVideos() {
        struct Offer {
            const char* count;
            int code;
            const char* use;
        };
        // Each row ties an item's counter to the reward code that pays it and the operation that
        // uses it up.
        static const Offer offers[] = {
            {"ItemRed", 2, "call GM.RedItemUse"},
            {"ItemBlue", 1, "call TreeCoolMaker.ItemTreeMax"},
            {"AutoItem", 3, "call ForLoopCtrl.AutoItemOn"},
        };
        for (const Offer& offer : offers) {
            if (Int(std::string("get DataController.") + offer.count) <= 0) {
                Counted(DiamondSource::Video, [&] {
                    Do("call AdManager.RewardVideo_" + std::to_string(offer.code));
                    Do("wait " + std::to_string(tuning_.videoSeconds));
                    // Codes 1 to 3 pay their item when the reward panel is closed, so the close
                    // has to come before the counter is read again below.
                    if (Do("shown AdManager.VideoRewardPanel") == "shown")
                        Do("call AdManager.VideoRewardPanel_Close");
                    Do("frames 2");
                });
                ++videos_;
            }
            // Also reached without a video when the player already had the item. With none in hand
            // the use is left out.
            if (Int(std::string("get DataController.") + offer.count) > 0) {
                Do(offer.use);
                Do("frames 1");
            }
            CloseWindows();
        }
    }

    void ClaimDaily() {
        Counted(DiamondSource::Daily, [&] {
            Do("call DailyRewardCtrl.MainPanelOn");
            Do("frames 2");
            // The video watcher takes the reward through the ad button and waits out the video;
            // the other strategies press the plain reward button. Both then confirm with the same
            // OK.
            if (setup_.strategy == Strategy::VideoWatcher) {
                Do("call DailyRewardCtrl.DailyAdsBtn");
                Do("wait " + std::to_string(tuning_.videoSeconds));
                if (Do("shown AdManager.VideoRewardPanel") == "shown")
                    Do("call AdManager.VideoRewardPanel_Close");
            } else {
                Do("call DailyRewardCtrl.RewardBtn_On");
            }
            Do("frames 3");
            Do("call DailyRewardCtrl.RewardPanelBtn_OK");
            Do("frames 2");
            CloseWindows();
        });
    }

    void ClaimAchievements() {
        Counted(DiamondSource::Achievement, [&] {
            Do("call AchievementCtrl.AchievementPanel_Open");
            Do("frames 1");
            // The button of each row is pressed without asking first whether a reward is due.
            for (int i = 0; i < tuning_.achievementRows; ++i)
                Do("call AchieMyLevelCtrl[" + std::to_string(i) + "].RewardGetBtn");
            Do("frames 1");
            Do("call AchievementCtrl.AchievementPanel_Close");
            Do("frames 1");
        });
        // Outside the counted block, so diamonds from a window closed here go to the source its
        // name gives.
        CloseWindows();
    }

    // One look at the game: what the strategy does when it plays.
    void Tick() {
        CloseWindows();
        // Idle claims at each look. The others claim at their first look, since the due time
        // starts at 0, and then once achievementEverySeconds have passed since the last claim
        // ended.
        if (setup_.strategy == Strategy::Idle || Now() >= nextDaily_) {
            ClaimDaily();
            nextDaily_ = Now() + tuning_.achievementEverySeconds;
        }
        if (setup_.strategy == Strategy::UpgradeFirst) BuyUpgrades(tuning_.upgradesPerTick);
        // Planting comes before merging, so new trees can be paired in the same look. Idle does
        // both as well; it leaves out upgrades, videos and achievements.
        PlantAll();
        MergeAll();
        if (setup_.strategy == Strategy::VideoWatcher) WatchVideos();
        if (setup_.strategy == Strategy::MergeFirst || setup_.strategy == Strategy::VideoWatcher) {
            // Stuck: a full board with nothing to merge; an upgrade is the way on.
            if (Int("get DataController.AllTreeCount") >= Int("get DataController.maxAllTree"))
                BuyUpgrades(1);
        }
        if (setup_.strategy != Strategy::Idle && Now() >= nextAchievements_) {
            ClaimAchievements();
            nextAchievements_ = Now() + tuning_.achievementEverySeconds;
        }
    }

    std::string Row(int minute) {
        // Gold and its rate go into the row as the game's own text, so large values are not cut
        // down to an int.
        std::vector<std::string> cells = {std::to_string(minute),
                                          StrategyName(setup_.strategy),
                                          Do("get DataController.gold"),
                                          Do("call DataController.GetGoldPerSec"),
                                          std::to_string(Int("get DataController.TreeLevelInt")),
                                          std::to_string(Int("get DataController.AllTreeCount")),
                                          std::to_string(Int("get DataController.Dia")),
                                          std::to_string(upgrades_),
                                          std::to_string(videos_),
                                          std::to_string(merges_),
                                          std::to_string(planted_),
                                          std::to_string(launches_)};
        for (int d : diamonds_) cells.push_back(std::to_string(d));
        std::string row;
        for (const std::string& cell : cells) {
            // An empty row stands for the first cell, which works because the minute is never
            // empty text.
            if (!row.empty()) row.push_back(',');
            row.append(cell);
        }
        return row;
    }

  private:
    // References, not copies: the setup and the tuning must outlive this Play.
    const PlayerSetup& setup_;
    const Tuning& tuning_;
    // Declared before the driver, which is built on it, so that the driver is destroyed first.
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<Driver> driver_;
    platform::DateTime start_;
    double nextAchievements_ = 0;
    double nextDaily_ = 0;
    // The launch count begins at 1 for the start itself; Relaunch adds the later ones.
    int upgrades_ = 0, videos_ = 0, merges_ = 0, planted_ = 0, launches_ = 1;
    std::array<int, kDiamondSources> diamonds_{};
};

}  // namespace

bool RunPlayer(const PlayerSetup& setup, const std::string& csvPath,
               const std::function<void(int minutes)>& progress, std::string& error) {
    Tuning tuning;
    // Read before the CSV is opened, because opening empties the file: a tuning that cannot be
    // read leaves an earlier CSV as it was.
    if (!ReadTuning(tuning, error)) return false;
    std::ofstream csv(csvPath, std::ios::binary | std::ios::trunc);
    if (!csv) {
        error = "cannot write " + csvPath;
        return false;
    }
    Play play(setup, tuning);
    if (!play.Start(error)) return false;
    csv << CsvHeader() << "\n" << play.Row(0) << "\n";
    // The player's habits come from its seed: how long it plays at a time,
    // how long it is away with the game closed, how often it looks.
    std::mt19937_64 habits(setup.seed);
    // Evenly spread between half and one and a half times the mean: a mean of 20 gives 10 to 30.
    auto around = [&](double mean) {
        return std::uniform_real_distribution<double>(0.5, 1.5)(habits) * mean;
    };
    // Takes minutes and gives seconds, exponentially spread: a mean of 10 minutes is a rate of
    // 1/600 per second. Short draws are raised to 60 seconds.
    auto spell = [&](double meanMinutes) {
        return std::max(60.0, std::exponential_distribution<double>(1.0 / (meanMinutes * 60))(habits));
    };
    const bool playsInSessions = setup.strategy != Strategy::Idle;
    // Drawn once, so a player keeps one rhythm for the whole run. The draws share one generator:
    // adding or reordering them changes the later habits of the same seed.
    const double lookEvery = playsInSessions ? around(tuning.tickSeconds) : around(tuning.idleLookSeconds);
    // Rounded to the nearest minute: 0.33 hours is 19.8 minutes and becomes 20.
    const int minutes = static_cast<int>(setup.hours * 60 + 0.5);
    double nextLook = 0;
    // Idle gets an end that no run reaches, so its game is never closed.
    double sessionEnd = playsInSessions ? spell(tuning.sessionMinutes) : 1e300;
    double backAt = -1;  // while away: when the player opens the game again
    for (int minute = 1; minute <= minutes; ++minute) {
        const double end = minute * 60.0;
        // Takes the looks due before this minute ends, and none while the player is away.
        while (backAt < 0 && nextLook < end) {
            if (nextLook >= sessionEnd) {
                // The game is closed: nothing runs until the player is back.
                backAt = nextLook + spell(tuning.breakMinutes);
                break;
            }
            play.WaitUntil(nextLook);
            // A look's own frames are game time too: the next look comes after it.
            play.Tick();
            // With a look each 20 seconds, one begun at 100 and finished at 135 puts the next at
            // 135, not at 120.
            nextLook = std::max(nextLook + lookEvery, play.Now());
        }
        if (backAt >= 0) {
            // Tested after the loop, not instead of it, because a short break can begin and end
            // within one minute. Looks resume in the next minute's loop.
            if (backAt <= end) {
                play.Relaunch(backAt);
                sessionEnd = play.Now() + spell(tuning.sessionMinutes);
                nextLook = play.Now();
                backAt = -1;
                play.WaitUntil(end);
            } else {
                // Still away: only the clock moves, but the row is written all the same, so the
                // minutes in the CSV have no gaps.
                play.ClockTo(end);
            }
        } else {
            play.WaitUntil(end);
        }
        csv << play.Row(minute) << "\n";
        if (progress) progress(minute);
    }
    // Flushed before the test, so that a write failing only when the buffer is emptied is still
    // reported.
    csv.flush();
    if (!csv) {
        error = "cannot write " + csvPath;
        return false;
    }
    return true;
}

}  // namespace grovanta::sim
