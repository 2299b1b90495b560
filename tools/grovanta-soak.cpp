// grovanta-soak: the kill soak of the whole game. It starts the real game
// headless on one data folder, plays it at random through the driver (both
// scenes, every panel: planting, merging, buying, potions, fever, rewards and
// videos, the daily reward against a time server of its own, the sliding
// board, the box stacker, scene changes), kills it with SIGKILL at random
// moments and at chosen store writes, starts it again on the same folder and
// checks what it finds:
//
//  - nothing acknowledged is lost: after a kill between two driver lines,
//    every stored value the game answered before the kill is in the file and
//    in the game that starts on it; after a kill in the middle of an action,
//    every value the action cannot touch is;
//  - no action is half done and nothing is paid twice: an upgrade, a special
//    tree, an exchange of diamonds or a tree's level-up killed in the middle
//    is found whole (paid and delivered) or not at all, and box-stacker
//    winnings reach the diamonds once;
//  - the state is one a player can have: the board's tile list reads, holds
//    as many trees as its count says, one a tile, with no tree lost; the
//    sliding board likewise; no count below zero; an upgrade's level always
//    goes with the same price and value.
//
//   grovanta-soak --kills 1000 --seed 1
//
// Every life of the game (one start to one kill) draws its actions and its
// kill from the seed, so the same command plays the same lives again (only a
// kill while a line runs lands wherever the game is at that moment); a
// failure prints the command that replays the run up to it, and keeps the
// failing life's driver transcript and its data folder as the life began.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// A child process on pipes.

struct Child {
    pid_t pid = -1;
    int in = -1, out = -1;
    std::string buffer;
    int status = -1;  // the exit status once reaped; 128 + signal for a killed one

    bool Start(const std::vector<std::string>& args, const std::string& errorFile) {
        int inPipe[2], outPipe[2];
        if (pipe(inPipe) != 0 || pipe(outPipe) != 0) return false;
        pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            // Nothing the soak started outlives it.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(inPipe[0], 0);
            dup2(outPipe[1], 1);
            int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (err >= 0) dup2(err, 2);
            for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], err})
                if (fd > 2) close(fd);
            std::vector<char*> argv;
            std::vector<std::string> copies(args);
            for (std::string& a : copies) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(inPipe[0]);
        close(outPipe[1]);
        in = inPipe[1];
        out = outPipe[0];
        // A game that died must not take the tool with it through SIGPIPE.
        signal(SIGPIPE, SIG_IGN);
        return true;
    }

    bool Send(const std::string& text) {
        for (size_t done = 0; done < text.size();) {
            ssize_t n = write(in, text.data() + done, text.size() - done);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    // One line, or nullopt at the end of the output or after timeoutMs.
    std::optional<std::string> ReadLine(int timeoutMs, bool* timedOut = nullptr) {
        if (timedOut) *timedOut = false;
        while (true) {
            if (auto nl = buffer.find('\n'); nl != std::string::npos) {
                std::string line = buffer.substr(0, nl);
                buffer.erase(0, nl + 1);
                return line;
            }
            pollfd p = {out, POLLIN, 0};
            int ready = poll(&p, 1, timeoutMs);
            if (ready <= 0) {
                if (timedOut) *timedOut = true;
                return std::nullopt;
            }
            char chunk[65536];
            ssize_t n = read(out, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer.append(chunk, static_cast<size_t>(n));
        }
    }

    // Waits for output for at most ms; true if some came (or the pipe closed).
    bool WaitReadable(int ms) {
        pollfd p = {out, POLLIN, 0};
        return poll(&p, 1, ms) > 0;
    }

    void Kill(int signal = SIGKILL) {
        if (pid > 0 && status < 0) kill(pid, signal);
        Reap();
    }

    void Reap() {
        if (pid <= 0 || status >= 0) return;
        int raw = 0;
        while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
        }
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }

    void Close() {
        for (int* fd : {&in, &out})
            if (*fd >= 0) close(*fd), *fd = -1;
        buffer.clear();
    }

    ~Child() {
        Kill();
        Close();
    }
};

// ---------------------------------------------------------------------------
// Stored state: key -> value text, as `pref get` answers it.

using State = std::map<std::string, std::string>;

// The keys the preferences file holds now; read-only, so a killed game's
// journal is left for the next start to recover, as it would be.
std::set<std::string> KeysInFile(const std::string& path) {
    std::set<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                if (const unsigned char* k = sqlite3_column_text(statement, 0))
                    keys.insert(reinterpret_cast<const char*>(k));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return keys;
}

// Every row of the file as the game's `pref get` would answer it.
State ReadFile(const std::string& path, std::string& error) {
    State state;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return state;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const char* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            if (!key) continue;
            std::string text;
            if (sqlite3_column_type(statement, 2) == SQLITE_FLOAT) {
                // The store keeps 32-bit floats; the driver answers their shortest text.
                char buf[64];
                const float f = static_cast<float>(sqlite3_column_double(statement, 2));
                for (int digits = 1; digits <= 9; ++digits) {
                    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
                    if (std::strtof(buf, nullptr) == f) break;
                }
                // The driver writes no exponent: 110, not 1.1e+02.
                if (std::strchr(buf, 'e'))
                    for (int decimals = 0; decimals <= 12; ++decimals) {
                        std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(f));
                        if (std::strtof(buf, nullptr) == f) break;
                    }
                text = buf;
            } else if (const unsigned char* v = sqlite3_column_text(statement, 2)) {
                text = reinterpret_cast<const char*>(v);
            }
            state[key] = text;
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return state;
}

bool Matches(const std::string& key, const std::string& pattern) {
    if (!pattern.empty() && pattern.back() == '*')
        return key.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    if (!pattern.empty() && pattern.front() == '*')
        return key.size() >= pattern.size() - 1 &&
               key.compare(key.size() - (pattern.size() - 1), pattern.size() - 1, pattern, 1) == 0;
    return key == pattern;
}

// A pattern with one '*' anywhere in it.
bool MatchesGlob(const std::string& key, const std::string& pattern) {
    const size_t star = pattern.find('*');
    if (star == std::string::npos) return key == pattern;
    const std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    return key.size() >= head.size() + tail.size() && key.compare(0, head.size(), head) == 0 &&
           key.compare(key.size() - tail.size(), tail.size(), tail) == 0;
}

bool MatchesAny(const std::string& key, const std::vector<std::string>& patterns) {
    for (const std::string& p : patterns)
        if (p == "ALL" || Matches(key, p)) return true;
    return false;
}

std::string Get(const State& s, const std::string& key) {
    auto it = s.find(key);
    return it == s.end() ? "<none>" : it->second;
}

bool ReadInt(const std::string& text, long long& value) {
    if (text.empty() || text.size() > 18) return false;
    size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size() || text.find_first_not_of("0123456789", start) != std::string::npos)
        return false;
    value = std::stoll(text);
    return true;
}

long long IntOr(const State& s, const std::string& key, long long fallback) {
    long long v = 0;
    return ReadInt(Get(s, key), v) ? v : fallback;
}

bool IsDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Non-negative decimal texts compared as numbers.
int CompareBig(std::string a, std::string b) {
    auto trim = [](std::string& t) {
        size_t k = t.find_first_not_of('0');
        t = k == std::string::npos ? "0" : t.substr(k);
    };
    trim(a), trim(b);
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a < b ? -1 : a > b ? 1 : 0;
}

std::string SubtractBig(const std::string& a, const std::string& b) {
    // a - b for a >= b.
    std::string result;
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int da = a[a.size() - 1 - i] - '0' - borrow;
        int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        borrow = da < db ? 1 : 0;
        result.push_back(static_cast<char>('0' + da + 10 * borrow - db));
    }
    while (result.size() > 1 && result.back() == '0') result.pop_back();
    return std::string(result.rbegin(), result.rend());
}

// ---------------------------------------------------------------------------
// The boards.

