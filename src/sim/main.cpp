// grovanta-sim: plays seeded players of chosen strategies for a span of game
// time, headless at full speed, one process per player on every core, and
// draws the study's plots from their CSVs.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "sim/Player.h"
#include "sim/Plots.h"

namespace fs = std::filesystem;
using namespace grovanta::sim;

namespace {

// The command line as parsed; these defaults stand for options not given. An empty shard means all
// players, and jobs at 0 means one process per core.
struct Study {
    int players = 1;
    double hours = 1;
    std::string strategy;  // empty: the four in turn
    uint64_t seed = 1;
    std::string out;
    std::string shard;  // K/N
    int jobs = 0;
    std::vector<std::string> merge;
};

// Splits "K/N" and checks its range. The fourth conversion catches trailing text: "2/4" converts
// three items and passes, while "2/4x" converts four and is refused. Empty text gives 1/1, the
// whole study.
bool ParseShard(const std::string& text, int& k, int& n) {
    k = 1, n = 1;
    if (text.empty()) return true;
    char slash = 0;
    char extra = 0;
    return std::sscanf(text.c_str(), "%d%c%d%c", &k, &slash, &n, &extra) == 3 && slash == '/' && n >= 1 &&
           k >= 1 && k <= n;
}

// The parent's record of one live child. The parent owns fd, the read end of the child's pipe, and
// closes it at end of file. minutes is the last count reported, and buffer holds a line that has
// arrived only in part.
struct Running {
    pid_t pid;
    int fd;
    int index;
    int minutes = 0;
    std::string buffer;
};

// The progress bar on the terminal (a line every tenth when it is not one).
class Progress {
  public:
    Progress(long total, int players) : total_(total), players_(players), start_(Clock::now()) {
        tty_ = isatty(STDERR_FILENO);
    }
    void Show(long done, int finished, bool last = false) {
        // A total of 0 counts as complete and avoids dividing by zero. It happens when a slice has
        // no players or the span rounds to 0 minutes.
        double share = total_ ? static_cast<double>(done) / total_ : 1;
        int tenth = static_cast<int>(share * 10);
        // Off a terminal, 0.34 and 0.39 are both tenth 3, so the second prints nothing. The last
        // call prints regardless.
        if (!tty_ && !last && tenth == lastTenth_) return;
        lastTenth_ = tenth;
        double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        // Assumes the pace so far holds: 60 s spent at a share of 0.25 gives 60 / 0.25 - 60 = 180
        // s left.
        double left = share > 0 ? seconds / share - seconds : 0;
        const int width = 30;
        int filled = static_cast<int>(share * width);
        std::string bar(filled, '#');
        bar += std::string(width - filled, '-');
        // On a terminal the carriage return redraws the same line, and the trailing spaces cover
        // the end of a longer one before it.
        std::fprintf(stderr, "%s[%s] %3.0f%%  %d/%d players  %.0fs, about %.0fs left%s", tty_ ? "\r" : "",
                     bar.c_str(), share * 100, finished, players_, seconds, left,
                     tty_ && !last ? "   " : "\n");
        std::fflush(stderr);
    }

