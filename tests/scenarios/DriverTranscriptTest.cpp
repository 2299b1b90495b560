// A long session played through the real executable's driver, answer by
// answer against a transcript read through by hand: planting, drags and
// merges, potions, fever, auto-merge, upgrades to the top, special trees, the
// exchange, level-ups, languages, the back key, relaunches, time away and
// damaged preferences. A change anywhere in the game that alters what a tool
// reads shows here as the first lines that answer otherwise.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "support/GameProcess.h"

namespace grovanta {
namespace {

using platform::testing::TempFolder;

constexpr const char* kTranscript = GROVANTA_DATA_DIR "/../tests/data/driver-transcript.txt";

struct Exchange {
    std::string notes;  // the comment lines before the command, kept for a new transcript
    int line;           // of the command in the transcript, from 1
    std::string command;
    std::string answer;
};

// The commands and their answers, in order.
std::vector<Exchange> ReadTranscript(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return {};
    }
    std::vector<Exchange> exchanges;
    std::string line, notes;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') {
            notes += line + "\n";
            continue;
        }
        if (line.rfind("> ", 0) != 0) {
            error = path + ":" + std::to_string(number) + ": expected a \"> command\" line, got: " + line;
            return {};
        }
        Exchange e{std::move(notes), number, line.substr(2), ""};
        notes.clear();
        if (!std::getline(in, e.answer)) {
            error = path + ":" + std::to_string(number) + ": the last command has no answer";
            return {};
        }
        ++number;
        exchanges.push_back(std::move(e));
    }
    return exchanges;
}

TEST(DriverTranscript, ALongSessionAnswersAsTheTranscriptSays) {
    std::string error;
    const std::vector<Exchange> transcript = ReadTranscript(kTranscript, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_FALSE(transcript.empty()) << kTranscript << " holds no commands";

    TempFolder data;
    GameProcess game({"--headless", "--data-dir", data.Path(), "--seed", "20260105", "--now",
                      "2026-01-05 10:00:00", "--lang", "en", "--set", "timeServerUrl="});
    std::ostringstream played;  // the whole session as it went, for a new transcript
    std::vector<std::string> differences;
    for (const Exchange& e : transcript) {
        const std::string answer = game.Ask(e.command);
        played << e.notes << "> " << e.command << "\n" << answer << "\n";
        if (answer != e.answer && differences.size() < 12)
            differences.push_back("line " + std::to_string(e.line) + ": " + e.command +
                                  "\n    expected: " + e.answer + "\n    answered: " + answer);
    }
    EXPECT_EQ(game.Finish(), 0) << game.ErrorText();

    if (const char* out = std::getenv("GROVANTA_TRANSCRIPT_OUT")) std::ofstream(out) << played.str();
    std::string report;
    for (const std::string& d : differences) report += d + "\n";
    EXPECT_TRUE(differences.empty()) << "the first answers that differ from " << kTranscript << ":\n"
                                     << report;
}

}  // namespace
}  // namespace grovanta
