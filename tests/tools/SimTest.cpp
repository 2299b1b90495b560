// The balance simulator as a designer runs it: the real grovanta-sim, its
// CSVs and plots in a scratch folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. RunSim hands it to posix_spawn so that the
// simulator inherits the test's environment.
extern char** environ;

namespace grovanta {
namespace {

namespace fs = std::filesystem;

// The status stays -1 when the program could not be started, which no exit code or signal can
// produce.
struct Ran {
    int status = -1;
    std::string out, err;
};

// Binary mode keeps the bytes as they are, which the PNG signature and the CSV comparisons need. A
// file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs grovanta-sim with `args` to its end; standard output and error through files.
Ran RunSim(const std::vector<std::string>& args, const fs::path& scratch) {
    const fs::path out = scratch / "stdout.txt", err = scratch / "stderr.txt";
    std::vector<std::string> words = {GROVANTA_SIM_EXE};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers lead into the strings of `words`, so they are taken only once that vector is
    // complete; a later insertion could move the strings and leave them dangling.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files need no reader while the child runs, whereas a full pipe would block it. O_TRUNC
    // matters because each run of a test writes to the same two files, and a shorter output would
    // otherwise keep the tail of the previous one.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    Ran ran;
    // posix_spawn returns 0 on success and takes argv[0] as a path, without searching PATH.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A normal end gives the exit code. A signal gives 128 plus its number, as shells do, so
        // signal 11 reads as 139 and cannot pass for status 0 or 2.
        ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read only after waitpid, when the child has written everything.
    ran.out = ReadFile(out);
    ran.err = ReadFile(err);
    return ran;
}

// Gives each test a scratch folder named after the process and the test, so tests running at the
// same time do not share files. It is emptied before the test and removed after it.
class Sim : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ =
            fs::temp_directory_path() / ("grovanta-sim-test-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process number can come round again, so a folder left by an interrupted run may
        // already bear this name.
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
    }
    void TearDown() override { fs::remove_all(scratch_); }
    fs::path Dir(const std::string& name) const { return scratch_ / name; }
    Ran Run(std::vector<std::string> args) { return RunSim(args, scratch_); }
    fs::path scratch_;
};

// Four players of six minutes, one of each strategy.
const std::vector<std::string> kStudy = {"--players", "4", "--hours", "0.1", "--seed", "5"};

// Takes the arguments by value and extends the copy, so kStudy stays the same for each run.
std::vector<std::string> With(std::vector<std::string> args, std::initializer_list<std::string> more) {
    args.insert(args.end(), more);
    return args;
}

TEST_F(Sim, TheSameStudyWritesTheSameCsvsWhateverTheCoresOrTheSlices) {
    // This run on one job is the reference; the run on four jobs and the three slices are compared
    // with its files.
    ASSERT_EQ(Run(With(kStudy, {"--jobs", "1", "--out", Dir("one").string()})).status, 0);
    ASSERT_EQ(Run(With(kStudy, {"--jobs", "4", "--out", Dir("four").string()})).status, 0);
    ASSERT_EQ(Run(With(kStudy, {"--shard", "1/3", "--out", Dir("s1").string()})).status, 0);
    ASSERT_EQ(Run(With(kStudy, {"--shard", "2/3", "--out", Dir("s2").string()})).status, 0);
    ASSERT_EQ(Run(With(kStudy, {"--shard", "3/3", "--out", Dir("s3").string()})).status, 0);
    const char* strategies[] = {"idle", "merge-first", "upgrade-first", "video-watcher"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::string name = "player-" + std::to_string(i) + ".csv";
        const std::string csv = ReadFile(Dir("one") / name);
        EXPECT_EQ(ReadFile(Dir("four") / name), csv);
        // Slice K plays the players with i mod 3 = K - 1, and no other.
        const char* slices[] = {"s1", "s2", "s3"};
        // Players 0 and 3 belong to s1, player 1 to s2 and player 2 to s3.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(fs::exists(Dir(slices[k]) / name), k == i % 3);
        EXPECT_EQ(ReadFile(Dir(slices[i % 3]) / name), csv);
        // A header and a row for each minute, 0 to 6, each of the player's strategy.
        std::istringstream lines(csv);
        std::string line;
        // Takes the header off first, so that the loop below counts data rows only.
        std::getline(lines, line);
        EXPECT_EQ(line.rfind("minute,strategy,leaves,leaves_per_second,best_tree,", 0), 0u) << line;
        int rows = 0;
        while (std::getline(lines, line)) {
            // `rows` is also the minute expected next, so a missing, repeated or misplaced minute
            // fails here and not only in the final count.
            EXPECT_EQ(line.rfind(std::to_string(rows) + "," + strategies[i] + ",", 0), 0u) << line;
            ++rows;
        }
        EXPECT_EQ(rows, 7);
    }
    // The slices' CSVs make the study's plots.
    Ran merged = Run({"--merge", Dir("s1").string(), Dir("s2").string(), Dir("s3").string(), "--out",
                      Dir("plots").string()});
    ASSERT_EQ(merged.status, 0) << merged.err;
    // The count of 4 shows that the merge gathered the players of all three folders.
    EXPECT_EQ(merged.out.rfind("4 players; plots:", 0), 0u) << merged.out;
    // Compares the eight bytes that open a PNG. A missing plot reads as empty and fails the
    // comparison, since substr from 0 is valid on an empty string.
    for (const char* png :
         {"leaves-per-second.png", "best-tree.png", "time-to-level.png", "diamonds-by-source.png"})
        EXPECT_EQ(ReadFile(Dir("plots") / png).substr(0, 8), "\x89PNG\r\n\x1a\n") << png;
}

TEST_F(Sim, APlayerWhoMergesGrowsTreesAndLeaves) {
    ASSERT_EQ(
        Run({"--players", "2", "--hours", "0.25", "--strategy", "merge-first", "--out", Dir("m").string()})
            .status,
        0);
    std::string last;
    std::istringstream lines(ReadFile(Dir("m") / "player-1.csv"));
    // Keeps the last line, the state at the end of the run; a quarter of an hour ends at minute
    // 15.
    for (std::string line; std::getline(lines, line);) last = line;
    // minute,strategy,leaves,leaves_per_second,best_tree,...
    std::vector<std::string> cells;
    std::istringstream row(last);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    // Stops the test before the cells are indexed, should the row be short or the file empty.
    ASSERT_GE(cells.size(), 5u);
    EXPECT_EQ(cells[0], "15");
    EXPECT_EQ(cells[1], "merge-first");
    EXPECT_GT(std::stoi(cells[4]), 3) << last;
    // Checks the number of characters, so a large leaf count need not fit an int: a plain whole
    // number of four digits is at least 1000.
    EXPECT_GT(cells[2].size(), 3u) << last;
}

TEST_F(Sim, ACommandItCannotCarryOutSaysWhyWithStatusTwo) {
    // `says` is a part of the message expected on standard error, not the whole of it.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--players", "2", "--hours", "0.1"}, "--out DIR is needed"},
        {{"--players", "2", "--strategy", "speedrun", "--out", "x"}, "no strategy 'speedrun'"},
        {{"--players", "2", "--shard", "3/2", "--out", "x"}, "not K/N"},
        {{"--players", "2", "--shard", "half", "--out", "x"}, "not K/N"},
        {{"--players", "0", "--out", "x"}, "--players"},
        {{"--merge", "/nonexistent-folder-of-the-sim-test"}, "nonexistent-folder-of-the-sim-test"},
    };
    for (const Case& c : cases) {
        Ran ran = Run(c.args);
        EXPECT_EQ(ran.status, 2) << c.args[0];
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << ran.err;
    }
    // This folder exists but holds no CSVs, a different failure from the missing folder in the
    // table.
    fs::create_directories(Dir("empty"));
    Ran empty = Run({"--merge", Dir("empty").string()});
    EXPECT_EQ(empty.status, 2);
    EXPECT_NE(empty.err.find("no player-*.csv"), std::string::npos) << empty.err;
}

}  // namespace
}  // namespace grovanta