struct Tree {
    int x, y, number;
};

struct Board {
    std::vector<Tree> trees;
    std::string problem;  // empty when the list reads
};

Board ReadTileList(const std::string& text, int size, bool sliding) {
    Board board;
    if (text == "<none>" || text.empty()) return board;
    std::set<std::pair<int, int>> taken;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        int x = 0, y = 0, n = 0;
        char d1 = 0, d2 = 0;
        std::stringstream p(part);
        if (!(p >> x >> d1 >> y >> d2 >> n) || d1 != '.' || d2 != '.' || !p.eof()) {
            board.problem = "entry '" + part + "' does not read";
            return board;
        }
        if (x < 0 || y < 0 || x >= size || y >= size) {
            board.problem = "entry '" + part + "' lies off the board";
            return board;
        }
        if (!taken.insert({x, y}).second) {
            board.problem = "two trees on tile " + std::to_string(x) + "," + std::to_string(y);
            return board;
        }
        if (sliding ? (n < 2 || (n & (n - 1)) != 0) : (n < 1 || (n > 60 && n < 100))) {
            board.problem = "entry '" + part + "' has no such value";
            return board;
        }
        board.trees.push_back({x, y, n});
    }
    return board;
}

// The board's trees as level-1 trees merged: a merge keeps it, a planting
// adds to it, nothing takes from it.
unsigned __int128 Mass(const Board& board) {
    unsigned __int128 mass = 0;
    for (const Tree& t : board.trees)
        if (t.number < 100) mass += static_cast<unsigned __int128>(1) << (t.number - 1);
    return mass;
}

int Specials(const Board& board) {
    int n = 0;
    for (const Tree& t : board.trees) n += t.number >= 100;
    return n;
}

std::string MassText(unsigned __int128 m) {
    if (m == 0) return "0";
    std::string s;
    while (m > 0) s.push_back(static_cast<char>('0' + static_cast<int>(m % 10))), m /= 10;
    return std::string(s.rbegin(), s.rend());
}

// ---------------------------------------------------------------------------
// The soak.

struct Options {
    int kills = 100;
    uint64_t seed = 1;
    int maxActions = 40;
    std::string game, timeserver, dir, self;
    bool keep = false;
    bool quiet = false;
};

const char* kUpgrades[] = {"Upgrade_maxAllTree",  "Upgrade_maxCoolTree",       "Upgrade_coolDownTime",
                           "Upgrade_maxAutoItem", "Upgrade_AutoItemMakeTimer", "Upgrade_AutoTimer",
                           "Upgrade_FeverTimer",  "Upgrade_AutoCoroutineTime"};
const char* kUpgradeValues[] = {"maxAllTree",        "maxCoolTree", "cool_DownTime", "MaxAutoItem",
                                "AutoItemMakeTimer", "AutoTimer",   "RedTimer",      "AutoMergeSpeed"};

// Counts that are never below zero.
const std::vector<std::string> kCounts = {
    "DiaCount_",       "TicketCount_",  "ItemBlue",         "ItemRed",       "AutoItem",
    "currentCoolTree", "BoxGameKey",    "KEY_COUNT*",       "MiniDiaCount_", "SpecialTreeCount",
    "TreeLvDia_",      "ObjChildCount", "RB_ObjChildCount", "RB_RemoveItem", "RB_UpgradeItem",
    "*_level",         "TreeLevelInt",  "maxAllTree",       "maxCoolTree",   "MaxAutoItem"};
// Big numbers: decimal text, never negative.
const std::vector<std::string> kBigs = {"Gold", "GoldPerClick", "*_cost", "*_goldByUpgrade", "*_goldPerSec"};

// What a kill in the middle of one action may have changed: the keys it
// writes. "ALL" for an action that runs frames: everything that time does
// may have happened too.
struct InFlight {
    std::string action;
    std::vector<std::string> lines;  // what was sent
    std::vector<std::string> footprint;
    bool runsFrames = false;
    int upgrade = -1;       // an upgrade purchase: which row
    int special = -1;       // a special tree's purchase: which row
    bool exchange = false;  // diamonds for potions
    bool treeLevelUp = false;
    // The action may spend diamonds, or leaves.
    bool paysDiamonds = false;
    bool paysGold = false;
};

struct Failure {
    int life;
    std::string what;
};

class Soak {
  public:
    explicit Soak(Options options) : o_(std::move(options)), rng_(o_.seed) {}

    int Run();

  private:
    // One driver line: its answer, or nullopt when the game is gone.
    std::optional<std::string> Ask(const std::string& line);
    std::string Must(const std::string& line);  // throws Gone
    struct Gone {};

    bool StartTimeServer();
    bool StartGame(const std::string& killPoint);
    State Snapshot(bool askFile = true);
    void CheckState(const State& s, const std::string& where, bool recounted = false);
    void CheckAfterKill(const State& before, const State& after, const std::optional<InFlight>& flight,
                        const std::string& where);
    void Learn(const State& s, const std::string& where);
    void CheckStart(const State& file, const State& start);
    void CountEffects(const State& before, const State& after);
    std::map<std::string, long long> effects_;
    void CheckSpending(const State& before, const State& after, const InFlight& flight,
                       const std::string& where);
    void Fail(const std::string& what);
    void Note(const std::string& action) { ++actions_[action]; }

    void PlayLife();
    void PlayOne();
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(lifeRng_) < p; }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(lifeRng_); }
    std::string Scene();

    // Actions: each sends its lines through Act().
    void Begin(const std::string& name, std::vector<std::string> footprint, bool runsFrames);
    std::string Act(const std::string& line);
    void MainAction();
    void SlideAction();
    void BoxAction();
    void HandFrom(const std::string& from, const std::string& to);

    Options o_;
    std::mt19937_64 rng_;
    std::mt19937_64 lifeRng_;
    Child game_, server_;
    std::string port_;
    std::string dataDir_, workDir_, errorFile_;
    int life_ = 0;
    std::vector<std::string> transcript_;
    std::map<std::string, long long> actions_;
    std::map<std::string, long long> killKinds_;
    std::vector<Failure> failures_;
    long long restarts_ = 0, errors_ = 0, clampedAtStart_ = 0;
    std::map<std::string, long long> errorTexts_;
    // The device clock of the next start, in seconds from the first.
    double deviceSeconds_ = 0;
    // The game time this life has run, as far as the lines say.
    double played_ = 0;
    // What the game answered last, after the last action that was answered.
    State acked_;
    bool haveAcked_ = false;
    // The file as the last kill left it.
    State lastFile_;
    std::optional<InFlight> flight_;
    // Learned while playing: each (key, level) seen with one value.
    std::map<std::pair<std::string, std::string>, std::string> learned_;
    std::string scene_ = "Play_01";
    bool slideOpen_ = false;
    // The kill of this life.
    enum class Kill { BetweenLines, Timed, StoreWrite, StoreCommit };
    Kill kill_ = Kill::BetweenLines;
    int killAfterActions_ = 0;
    int timedLine_ = -1;  // timed kill: after sending this many lines of the action
    int actionIndex_ = 0;
    int linesInAction_ = 0;
    bool timedArmed_ = false;
    // The game cannot start any more: the soak ends.
    bool stopped_ = false;
};

// The game time a driver line runs.
double GameSeconds(const std::string& line) {
    if (line.rfind("wait ", 0) == 0) return std::atof(line.c_str() + 5);
    if (line.rfind("frames ", 0) == 0) return std::atof(line.c_str() + 7) / 60;
    if (line.rfind("tap ", 0) == 0) return 2.0 / 60;
    return 0;
}

std::optional<std::string> Soak::Ask(const std::string& line) {
    transcript_.push_back(line);
    if (!game_.Send(line + "\n")) return std::nullopt;
    bool timedOut = false;
    // A whole wait of 60 s of game time runs in far less than this.
    auto answer = game_.ReadLine(60000, &timedOut);
    if (!answer && timedOut) {
        Fail("no answer to '" + line + "' within 60 s: the game hangs");
        game_.Kill();
        return std::nullopt;
    }
    if (answer) transcript_.push_back("# -> " + *answer);
    return answer;
}

