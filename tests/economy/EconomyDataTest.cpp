/*
 * Checks that LoadEconomyData accepts the shipped economy file and refuses damaged copies with a
 * DataFileError that carries the file and the line. The first two tests read the shipped numbers
 * directly. The others share a fixture with a temporary folder: most of them copy the data there
 * with one string changed and then redirect the global data directory to the copy. Two of them go
 * on to build a whole Harness, to show that the fault passes out of scene building and leaves
 * nothing behind for the next game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "economy/EconomyData.h"
#include "platform/BigInteger.h"
#include "platform/TempFolder.h"
#include "platform/DataFile.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using platform::BigInteger;

TEST(EconomyData, TheShippedFileHasSixtyLevelsEightUpgradesAndSpecialTrees) {
    EconomyData data = LoadEconomyData();
    ASSERT_EQ(data.trees.size(), 60u);
    for (size_t i = 0; i < data.trees.size(); ++i)
        EXPECT_EQ(data.trees[i].level, static_cast<int32_t>(i) + 1);
    EXPECT_EQ(data.upgrades.size(), 8u);
    // An empty list would let the loop below pass without checking a single row.
    ASSERT_FALSE(data.specials.empty());
    for (const SpecialRowData& s : data.specials) {
        EXPECT_GT(s.itemNum, 99) << s.itemName;
        EXPECT_GT(s.currentDia, 0) << s.itemName;
        EXPECT_GT(s.TreeCount, 0) << s.itemName << " would not count in the totals";
    }
    EXPECT_EQ(data.upgrades[0].startCurrentCost, 100);
}

// Two level-n trees merge into one level-(n+1) tree: it must pay more than the two did.
TEST(EconomyData, EveryMergePaysMoreThanTheTwoTreesItTakes) {
    EconomyData data = LoadEconomyData();
    // The last level has no successor to compare with. Writing n + 1 < size() also holds for an
    // empty list, where size() - 1 would wrap around.
    for (size_t n = 0; n + 1 < data.trees.size(); ++n) {
        // The amounts outgrow 64 bits (level 60 pays 3010000000000000000000000), so the doubling
        // and the comparison stay in BigInteger.
        BigInteger two = *BigInteger::Parse(data.trees[n].startGoldPerSecStr) * BigInteger(2);
        BigInteger merged = *BigInteger::Parse(data.trees[n + 1].startGoldPerSecStr);
        EXPECT_GT(merged, two) << "level " << n + 1 << " to " << n + 2;
    }
}

// A copy of the shipped file with one line changed, in a data folder of its own.
class BrokenEconomyFile : public ::testing::Test {
  protected:
    // The redirect outlives the fixture object, so it is undone here, which also covers a test
    // that a fatal assertion ended early.
    void TearDown() override { platform::SetDataDirectory(""); }

    // Replaces the first occurrence of `from` and points the scene data at the copy.
    void WriteWith(const std::string& from, const std::string& to) {
        // Reads from whatever the data directory is now, so an earlier redirect must be undone
        // before the next call. Otherwise the new fault would be added to the previous one and the
        // folder copied onto itself.
        std::ifstream in(platform::DataDirectory() + "/scene/economy.toml");
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        auto at = s.find(from);
        // Fails by name when the shipped text no longer contains the string, instead of testing an
        // unchanged copy.
        ASSERT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        // Every other scene file as shipped, so only this one is at fault.
        std::filesystem::copy(
            platform::DataDirectory() + "/scene", folder_.Path() + "/scene",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy(
            platform::DataDirectory() + "/text", folder_.Path() + "/text",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy(
            platform::DataDirectory() + "/scenes", folder_.Path() + "/scenes",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        // Written after the copies, which would otherwise overwrite it with the shipped file. The
        // redirect comes last because the copies above still read from DataDirectory().
        platform::testing::WriteBytes(folder_.File("scene/economy.toml"), s);
        platform::SetDataDirectory(folder_.Path());
    }
    // Gives the 1-based number of the first line containing the text, or -1 when no line has it or
    // the file cannot be opened.
    int LineOf(const std::string& needle) {
        std::ifstream in(folder_.File("scene/economy.toml"));
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (line.find(needle) != std::string::npos) return n;
        return -1;
    }

    platform::testing::TempFolder folder_;
};

// One edit and a fragment its error message must contain. The new text must first occur on the
// altered line, because LineOf searches for it: a seventh row reading "level = 8," comes before
// the real eighth row, so the altered one is found.
struct Fault {
    const char* from;
    const char* to;
    const char* reason;
};

TEST_F(BrokenEconomyFile, NamesTheFileAndTheLineOfTheFault) {
    const Fault faults[] = {
        {"level = 7,", "level = 8,", "must stand for level 7"},
        {"startGoldPerSecStr = \"156\"", "startGoldPerSecStr = \"lots\"", "decimal digits"},
        {"itemNum = 101", "itemNum = 42", "outside"},
        {"itemName = \"Amber Tree\", currentDia = 20", "itemName = \"Ruby Tree\", currentDia = 20",
         "used by two rows"},
        {"maxlevel = 18", "maxlevel = \"18\"", "whole number"},
        {"startCurrentCost = 300", "startCurrentCost = 300 startCurrentCost", "economy.toml"},
    };
    for (const Fault& f : faults) {
        WriteWith(f.from, f.to);
        try {
            LoadEconomyData();
            ADD_FAILURE() << "loaded with " << f.to;
        } catch (const platform::DataFileError& e) {
            EXPECT_NE(std::string(e.what()).find(f.reason), std::string::npos) << e.what();
            EXPECT_EQ(e.File(), folder_.File("scene/economy.toml"));
            EXPECT_EQ(e.Line(), LineOf(f.to)) << e.what();
        }
        platform::SetDataDirectory("");
    }
}

// The scene is not built half-way on broken data: the fault reaches main, which reports it and exits 2.
TEST_F(BrokenEconomyFile, StopsTheSceneFromBeingBuilt) {
    WriteWith("maxlevel = 90", "maxlevel = 0");
    try {
        Harness game;
        ADD_FAILURE() << "the scene was built";
    } catch (const platform::DataFileError& e) {
        EXPECT_EQ(e.File(), folder_.File("scene/economy.toml"));
        EXPECT_EQ(e.Line(), LineOf("maxlevel = 0"));
    }
}

// A game started after a build that failed half-way finds its own controllers,
// not the ones of the scene that was never finished.
TEST_F(BrokenEconomyFile, AGameStartedAfterAFailedBuildRunsOnItsOwnScene) {
    WriteWith("maxlevel = 90", "maxlevel = 0");
    // When a constructor throws, the object's own destructor is normally skipped, so the clean-up
    // after the half-built scene cannot rely on it.
    EXPECT_THROW(Harness{}, platform::DataFileError);
    platform::SetDataDirectory("");
    Harness game;
    game.Frames(1);
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "3");
    EXPECT_EQ(game.Get("TreeCoolMaker.coolTreeCountText"), "3/3");
    EXPECT_EQ(game.Call("DragAndDrop.MouseUpCheck"), "ok");
    // One tree of level 1 on tile 3,3: the last number of an entry is the level.
    EXPECT_EQ(game.Command("pref get TileList"), "3.3.1");
}

// WriteWith is not called here, so the folder holds no economy file and the error must name the
// path that was tried.
TEST_F(BrokenEconomyFile, AMissingFileIsNamed) {
    platform::SetDataDirectory(folder_.Path());
    try {
        LoadEconomyData();
        ADD_FAILURE() << "loaded a missing file";
    } catch (const platform::DataFileError& e) {
        EXPECT_EQ(e.File(), folder_.File("scene/economy.toml"));
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
    }
}

// The whole row goes, with its comma and line break, so the file is still valid TOML and just the
// number of rows is wrong.
TEST_F(BrokenEconomyFile, FiftyNineTreeRowsAreRefused) {
    WriteWith(
        "  { itemName = \"World Tree\", level = 60, startGoldPerSecStr = \"3010000000000000000000000\" },\n",
        "");
    EXPECT_THROW(LoadEconomyData(), platform::DataFileError);
}

}  // namespace
}  // namespace grovanta