  private:
    using Clock = std::chrono::steady_clock;
    long total_;
    int players_;
    Clock::time_point start_;
    bool tty_ = false;
    // Starts at -1 so that the first call, at tenth 0, is printed.
    int lastTenth_ = -1;
};

// Runs player i in a child process; its progress comes back on a pipe, one line a minute.
bool StartPlayer(const Study& study, int index, Running& running, std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    // From here two processes run this function: the child plays and leaves through _exit, and the
    // parent goes on to fill in running.
    pid_t pid = fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        grovanta::platform::Log::SetQuiet(true);
        PlayerSetup setup;
        setup.index = index;
        // Seed and strategy depend on the study and the index, not on the shard, so player i gets
        // the same setup whichever slice runs it.
        setup.seed = PlayerSeed(study.seed, index);
        setup.hours = study.hours;
        // With four strategies, player 5 gets all[5 % 4], the second one. A named strategy was
        // already accepted by the option's check, so the lookup's result is not tested here.
        const auto& all = AllStrategies();
        if (study.strategy.empty())
            setup.strategy = all[index % all.size()];
        else
            StrategyFromName(study.strategy, setup.strategy);
        std::string csv = (fs::path(study.out) / ("player-" + std::to_string(index) + ".csv")).string();
        std::string why;
        bool ok = RunPlayer(
            setup, csv,
            [fd = fds[1]](int minutes) {
                std::string line = std::to_string(minutes) + "\n";
                ssize_t n = write(fd, line.data(), line.size());
                (void)n;
            },
            why);
        if (!ok) {
            // The "error " prefix is how the parent tells a reason from a minute count on the same
            // pipe.
            std::string line = "error " + why + "\n";
            ssize_t n = write(fds[1], line.data(), line.size());
            (void)n;
        }
        close(fds[1]);
        // _exit skips the exit handlers and does not flush stdio buffers copied from the parent,
        // which would otherwise print the parent's pending text twice.
        _exit(ok ? 0 : 3);
    }
    // The parent must drop its write end, or its read would never reach end of file when the child
    // exits. Doing so before the next fork also keeps later children from inheriting it.
    close(fds[1]);
    running = Running{pid, fds[0], index, 0, {}};
    return true;
}