std::string Soak::Must(const std::string& line) {
    auto answer = Ask(line);
    if (!answer) throw Gone{};
    return *answer;
}

std::string Soak::Act(const std::string& line) {
    ++linesInAction_;
    if (timedArmed_ && linesInAction_ == timedLine_) {
        // The kill comes while the game runs this line, or just before or after it.
        transcript_.push_back(line);
        transcript_.push_back("# (SIGKILL while this line runs)");
        flight_->lines.push_back(line);
        game_.Send(line + "\n");
        game_.WaitReadable(std::uniform_int_distribution<int>(0, 12)(lifeRng_));
        game_.Kill();
        throw Gone{};
    }
    flight_->lines.push_back(line);
    played_ += GameSeconds(line);
    std::string answer = Must(line);
    if (answer.rfind("error:", 0) == 0) {
        ++errors_;
        ++errorTexts_[answer.substr(0, 120)];
    }
    return answer;
}

void Soak::Fail(const std::string& what) {
    failures_.push_back({life_, what});
    if (failures_.size() <= 40) std::fprintf(stderr, "\nFAILURE in life %d: %s\n", life_, what.c_str());
}

bool Soak::StartTimeServer() {
    if (!server_.Start({o_.timeserver, "--port", "0", "--bind", "127.0.0.1"}, workDir_ + "/timeserver.err"))
        return false;
    auto first = server_.ReadLine(10000);
    if (!first || first->rfind("listening on ", 0) != 0) return false;
    port_ = first->substr(first->rfind(':') + 1);
    return true;
}

