// The best-score record against the runtime's own binary formatter: Mono's,
// through tests/tools/NrbfRoundTrip.cs. The build makes the tool where Mono's
// compiler and runtime are installed (mono-mcs, mono-runtime); elsewhere the
// test says it was skipped.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "minigames/slidingtile/GameSerializer.h"

#ifndef GROVANTA_MONO
#define GROVANTA_MONO ""
#define GROVANTA_NRBF_TOOL ""
#endif

namespace grovanta::slidingtile {
namespace {

// The tool's output lines, or nullopt when it did not run to a clean end.
std::optional<std::vector<std::string>> RunTool(const std::string& arguments) {
    // The shell parses this line, so the arguments must be text it passes through unchanged, such
    // as numbers or a Base64 record. 2>&1 puts the tool's error text into the output that a
    // failure prints, and any warning would count as an output line too.
    const std::string command =
        std::string(GROVANTA_MONO) + " " + GROVANTA_NRBF_TOOL + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    // The pipe is read to its end before pclose, so the tool is not cut off while it still writes.
    char chunk[4096];
    while (size_t n = fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
    // A wait status other than 0 covers an error exit and a killed process alike. ADD_FAILURE
    // marks the test failed but goes on, so the caller's ASSERT on nullopt is what stops it.
    if (pclose(pipe) != 0) {
        ADD_FAILURE() << command << "\n" << output;
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct MonoCase {
    const char* name;
    std::vector<float> amounts;  // entry i has index i
};
void PrintTo(const MonoCase& c, std::ostream* out) { *out << c.name; }

class MonoRoundTrip : public testing::TestWithParam<MonoCase> {
  protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so RunTool is not reached without a
        // runtime.
        if (std::string(GROVANTA_MONO).empty())
            GTEST_SKIP() << "Mono is not installed (mono-mcs, mono-runtime)";
    }

    RB_PlayerData Data() const {
        RB_PlayerData data;
        for (size_t i = 0; i < GetParam().amounts.size(); ++i) {
            data.scores.push_back(ScoreAmount{static_cast<int32_t>(i), GetParam().amounts[i]});
        }
        return data;
    }
};

TEST_P(MonoRoundTrip, ItsRecordIsOursByteForByte) {
    // Nine digits read back to the same float.
    std::ostringstream arguments;
    // The stream's default of six digits could lose bits; at nine, 123.456f goes out as
    // 123.456001.
    arguments.precision(9);
    arguments << "write";
    for (float amount : GetParam().amounts) arguments << ' ' << amount;
    std::optional<std::vector<std::string>> lines = RunTool(arguments.str());
    ASSERT_TRUE(lines && lines->size() == 1);
    // Comparing the encoded text catches differences in layout that reading the values back would
    // not show.
    EXPECT_EQ((*lines)[0], WritePlayerData(Data()));
    std::string why;
    std::optional<RB_PlayerData> read = ReadPlayerData((*lines)[0], &why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(*read, Data());
}

TEST_P(MonoRoundTrip, OurRecordReadsThereAndComesBackTheSame) {
    const std::string ours = WritePlayerData(Data());
    std::optional<std::vector<std::string>> lines = RunTool("read " + ours);
    ASSERT_TRUE(lines);
    // One line per entry, then the record as the tool writes it again.
    ASSERT_EQ(lines->size(), GetParam().amounts.size() + 1);
    for (size_t i = 0; i < GetParam().amounts.size(); ++i) {
        // The float is compared by its bits, so no decimal formatting can hide a difference: 5.0f
        // at index 0 expects "0 1084227584".
        EXPECT_EQ((*lines)[i],
                  std::to_string(i) + " " + std::to_string(std::bit_cast<int32_t>(GetParam().amounts[i])));
    }
    EXPECT_EQ(lines->back(), ours);
}

INSTANTIATE_TEST_SUITE_P(Records, MonoRoundTrip,
                         testing::Values(MonoCase{"NoEntries", {}}, MonoCase{"ZeroBest", {0.0f}},
                                         MonoCase{"Best2048", {2048.0f}}, MonoCase{"Fraction", {123.456f}},
                                         MonoCase{"TwoEntries", {5.0f, 7.0f}},
                                         MonoCase{"FiveEntries", {1.0f, 2.0f, 3.0f, 4.0f, 5.5f}}),
                         [](const testing::TestParamInfo<MonoCase>& info) { return info.param.name; });

}  // namespace
}  // namespace grovanta::slidingtile