// Keeps up to jobs children running, gathers their reports through poll, and starts the next
// player as one ends. Returns 0 when no player failed and 2 otherwise.
int RunStudy(const Study& study) {
    int k = 1, n = 1;
    ParseShard(study.shard, k, n);
    std::vector<int> mine;
    // K counts from 1 and the remainder from 0: shard 2/3 of 8 players takes 1, 4 and 7.
    for (int i = 0; i < study.players; ++i)
        if (i % n == k - 1) mine.push_back(i);
    std::error_code ec;
    fs::create_directories(study.out, ec);
    if (ec) {
        std::fprintf(stderr, "grovanta-sim: cannot make %s: %s\n", study.out.c_str(), ec.message().c_str());
        return 2;
    }
    // hardware_concurrency may return 0 when the count is unknown, so at least one job is kept.
    const int jobs = study.jobs > 0 ? study.jobs : std::max(1u, std::thread::hardware_concurrency());
    const long minutesEach = static_cast<long>(study.hours * 60 + 0.5);
    Progress progress(minutesEach * static_cast<long>(mine.size()), static_cast<int>(mine.size()));
    std::vector<Running> running;
    size_t next = 0;
    long done = 0;
    int finished = 0, failed = 0;
    progress.Show(0, 0);
    while (next < mine.size() || !running.empty()) {
        while (next < mine.size() && static_cast<int>(running.size()) < jobs) {
            Running r{};
            std::string error;
            if (!StartPlayer(study, mine[next], r, error)) {
                std::fprintf(stderr, "\ngrovanta-sim: %s\n", error.c_str());
                return 2;
            }
            running.push_back(r);
            ++next;
        }
        std::vector<pollfd> fds;
        // Rebuilt each round in the order of running, so fds[i] belongs to running[i] in the loop
        // below.
        for (const Running& r : running) fds.push_back({r.fd, POLLIN, 0});
        // The one second limit lets the progress line refresh even while no child reports.
        if (poll(fds.data(), fds.size(), 1000) < 0 && errno != EINTR) break;
        // Goes backwards because erasing entry i moves only the entries after it, which have been
        // visited already.
        for (size_t i = running.size(); i-- > 0;) {
            // POLLHUP counts too: a child that has exited may leave no data to read, only the
            // hang-up.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Running& r = running[i];
            char chunk[512];
            ssize_t got = read(r.fd, chunk, sizeof chunk);
            if (got > 0) {
                r.buffer.append(chunk, got);
                size_t end;
                // One read can bring several lines or part of one. Whole lines are taken off the
                // front, and the rest waits for the next read.
                while ((end = r.buffer.find('\n')) != std::string::npos) {
                    std::string line = r.buffer.substr(0, end);
                    r.buffer.erase(0, end + 1);
                    if (line.rfind("error ", 0) == 0) {
                        std::fprintf(stderr, "\ngrovanta-sim: player %d: %s\n", r.index, line.c_str() + 6);
                    } else {
                        int minutes = std::atoi(line.c_str());
                        // Reports are running totals, so only the difference is added: 7 after 5
                        // adds 2.
                        done += minutes - r.minutes;
                        r.minutes = minutes;
                    }
                }
                // More data may still be waiting, so the child is not reaped until a later read
                // returns nothing.
                continue;
            }
            close(r.fd);
            int status = 0;
            // Collects the exit status, which also keeps the ended child from staying behind as a
            // zombie.
            waitpid(r.pid, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                ++failed;
                std::fprintf(stderr, "\ngrovanta-sim: player %d stopped (%s %d)\n", r.index,
                             WIFEXITED(status) ? "status" : "signal",
                             WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
            }
            // Credits the minutes never reported, so a player that stopped early does not hold the
            // bar below its total.
            done += minutesEach - r.minutes;
            ++finished;
            running.erase(running.begin() + i);
        }
        progress.Show(done, finished);
    }
    progress.Show(done, finished, true);
    if (failed) {
        std::fprintf(stderr, "grovanta-sim: %d of %zu players failed\n", failed, mine.size());
        return 2;
    }
    return 0;
}

// Reads the series from all the folders before drawing, so one unreadable CSV means no plots at
// all. The count and the plot names go to stdout, the errors to stderr.
int DrawPlots(const std::vector<std::string>& folders, const std::string& out) {
    std::vector<PlayerSeries> players;
    std::string error;
    if (!ReadStudy(folders, players, error)) {
        std::fprintf(stderr, "grovanta-sim: %s\n", error.c_str());
        return 2;
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    std::vector<std::string> written;
    if (!WritePlots(players, out, written, error)) {
        std::fprintf(stderr, "grovanta-sim: %s\n", error.c_str());
        return 2;
    }
    std::printf("%zu players; plots:", players.size());
    for (const std::string& w : written) std::printf(" %s", w.c_str());
    std::printf("\n");
    return 0;
}

}  // namespace

// Either merges existing CSVs into plots, or plays the study and then plots its folder. Failures
// exit with 2.
int main(int argc, char** argv) {
    Study study;
    CLI::App app{"grovanta-sim: plays seeded players for a span of game time and plots what they reached"};
    app.add_option("--players", study.players, "how many players (numbered from 0)")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--hours", study.hours, "hours of game time each plays")
        ->check(CLI::Range(0.0, 24.0 * 365));
    std::string strategies;
    for (Strategy s : AllStrategies())
        strategies += std::string(strategies.empty() ? "" : ", ") + StrategyName(s);
    // For a CLI11 check, an empty string means the value is accepted, and other text is the error
    // shown.
    app.add_option(
           "--strategy", study.strategy,
           "every player plays this one (" + strategies + "); without it player i plays the (i mod 4)-th")
        ->check([](const std::string& name) {
            Strategy s;
            return StrategyFromName(name, s) ? std::string() : "no strategy '" + name + "'";
        });
    app.add_option("--seed", study.seed, "the study's seed; player i's comes from it and i");
    app.add_option("--out", study.out, "the folder for player-<i>.csv and the plots");
    app.add_option("--shard", study.shard,
                   "K/N: play only the K-th of N slices of the players (i mod N = K-1)")
        ->check([](const std::string& text) {
            int k, n;
            return ParseShard(text, k, n) ? std::string() : "not K/N with 1 <= K <= N: " + text;
        });
    app.add_option("--jobs", study.jobs, "players at once (default: one per core)")
        ->check(CLI::Range(1, 4096));
    app.add_option("--merge", study.merge,
                   "draw the plots from the CSVs of these folders (the slices of a study)")
        ->expected(1, -1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help or the error. Help gives 0 and stays a success; the library's other
        // codes all become 2.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // Merging plays nobody. Without --out the plots land in the first folder given.
    if (!study.merge.empty())
        return DrawPlots(study.merge, study.out.empty() ? study.merge.front() : study.out);
    if (study.out.empty()) {
        std::fprintf(stderr, "grovanta-sim: --out DIR is needed\n");
        return 2;
    }
    if (int status = RunStudy(study); status != 0) return status;
    // Plots every player CSV in the folder, so files left there by earlier runs or other slices
    // are drawn too.
    return DrawPlots({study.out}, study.out);
}