std::string DeviceTime(double seconds) {
    // Every life's device clock counts on from 2024-03-01 12:00:00 UTC.
    std::time_t t = 1709294400 + static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

bool Soak::StartGame(const std::string& killPoint) {
    game_.Kill();
    game_.Close();
    game_.status = -1;
    const char* languages[] = {"en", "ko", "ja", "es", "ru", "ar"};
    std::vector<std::string> args = {
        o_.game,      "--headless",
        "--data-dir", dataDir_,
        "--seed",     std::to_string(lifeRng_() % 1000000 + 1),
        "--now",      DeviceTime(deviceSeconds_),
        "--lang",     languages[Pick(6)],
        "--set",      "timeServerUrl=http://127.0.0.1:" + port_ + "/Load_Time.php",
        "--set",      "httpTimeout=3"};
    if (!killPoint.empty()) args.insert(args.end(), {"--set", "storeKillAt=" + killPoint});
    std::string command;
    for (const std::string& a : args)
        command += (a.find(' ') != std::string::npos ? "\"" + a + "\"" : a) + " ";
    transcript_.push_back("# " + command);
    return game_.Start(args, errorFile_);
}

State Soak::Snapshot(bool askFile) {
    // The file is not opened while the game opens it: a reader that comes
    // first recovers the killed game's journal, and the game's own open finds
    // the file busy.
    std::set<std::string> keys = askFile ? KeysInFile(dataDir_ + "/prefs.sqlite3") : std::set<std::string>{};
    for (const auto& [k, v] : lastFile_) keys.insert(k);
    for (const auto& [k, v] : acked_) keys.insert(k);
    std::string batch;
    // A key with a space is one word in double quotes.
    for (const std::string& k : keys)
        batch += "pref get " + (k.find(' ') != std::string::npos ? "\"" + k + "\"" : k) + "\n";
    if (!game_.Send(batch)) throw Gone{};
    State s;
    for (const std::string& k : keys) {
        bool timedOut = false;
        auto answer = game_.ReadLine(60000, &timedOut);
        if (!answer) {
            if (timedOut) Fail("no answer to pref get within 60 s: the game hangs");
            throw Gone{};
        }
        if (*answer != "<none>") s[k] = *answer;
    }
    return s;
}

void Soak::Learn(const State& s, const std::string& where) {
    // A row's level always comes with the same price, the same income and
    // the same goal, and an upgrade's level with the same value: a half
    // purchase or a half claim breaks that. A tree row keeps no level: its
    // price always comes with the same income.
    auto learn = [&](const std::string& key, const std::string& at, const std::string& atText) {
        const std::string value = Get(s, key);
        if (value == "<none>") return;
        auto [it, fresh] = learned_.try_emplace({key, at}, value);
        if (!fresh && it->second != value)
            Fail(where + ": " + key + " is " + value.substr(0, 60) + " at " + atText + ", once " +
                 it->second.substr(0, 60) + " at the same");
    };
    for (const auto& [key, value] : s) {
        if (Matches(key, "*_level")) {
            const std::string row = key.substr(0, key.size() - 6);
            for (const char* suffix : {"_cost", "_goldByUpgrade", "_max"})
                learn(row + suffix, value, key + " " + value);
        } else if (Matches(key, "*_cost") && s.count(key.substr(0, key.size() - 5) + "_goldPerSec")) {
            learn(key.substr(0, key.size() - 5) + "_goldPerSec", value, key + " " + value.substr(0, 60));
        }
    }
    for (size_t i = 0; i < std::size(kUpgrades); ++i) {
        const std::string level = Get(s, std::string(kUpgrades[i]) + "_level");
        if (level != "<none>") learn(kUpgradeValues[i], level, std::string(kUpgrades[i]) + "_level " + level);
    }
}

void Soak::CheckState(const State& s, const std::string& where, bool recounted) {
    for (const auto& [key, value] : s) {
        if (MatchesAny(key, kCounts)) {
            long long v = 0;
            if (ReadInt(value, v) && v < 0) Fail(where + ": " + key + " is " + value + ", below zero");
        }
        if (MatchesAny(key, kBigs) && !IsDigits(value))
            Fail(where + ": " + key + " is '" + value.substr(0, 60) +
                 "', not a whole number of zero or more");
    }
    Board board = ReadTileList(Get(s, "TileList"), 10, false);
    if (!board.problem.empty()) Fail(where + ": TileList: " + board.problem);
    if (s.count("TileList") && s.count("ObjChildCount") &&
        IntOr(s, "ObjChildCount", -1) != static_cast<long long>(board.trees.size()))
        Fail(where + ": ObjChildCount is " + Get(s, "ObjChildCount") + " but TileList holds " +
             std::to_string(board.trees.size()) + " trees: " + Get(s, "TileList"));
    if (s.count("SpecialTreeCount") && Specials(board) > IntOr(s, "SpecialTreeCount", 0))
        Fail(where + ": " + std::to_string(Specials(board)) + " special trees stand, " +
             Get(s, "SpecialTreeCount") + " were bought");
    int best = 0;
    for (const Tree& t : board.trees)
        if (t.number < 100) best = std::max(best, t.number);
    // A tree raised for diamonds is counted at the board's next recount, which every start runs.
    if (recounted && s.count("TreeLevelInt") && best > IntOr(s, "TreeLevelInt", 1))
        Fail(where + ": a tree of level " + std::to_string(best) + " stands, the best tree level is " +
             Get(s, "TreeLevelInt"));
    Board slide = ReadTileList(Get(s, "RB_TileList"), 4, true);
    if (!slide.problem.empty()) Fail(where + ": RB_TileList: " + slide.problem);
    if (s.count("RB_TileList") && s.count("RB_ObjChildCount") &&
        IntOr(s, "RB_ObjChildCount", -1) != static_cast<long long>(slide.trees.size()))
        Fail(where + ": RB_ObjChildCount is " + Get(s, "RB_ObjChildCount") + " but RB_TileList holds " +
             std::to_string(slide.trees.size()) + " tiles: " + Get(s, "RB_TileList"));
    Learn(s, where);
}

// What a start does before it reads its first driver line: the timers count
// the time the game was away (charges, auto items and keys come back, their
// intervals start again) and the box stacker's last score may become its
// best. Nothing else of the file may read differently.
const std::vector<std::string> kStartMoves = {"*TimerStr", "KEYTimer*", "updateTime", "BoxBestScore_DiaMini",
                                              "ADS_COUNT*"};
const std::vector<std::string> kStartRefills = {"currentCoolTree", "AutoItem", "BoxGameKey", "KEY_COUNT*"};

void Soak::CheckStart(const State& file, const State& start) {
    std::set<std::string> keys;
    for (const auto& [k, v] : file) keys.insert(k);
    for (const auto& [k, v] : start) keys.insert(k);
    // Box-stacker winnings owed are paid as the main screen starts: once, and whole.
    const long long owed = IntOr(file, "MiniDiaCount_", 0);
    const bool paid = owed > 0 && IntOr(start, "MiniDiaCount_", 0) == 0;
    if (paid && IntOr(start, "DiaCount_", 0) != IntOr(file, "DiaCount_", 0) + owed)
        Fail("the start paid " + std::to_string(owed) + " box-stacker diamonds owed: diamonds " +
             Get(file, "DiaCount_") + " -> " + Get(start, "DiaCount_"));
    for (const std::string& key : keys) {
        const std::string was = Get(file, key), now = Get(start, key);
        if (was == now || MatchesAny(key, kStartMoves)) continue;
        if (paid && (key == "MiniDiaCount_" || key == "DiaCount_")) continue;
        // A new period of the offline reward keeps its offer from the start, its amount to come.
        if (key == "OfflineRewardPending" && was == "<none>" && now.empty()) continue;
        long long a = 0, b = 0;
        // The start's recount of the board finds the best tree a diamond level-up raised.
        if (key == "TreeLevelInt" && ReadInt(now, b) && (!ReadInt(was, a) || b > a)) {
            int best = 0;
            for (const Tree& t : ReadTileList(Get(start, "TileList"), 10, false).trees)
                if (t.number < 100) best = std::max(best, t.number);
            if (b == best) continue;
        }
        if (MatchesAny(key, kStartRefills) && (was == "<none>" || ReadInt(was, a)) && ReadInt(now, b) &&
            b >= a)
            continue;
        // A count above its cap is set to the cap at the start, as the timers' rule says.
        const std::string cap = key == "currentCoolTree" ? "maxCoolTree"
                                : key == "AutoItem"      ? "MaxAutoItem"
                                                         : "";
        if (!cap.empty() && ReadInt(was, a) && ReadInt(now, b) && b < a &&
            b == IntOr(start, cap, key == "AutoItem" ? 2 : 3)) {
            ++clampedAtStart_;
            continue;
        }
        Fail("the started game reads " + key + " as '" + now.substr(0, 80) + "', the file holds '" +
             was.substr(0, 80) + "'");
    }
}

void Soak::CheckAfterKill(const State& before, const State& after, const std::optional<InFlight>& flight,
                          const std::string& where) {
    std::set<std::string> keys;
    for (const auto& [k, v] : before) keys.insert(k);
    for (const auto& [k, v] : after) keys.insert(k);
    const std::string what = flight ? " (killed in '" + flight->action + "')" : " (killed between two lines)";
    // What the action could not touch is as the game last answered it.
    for (const std::string& k : keys) {
        if (flight && MatchesAny(k, flight->footprint)) continue;
        if (Get(before, k) != Get(after, k))
            Fail(where + what + ": " + k + " was answered as '" + Get(before, k).substr(0, 80) + "', now '" +
                 Get(after, k).substr(0, 80) + "'");
    }
    // No tree is lost, whatever ran.
    Board a = ReadTileList(Get(before, "TileList"), 10, false),
          b = ReadTileList(Get(after, "TileList"), 10, false);
    if (a.problem.empty() && b.problem.empty() && Mass(b) < Mass(a))
        Fail(where + what + ": the board lost trees (" + MassText(Mass(a)) + " level-1 trees' worth, now " +
             MassText(Mass(b)) + "): " + Get(before, "TileList") + " -> " + Get(after, "TileList"));
    if (Specials(b) < Specials(a))
        Fail(where + what + ": a special tree is gone: " + Get(before, "TileList") + " -> " +
             Get(after, "TileList"));
    if (!flight) return;
    CheckSpending(before, after, *flight, where + what);
    const std::string goldA = Get(before, "Gold"), goldB = Get(after, "Gold");
    const long long diaA = IntOr(before, "DiaCount_", 0), diaB = IntOr(after, "DiaCount_", 0);
    if (flight->upgrade >= 0 && !flight->runsFrames) {
        const std::string row = kUpgrades[flight->upgrade];
        const long long la = IntOr(before, row + "_level", 1), lb = IntOr(after, row + "_level", 1);
        const std::string cost = Get(before, row + "_cost");
        if (lb == la) {
            if (goldA != goldB)
                Fail(where + what + ": gold " + goldA + " -> " + goldB + " with the level kept at " +
                     std::to_string(la));
        } else if (lb == la + 1) {
            if (IsDigits(goldA) && IsDigits(cost) && CompareBig(goldA, cost) >= 0 &&
                SubtractBig(goldA, cost) != goldB)
                Fail(where + what + ": level " + std::to_string(la) + " -> " + std::to_string(lb) + " for " +
                     cost + ", but gold " + goldA + " -> " + goldB);
        } else {
            Fail(where + what + ": one purchase took the level " + std::to_string(la) + " -> " +
                 std::to_string(lb));
        }
    }
    if (flight->special >= 0) {
        // Every special tree costs diamonds, which nothing in its action's frames spends or pays.
        const long long ca = IntOr(before, "SpecialTreeCount", 0), cb = IntOr(after, "SpecialTreeCount", 0);
        const bool paid = diaB < diaA;
        if (paid != (cb == ca + 1) || cb < ca || cb > ca + 1)
            Fail(where + what + ": diamonds " + std::to_string(diaA) + " -> " + std::to_string(diaB) +
                 ", gold " + goldA + " -> " + goldB + ", special trees bought " + std::to_string(ca) +
                 " -> " + std::to_string(cb));
        if (cb == ca + 1 && Specials(b) != Specials(a) + 1)
            Fail(where + what +
                 ": a special tree was paid for and is not on the board: " + Get(after, "TileList"));
    }
    if (flight->exchange && !flight->runsFrames) {
        const long long got = (IntOr(after, "ItemBlue", 0) - IntOr(before, "ItemBlue", 0)) +
                              (IntOr(after, "ItemRed", 3) - IntOr(before, "ItemRed", 3)) +
                              (IntOr(after, "AutoItem", 2) - IntOr(before, "AutoItem", 2));
        if (got != diaA - diaB)
            Fail(where + what + ": " + std::to_string(diaA - diaB) + " diamonds paid for " +
                 std::to_string(got) + " potions");
    }
    if (flight->treeLevelUp && !flight->runsFrames) {
        const long long pa = IntOr(before, "TreeLvDia_", 0), pb = IntOr(after, "TreeLvDia_", 0);
        const bool paid = diaB < diaA;
        const bool raised = Mass(b) > Mass(a);
        if (paid != raised || paid != (pb > pa))
            Fail(where + what + ": diamonds " + std::to_string(diaA) + " -> " + std::to_string(diaB) +
                 ", level-ups " + std::to_string(pa) + " -> " + std::to_string(pb) + ", board " +
                 Get(before, "TileList") + " -> " + Get(after, "TileList"));
    }
}

// Diamonds and leaves go down only where something is bought with them, and
// what leaves buy raises a price.
void Soak::CheckSpending(const State& before, const State& after, const InFlight& flight,
                         const std::string& where) {
    const long long diaA = IntOr(before, "DiaCount_", 0), diaB = IntOr(after, "DiaCount_", 0);
    if (diaB < diaA && !flight.paysDiamonds)
        Fail(where + ": diamonds " + std::to_string(diaA) + " -> " + std::to_string(diaB) + " in '" +
             flight.action + "', which buys nothing with them");
    // A prize kept until it is taken leaves the store only as it is paid.
    if (!flight.paysDiamonds)
        for (const char* key : {"RouletteDia_Pending", "MiniDiaCount_"}) {
            const long long owed = IntOr(before, key, 0);
            if (owed > 0 && IntOr(after, key, 0) == 0 && diaB < diaA + owed)
                Fail(where + ": " + key + " " + std::to_string(owed) + " was taken in '" + flight.action +
                     "', but diamonds went only " + std::to_string(diaA) + " -> " + std::to_string(diaB));
        }
    // A drawn tree paid for leaves its waiting place only for the board.
    if (long long drawn = IntOr(before, "RC_DrawnTree", 0);
        drawn > 0 && drawn < 61 && Get(after, "RC_DrawnTree") == "<none>") {
        Board a = ReadTileList(Get(before, "TileList"), 10, false),
              b = ReadTileList(Get(after, "TileList"), 10, false);
        if (a.problem.empty() && b.problem.empty() &&
            Mass(b) < Mass(a) + (static_cast<unsigned __int128>(1) << (drawn - 1)))
            Fail(where + ": the drawn tree of level " + std::to_string(drawn) + " left its place in '" +
                 flight.action + "' and is not on the board: " + Get(after, "TileList"));
    }
    const std::string goldA = Get(before, "Gold"), goldB = Get(after, "Gold");
    if (IsDigits(goldA) && IsDigits(goldB) && CompareBig(goldB, goldA) < 0) {
        if (!flight.paysGold)
            Fail(where + ": leaves " + goldA + " -> " + goldB + " in '" + flight.action +
                 "', which buys nothing with them");
        bool priced = false;
        for (const auto& [key, value] : after)
            if (Matches(key, "*_cost") && Get(before, key) != value) priced = true;
        if (!priced && flight.special < 0)
            Fail(where + ": leaves " + goldA + " -> " + goldB + " in '" + flight.action +
                 "' and no price rose");
    }
}

// What the play really did, told by the keys it changed: a summary that
// shows each panel was reached, not only pressed.
const std::pair<const char*, const char*> kEffects[] = {
    {"TileList", "board changed"},
    {"Upgrade_*_level", "upgrade bought"},
    {"SpecialTreeCount", "special tree bought"},
    {"TreeLvDia_", "tree levelled up for diamonds"},
    {"TreeLevelInt", "best tree level raised"},
    {"MyLevel_level", "player level raised"},
    {"ItemBlue", "blue potions changed"},
    {"ItemRed", "red potions changed"},
    {"AutoItem", "auto items changed"},
    {"Day *_Typeint", "daily gift claimed"},
    {"GetDaily_Grovanta", "daily reward's day moved on"},
    {"KEY_COUNTRoulette", "roulette keys changed"},
    {"RouletteDia_Pending", "roulette prize left waiting or taken"},
    {"KEY_COUNTGiftbox", "gift box keys changed"},
    {"GiftboxReward_Pending", "gift box bundle left waiting or taken"},
    {"RC_DrawnTree", "random tree drawn or planted"},
    {"*_ads", "achievement video watched or used"},
    {"Achieve*_level", "achievement star claimed"},
    {"RB_TileList", "sliding board changed"},
    {"TicketCount_", "tickets changed"},
    {"MiniDiaCount_", "box-stacker diamonds won or paid"},
    {"Box_BestScore", "box-stacker best raised"},
    {"DiaCount_", "diamonds changed"},
};

void Soak::CountEffects(const State& before, const State& after) {
    for (const auto& [pattern, label] : kEffects) {
        bool changed = false;
        auto look = [&](const State& a, const State& b) {
            for (const auto& [key, value] : a)
                if (!changed && MatchesGlob(key, pattern) && Get(b, key) != value) changed = true;
        };
        look(before, after);
        look(after, before);
        if (changed) ++effects_[label];
    }
}

std::string Soak::Scene() {
    std::string s = Must("scene");
    if (s == "Play_01" || s == "BoxStacker") scene_ = s;
    return s;
}

void Soak::Begin(const std::string& name, std::vector<std::string> footprint, bool runsFrames) {
    Note(name);
    transcript_.push_back("# action " + std::to_string(actionIndex_) + ": " + name);
    flight_ = InFlight{};
    flight_->action = name;
    flight_->footprint = std::move(footprint);
    flight_->runsFrames = runsFrames;
    if (runsFrames) flight_->footprint = {"ALL"};
    linesInAction_ = 0;
}

void Soak::HandFrom(const std::string& from, const std::string& to) {
    Act("down " + from);
    Act("frames 1");
    Act("move " + to);
    Act("frames 1");
    Act("up " + to);
    Act("frames 1");
    Act("wait 0.5");
}

// The footprints of the calls that run no frames: what one press may write.
const std::vector<std::string> kPurchase = {"Gold",
                                            "GoldPerClick",
                                            "*_level",
                                            "*_cost",
                                            "*_goldByUpgrade",
                                            "maxAllTree",
                                            "maxCoolTree",
                                            "cool_DownTime",
                                            "MaxAutoItem",
                                            "AutoItemMakeTimer",
                                            "AutoTimer",
                                            "RedTimer",
                                            "AutoMergeSpeed",
                                            "AutoCoroutineTime",
                                            "Achieve*",
                                            "currentCoolTree",
                                            "AutoItem",
                                            "KEYTimerStr",
                                            "AutoKEYTimerStr"};

void Soak::MainAction() {
    const int kind = Pick(100);
    if (kind < 16) {
        Begin("plant", {}, true);
        Act("call TreeCoolMaker.TreeCoolMake");
        Act("wait 0.3");
    } else if (kind < 26) {
        // Two trees of one level merged by hand, or a tree moved to a free tile.
        Begin("merge", {}, true);
        Board board = ReadTileList(Act("pref get TileList"), 10, false);
        std::map<int, std::vector<Tree>> byLevel;
        for (const Tree& t : board.trees) byLevel[t.number].push_back(t);
        std::vector<std::pair<Tree, Tree>> pairs;
        for (auto& [n, ts] : byLevel)
            if (ts.size() >= 2 && n < 60) pairs.push_back({ts[0], ts[1]});
        if (!pairs.empty() && !Chance(0.2)) {
            auto [p, q] = pairs[Pick(static_cast<int>(pairs.size()))];
            HandFrom(Act("tile " + std::to_string(p.x) + " " + std::to_string(p.y)),
                     Act("tile " + std::to_string(q.x) + " " + std::to_string(q.y)));
        } else if (!board.trees.empty()) {
            Tree t = board.trees[Pick(static_cast<int>(board.trees.size()))];
            HandFrom(Act("tile " + std::to_string(t.x) + " " + std::to_string(t.y)),
                     Act("tile " + std::to_string(Pick(10)) + " " + std::to_string(Pick(10))));
        }
    } else if (kind < 34) {
        const int i = Pick(8);
        Begin("upgrade", kPurchase, false);
        flight_->upgrade = i;
        flight_->paysGold = true;
        Act("call UpgradeButton[" + std::to_string(i) + "].PurchaseUpgrade");
    } else if (kind < 37) {
        const int i = Pick(6);
        Begin("special tree", {"ALL"}, false);
        flight_->special = i;
        flight_->paysGold = flight_->paysDiamonds = true;
        Act("call SpecialButton[" + std::to_string(i) + "].PurchaseItem");
        Act("wait 0.3");
        flight_->runsFrames = true;
    } else if (kind < 42) {
        const char* potions[] = {"Blue", "Red", "Purple"};
        const char* buttons[] = {"Btnx1", "Btnx10"};
        const std::string potion = potions[Pick(3)];
        Begin("exchange", {"DiaCount_", "ItemBlue", "ItemRed", "AutoItem", "Achieve*"}, false);
        Act("call DiaTransfer.TransferOpen");
        for (int k = Pick(3) + 1; k > 0; --k) Act("call DiaTransfer." + potion + buttons[Pick(2)]);
        flight_->exchange = true;
        flight_->paysDiamonds = true;
        Act("call DiaTransfer." + potion + "BtnDia");
    } else if (kind < 48) {
        // The potions: blue fills the charges, red starts fever, purple auto-merge.
        const char* uses[] = {"call TreeCoolMaker.ItemTreeMax", "call GM.RedItemUse",
                              "call ForLoopCtrl.AutoItemOn",    "call GM.AutoDiaCheckOn",
                              "call GM.AutoDiaCheckOff",        "call GM.DiaItemUse"};
        Begin("potion", {}, true);
        flight_->paysDiamonds = true;
        Act(uses[Pick(6)]);
        Act("wait " + std::to_string(Pick(6)));
    } else if (kind < 54) {
        // A video of the item prompt (blue, red, auto, the box stacker's
        // play), its reward panel closed; the other codes are asked for by
        // their own panels' actions, where a player finds them.
        Begin("video", {}, true);
        const int code = Pick(4) + 1;
        Act("call AdManager.RewardVideo_" + std::to_string(code));
        Act("wait 3.5");
        if (Act("shown AdManager.VideoRewardPanel") == "shown")
            Act(Chance(0.5) ? "call AdManager.VideoRewardPanel_Close" : "key Escape");
        Act("frames 2");
    } else if (kind < 58) {
        Begin("daily reward", {}, true);
        Act("call DailyRewardCtrl.MainPanelOn");
        Act("frames 1");
        Act("call DailyRewardCtrl.RewardBtn_On");
        if (Chance(0.4)) {
            Act("call DailyRewardCtrl.DailyAdsBtn");
            Act("wait 3.5");
        }
        Act("call DailyRewardCtrl.RewardPanelBtn_OK");
        Act("call DailyRewardCtrl.CloseBtn_Close");
        Act("frames 2");
    } else if (kind < 60) {
        // A day goes by on the server: the next start finds the next day's gift due.
        Begin("server day", {"WEBSever_Time"}, false);
        std::time_t t = std::time(nullptr) - 25 * 3600;
        std::tm tm{};
        localtime_r(&t, &tm);
        char buf[32];
        std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
        Act(std::string("pref set WEBSever_Time string ") + buf);
    } else if (kind < 64) {
        Begin("roulette", {}, true);
        Act("call RouleTimer_Ctrl.RouleWindowOn");
        Act("call RouleTimer_Ctrl.KeyUse");
        Act("wait " + std::to_string(Pick(6)));
        Act("call DailyBonusController.RouletteReward_Ok");
        if (Chance(0.3)) {
            Act("call AdManager.RequestReward 5");
            Act("wait 3.5");
            Act("call RouleTimer_Ctrl.RewardVideo_Key");
            Act("wait 5");
            Act("call DailyBonusController.RouletteReward_Ok");
        }
        Act("call RouleTimer_Ctrl.RouleWindowOff");
        Act("frames 1");
    } else if (kind < 67) {
        Begin("gift box", {}, true);
        if (Act("shown GiftboxTimer_Ctrl.giftbox") == "shown") {
            Act("call GiftboxLoad_Ctrl.giftbox_Btn");
            if (Chance(0.7)) {
                Act("call AdManager.RequestReward 12");
                Act("wait 4");
                Act(Chance(0.8) ? "call GiftboxLoad_Ctrl.giftbox_RewardBtn" : "key Escape");
            } else {
                Act("call GiftboxLoad_Ctrl.giftbox_Close");
            }
        }
        Act("frames 1");
    } else if (kind < 70) {
        Begin("random draw", {}, true);
        flight_->paysDiamonds = true;
        Act("call RandomCaseCtrl.RandomCasePanel_Open");
        Act(Chance(0.6) ? "call RandomCaseCtrl.PushBtn" : "call RandomCaseCtrl.TicketPushBtn");
        Act("wait 1");
        if (Chance(0.3)) {
            Act("call RandomCaseCtrl.AdsBtn");
            Act("wait 3.5");
        }
        Act("call RandomCaseCtrl.PlantBtn");
        Act("wait 0.6");
        Act("call RandomCaseCtrl.RandomCasePanel_Close");
    } else if (kind < 73) {
        Begin("achievement", {}, true);
        Act("call AchievementCtrl.AchievementPanel_Open");
        const std::string row = "AchieMyLevelCtrl[" + std::to_string(Pick(9)) + "]";
        if (Chance(0.3)) {
            Act("call " + row + ".AdsViewBtn");
            Act("wait 3.5");
        }
        Act("call " + row + ".RewardGetBtn");
        Act("call AchievementCtrl.AchievementPanel_Close");
        Act("frames 1");
    } else if (kind < 77) {
        Begin("player level", {}, true);
        for (int k = Pick(4) + 1; k > 0; --k) Act("call MyLevelCtrl.PurchaseItem");
        Act("frames 2");
        if (Act("shown MyLevelCtrl.TLvUpPanel") == "shown") {
            const int how = Pick(3);
            if (how == 0) Act("call MyLevelCtrl.LvUpReward_OkBtn");
            if (how == 1) {
                Act("call MyLevelCtrl.LvUpReward_AdsBtn");
                Act("wait 3.5");
                Act("call MyLevelCtrl.LvUpReward_ReOkBtn");
            }
            if (how == 2) Act("key Escape");
        }
        Act("frames 1");
    } else if (kind < 79) {
        // The tree level-up: the button, a touch on a tree, the confirm.
        Begin("tree level-up", {}, true);
        flight_->treeLevelUp = true;
        flight_->paysDiamonds = true;
        Board board = ReadTileList(Act("pref get TileList"), 10, false);
        if (!board.trees.empty()) {
            Tree t = board.trees[Pick(static_cast<int>(board.trees.size()))];
            Act("call TreeLvupBtnCtrl.BtnChoice");
            Act("tap " + Act("tile " + std::to_string(t.x) + " " + std::to_string(t.y)));
            Act(Chance(0.8) ? "call TreeLvupBtnCtrl.TreeLvupPanel_Yes"
                            : "call TreeLvupBtnCtrl.TreeLvupPanel_No");
            Act("frames 2");
        }
    } else if (kind < 82) {
        // The start panels and any other window in front: its own way out.
        Begin("close windows", {}, true);
        for (int k = 0; k < 3; ++k) {
            if (Act("shown GM.TutoPanel") == "shown")
                Act(Chance(0.5) ? "call GM.TutoPanel_Off" : "call DialogueManager.DisplayNextSentence");
            if (Act("shown OfflineTimerCtrl.gameObject/0") == "shown") {
                Act("wait 1.1");
                Act(Chance(0.6) ? "call OfflineTimerCtrl.OffPanel_Off" : "call OfflineTimerCtrl.OffAdsBtn");
                Act("wait 3.5");
                Act("call OfflineTimerCtrl.AdsRewardPanel_Off");
            }
            Act("key Escape");
            Act("frames 1");
        }
        if (Act("shown GM.ExitPanel") == "shown") {
            if (Chance(0.8)) {
                Act("call GM.ExitPanel_No");
            } else {
                flight_->action = "quit";
                Act("call GM.ExitPanel_Yes");
                Act("wait 0.3");
            }
        }
    } else if (kind < 84) {
        const char* calls[] = {"call CamZoomInOut.ZoomInBtn",
                               "call Language_Ctrl.LanguageChoice_English",
                               "call Language_Ctrl.LanguageChoice_Korean",
                               "call Language_Ctrl.LanguageChoice_Arabic",
                               "call BGSoundCtrl.Sound_MuteOn",
                               "call BGSoundCtrl.Sound_MuteOff",
                               "call GM.OptionWindow_Open",
                               "call GM.OptionWindow_Close",
                               "call DiaMiniCtrl.LeaderboardOn",
                               "call GameServicesBtn.ShareShow",
                               "call TapButtonCtrl.Tap_A_Btn",
                               "call TapButtonCtrl.Tap_B_Btn",
                               "call TapButtonCtrl.Tap_C_Btn"};
        Begin("options", {}, true);
        Act(calls[Pick(static_cast<int>(std::size(calls)))]);
        Act("frames 6");
    } else if (kind < 87) {
        Begin("sliding board", {}, true);
        if (Act("shown DataController.SlideOnButton") == "shown") {
            Act("call RB_GameManager.Ani_SlideFalse");
            Act("wait 0.7");
            slideOpen_ = true;
        }
    } else if (kind < 90) {
        Begin("box stacker", {}, true);
        Act(Chance(0.85) ? "call BoxGameMakeTimer_Ctrl.KeyUse" : "call GM.BoxStackerOn");
        Act("frames 3");
        if (Scene() != "BoxStacker") Act("key Escape");
    } else if (kind < 92) {
        // The player's gift, so that a soak reaches every panel: leaves and diamonds.
        Begin("grant", {"Gold", "DiaCount_"}, false);
        Act("call BigIntegerCtrl_global.ChangeMoney " + std::to_string((Pick(9) + 1) * 1000));
        Act("set DataController.Dia " + std::to_string(IntOr(acked_, "DiaCount_", 0) + 20 + Pick(300)));
    } else {
        Begin("wait", {}, true);
        Act(Chance(0.5) ? "wait " + std::to_string(Pick(30) + 1) : "frames " + std::to_string(Pick(120) + 1));
    }
}

void Soak::SlideAction() {
    const int kind = Pick(100);
    if (kind < 60) {
        const char* arrows[] = {"Left", "Right", "Up", "Down"};
        Begin("slide move", {}, true);
        for (int k = Pick(4) + 1; k > 0; --k) {
            Act(std::string("key ") + arrows[Pick(4)]);
            Act("wait 0.6");
        }
    } else if (kind < 72) {
        Begin("slide item", {}, true);
        flight_->paysDiamonds = true;
        Act(std::string("call RB_GameManager.ItemUsePanel_On ") + (Chance(0.5) ? "1" : "2"));
        if (Chance(0.3)) {
            Act("call RB_GameManager.ItemUseAds_Call");
            Act("wait 3.5");
        }
        Act("call RB_GameManager.ItemUse_Ok");
        Act("frames 2");
        Act("tap 360 640");
        Act("wait 0.7");
        Act("call RB_GameManager.ItemUsePanel_Close");
    } else if (kind < 78) {
        Begin("slide stage", {}, true);
        Act("call RB_Stage_Ctrl.StageBtn_On");
        Act("call RB_Stage_Ctrl.BtnChoice_" + std::to_string(Pick(6)));
        Act("call RB_Stage_Ctrl.StageBtn_Off");
    } else if (kind < 84) {
        Begin("slide restart", {}, true);
        Act("call RB_GameManager.RegameBtn");
        Act("call RB_GameManager.TileRewardBtn");
        Act("call RB_GameManager.RegameBtn_Yes");
        Act("wait 0.7");
    } else if (kind < 88) {
        Begin("slide windows", {}, true);
        Act("key Escape");
        Act("frames 2");
        if (Act("shown RB_GameManager.ExitPanel") == "shown") {
            // Yes quits the game, as its quit question says.
            if (Chance(0.8)) {
                Act("call RB_GameManager.GameExit_No");
            } else {
                flight_->action = "quit";
                Act("call RB_GameManager.GameExit_Yes");
                Act("wait 0.3");
            }
        }
        Act("call RB_ItemCtrl.TutoPanel_Off");
        Act("frames 2");
    } else if (kind < 96) {
        Begin("slide close", {}, true);
        Act("call RB_GameManager.Ani_SlideTrue");
        Act("wait 0.7");
        slideOpen_ = false;
    } else {
        Begin("wait", {}, true);
        Act("wait " + std::to_string(Pick(5) + 1));
    }
}

void Soak::BoxAction() {
    const int kind = Pick(100);
    // Every action here runs frames; its name is told once it is known.
    flight_ = InFlight{};
    flight_->action = "box stacker";
    flight_->footprint = {"ALL"};
    flight_->runsFrames = true;
    linesInAction_ = 0;
    transcript_.push_back("# action " + std::to_string(actionIndex_) + ": box stacker");
    auto name = [this](const char* n) {
        Note(n);
        flight_->action = n;
    };
    if (Act("shown BoxGameController.gameOverCanvas") == "shown") {
        if (kind < 40) {
            name("box double");
            Act("call BoxGameController.AdsViewBtn");
            Act("wait 4");
        } else if (kind < 55) {
            name("box again");
            Act("call BoxGameController.REGAME");
            Act("frames 3");
        } else {
            name("box home");
            Act(Chance(0.5) ? "call BoxGameController.MainGameOn" : "key Escape");
            Act("frames 3");
        }
        Scene();
        return;
    }
    if (kind < 85) {
        name("box drop");
        Act("tap 360 640");
        Act("wait " + std::to_string(1 + Pick(3)));
    } else {
        name("box home");
        Act("key Escape");
        Act("frames 3");
        Scene();
    }
}

void Soak::PlayOne() {
    if (scene_ == "BoxStacker") {
        BoxAction();
    } else if (slideOpen_) {
        SlideAction();
        if (Scene() == "Play_01") slideOpen_ = Must("shown RB_GameManager.BoardUI") == "shown";
    } else {
        MainAction();
        // Some prompts and rewards lead to the box stacker by themselves.
        if (Scene() == "Play_01") slideOpen_ = Must("shown RB_GameManager.BoardUI") == "shown";
    }
}

void Soak::PlayLife() {
    ++life_;
    lifeRng_.seed(rng_());
    transcript_.clear();
    // The life's kill.
    const int k = Pick(100);
    kill_ = k < 35   ? Kill::BetweenLines
            : k < 55 ? Kill::Timed
            : k < 80 ? Kill::StoreWrite
                     : Kill::StoreCommit;
    killAfterActions_ = Pick(o_.maxActions) + 1;
    std::string killPoint;
    if (kill_ == Kill::StoreWrite) killPoint = "write:" + std::to_string(Pick(600) + 1);
    if (kill_ == Kill::StoreCommit) killPoint = "commit:" + std::to_string(Pick(250) + 1);
    // The folder as the life began, for a replay of a failure.
    const fs::path before = fs::path(workDir_) / "life-before";
    fs::remove_all(before);
    fs::create_directories(before);
    for (const char* f : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
        if (fs::exists(fs::path(dataDir_) / f)) fs::copy_file(fs::path(dataDir_) / f, before / f);

    const size_t failuresBefore = failures_.size();
    // The file as the last game left it.
    const State file = lastFile_;
    if (!StartGame(killPoint)) {
        Fail("the game does not start");
        return;
    }
    if (life_ > 1) ++restarts_;
    timedArmed_ = false;
    // Until the start's first frames are answered, a kill may find anything
    // the start does: the timers' refills, the board's recount, the frames.
    flight_ = InFlight{};
    flight_->action = "the start";
    flight_->footprint = {"ALL"};
    flight_->runsFrames = true;
    try {
        State start = Snapshot(false);
        // The new game's own reading of the file, before it runs a frame.
        if (haveAcked_) CheckStart(file, start);
        scene_ = "Play_01";
        slideOpen_ = false;
        Must("frames 1");
        Must("http wait 5");
        Must("frames 2");
        played_ += 3.0 / 60;
        State started = Snapshot();
        CheckState(started, "the start", true);
        acked_ = started;
        flight_.reset();
        haveAcked_ = true;
        for (actionIndex_ = 1; actionIndex_ <= o_.maxActions + 20; ++actionIndex_) {
            const bool lastAction = actionIndex_ == killAfterActions_;
            if (lastAction && kill_ == Kill::Timed) {
                timedArmed_ = true;
                timedLine_ = 1 + Pick(4);
            }
            PlayOne();
            // An action with fewer lines than the timed kill wanted: the kill comes after it.
            timedArmed_ = false;
            std::optional<InFlight> played = flight_;
            flight_.reset();
            State s = Snapshot();
            CheckState(s, "after action " + std::to_string(actionIndex_));
            if (played) CheckSpending(acked_, s, *played, "after action " + std::to_string(actionIndex_));
            CountEffects(acked_, s);
            acked_ = std::move(s);
            if (actionIndex_ >= killAfterActions_ &&
                (kill_ == Kill::BetweenLines || kill_ == Kill::Timed || actionIndex_ >= o_.maxActions + 20))
                break;
        }
        // Between two lines, after every answer was read.
        flight_.reset();
        ++killKinds_["between two lines"];
        game_.Kill();
    } catch (Gone&) {
        game_.Reap();
        if (game_.status < 0) game_.Kill();
        if (game_.status == 128 + SIGKILL && !killPoint.empty() && !timedArmed_) {
            ++killKinds_[kill_ == Kill::StoreWrite ? "at a store write" : "after a store commit"];
        } else if (timedArmed_) {
            ++killKinds_["while a line runs"];
        } else if (game_.status == 0 && flight_ && flight_->action == "quit") {
            // The player quit: the game closed its store; every answer before stands.
            ++killKinds_["quit by the player"];
            flight_.reset();
        } else {
            // What the game said last on standard error names the cause.
            std::ifstream err(errorFile_);
            std::string line, last;
            while (std::getline(err, line))
                if (!line.empty()) last = line;
            Fail("the game ended by itself with status " + std::to_string(game_.status) + " during '" +
                 (flight_ ? flight_->action : std::string("the start")) + "'" +
                 (last.empty() ? std::string() : ": " + last));
            // A game that cannot start on the folder ends the soak: every life after would say the same.
            if (game_.status == 2 && flight_ && flight_->action == "the start") stopped_ = true;
        }
    }
    game_.Close();
    // The file as the kill left it, against what the game last answered.
    std::string fileError;
    lastFile_ = ReadFile(dataDir_ + "/prefs.sqlite3", fileError);
    if (!fileError.empty()) Fail("the preferences file does not read after the kill: " + fileError);
    if (haveAcked_) {
        CheckAfterKill(acked_, lastFile_, flight_, "the file after the kill");
        CheckState(lastFile_, "the file after the kill");
    }
    // The next start comes a while after this life's last frame.
    deviceSeconds_ += played_ + 60 + Pick(4) * 900 + (Chance(0.1) ? 6 * 3600 : 0);
    played_ = 0;
    if (failures_.size() > failuresBefore) {
        const fs::path keep = fs::path(workDir_) / ("failure-life-" + std::to_string(life_));
        fs::remove_all(keep);
        fs::create_directories(keep);
        fs::copy(before, keep / "data-before");
        std::ofstream t(keep / "transcript.txt");
        for (const std::string& line : transcript_) t << line << "\n";
        std::fprintf(stderr, "  kept in %s (transcript.txt; data-before/ is the folder as the life began)\n",
                     keep.c_str());
        std::fprintf(stderr, "  reproduce: %s --kills %d --seed %" PRIu64 " --max-actions %d%s\n",
                     o_.self.c_str(), life_, o_.seed, o_.maxActions,
                     kill_ == Kill::Timed ? "  (a kill while a line runs may land a little elsewhere)" : "");
    }
}

int Soak::Run() {
    const auto startTime = std::chrono::steady_clock::now();
    bool ownDir = o_.dir.empty();
    if (ownDir) {
        char pattern[] = "/tmp/grovanta-soak-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("grovanta-soak: mkdtemp");
            return 2;
        }
        workDir_ = pattern;
    } else {
        workDir_ = o_.dir;
        fs::create_directories(workDir_);
    }
    dataDir_ = workDir_ + "/data";
    fs::remove_all(dataDir_);
    fs::create_directories(dataDir_);
    errorFile_ = workDir_ + "/game.err";
    if (!StartTimeServer()) {
        std::fprintf(stderr, "grovanta-soak: the time server %s does not start\n", o_.timeserver.c_str());
        return 2;
    }
    std::printf("grovanta-soak: %d kills, seed %" PRIu64 ", in %s, time server on port %s\n", o_.kills,
                o_.seed, workDir_.c_str(), port_.c_str());
    std::fflush(stdout);
    for (int k = 0; k < o_.kills && !stopped_; ++k) {
        PlayLife();
        if (!o_.quiet && isatty(2)) {
            long long total = 0;
            for (const auto& [n, c] : actions_) total += c;
            std::fprintf(stderr, "\r  kill %d/%d  actions %lld  failures %zu ", life_, o_.kills, total,
                         failures_.size());
        } else if (!o_.quiet && (life_ % 50 == 0 || life_ == o_.kills)) {
            long long total = 0;
            for (const auto& [n, c] : actions_) total += c;
            std::fprintf(stderr, "  kill %d/%d  actions %lld  failures %zu\n", life_, o_.kills, total,
                         failures_.size());
        }
    }
    server_.Kill(SIGTERM);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime).count();
    long long total = 0;
    for (const auto& [n, c] : actions_) total += c;
    std::printf("\n\nkills %d, restarts %lld, actions %lld, driver errors %lld, failures %zu, %.0f s\n",
                life_, restarts_, total, errors_, failures_.size(), seconds);
    std::printf("counts above their cap set to the cap at a start: %lld\n", clampedAtStart_);
    std::printf("kills by kind:");
    for (const auto& [n, c] : killKinds_) std::printf("  %s %lld", n.c_str(), c);
    std::printf("\nactions by kind:\n");
    for (const auto& [n, c] : actions_) std::printf("  %-16s %lld\n", n.c_str(), c);
    std::printf("what the actions did (actions that changed it):\n");
    for (const auto& [n, c] : effects_) std::printf("  %-36s %lld\n", n.c_str(), c);
    if (!errorTexts_.empty()) {
        std::printf("driver errors:\n");
        for (const auto& [t, c] : errorTexts_) std::printf("  %5lld  %s\n", c, t.c_str());
    }
    for (size_t k = 0; k < failures_.size() && k < 200; ++k)
        std::printf("FAILURE life %d: %s\n", failures_[k].life, failures_[k].what.c_str());
    if (failures_.empty() && ownDir && !o_.keep) fs::remove_all(workDir_);
    return failures_.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    const fs::path self = fs::canonical("/proc/self/exe");
    o.game = (self.parent_path() / "grovanta").string();
    o.timeserver = (self.parent_path() / "grovanta-timeserver").string();
    CLI::App app{"The kill soak of Grovanta: random play, SIGKILL, restart, check"};
    app.add_option("--kills", o.kills, "how many times the game is killed and started again")
        ->check(CLI::Range(1, 10000000));
    app.add_option("--seed", o.seed, "seed of the play and the kills; the same seed plays the same run");
    app.add_option("--max-actions", o.maxActions, "at most this many actions between two kills")
        ->check(CLI::Range(1, 100000));
    app.add_option("--game", o.game, "the game's executable");
    app.add_option("--timeserver", o.timeserver, "the time server's executable");
    app.add_option("--dir", o.dir, "work folder (kept); default a temporary one, removed after a clean run");
    app.add_flag("--keep", o.keep, "keep the temporary work folder");
    app.add_flag("--quiet", o.quiet, "no progress lines");
    CLI11_PARSE(app, argc, argv);
    o.self = argv[0];
    return Soak(o).Run();
}
