// The checked scene kept between runs: a start from the kept copy builds the
// same scene as one from the files, and a copy that is damaged, stale or
// foreign is never used: the files are read and checked again, faults and all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneDump.h"
#include "platform/DataFile.h"
#include "platform/SceneCache.h"
#include "platform/TempFolder.h"
#include "scenes/SceneHooks.h"
#include "support/GameProcess.h"
#include "support/Harness.h"
#include "support/Shell.h"

namespace grovanta {
namespace {

using platform::testing::ReadBytes;
using platform::testing::TempFolder;
using platform::testing::WriteBytes;

// The one kept copy of the main scene in `folder`; "" when there is none or more than one.
std::string KeptIn(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("scene-Play_01-", 0) == 0) found.push_back(entry.path());
    return found.size() == 1 ? found[0] : "";
}

class SceneCache : public ::testing::Test {
  protected:
    // As the game starts: pictures checked against the art, the checked scene kept.
    void SetUp() override {
        CheckScenePicturesAgainstTheArt();
        platform::SetSceneCacheFolder(cache_.Path());
    }
    void TearDown() override {
        SetScenePictureCheck({});
        platform::SetSceneCacheFolder("");
        platform::SetDataDirectory("");
    }

    // A copy of the shipped data in a folder of its own (a new folder is a
    // new data folder to the run's own memory of what it read), with `file`
    // changed where `from` is written; the scene data points at it.
    void UseCopy(const std::string& file = "", const std::string& from = "", const std::string& to = "") {
        platform::SetDataDirectory("");
        copies_.emplace_back(std::make_unique<TempFolder>());
        const std::string folder = copies_.back()->Path();
        for (const char* part : {"scene", "scenes", "text"})
            std::filesystem::copy(platform::DataPath(part), folder + "/" + part,
                                  std::filesystem::copy_options::recursive);
        if (!file.empty()) {
            std::string text = ReadBytes(folder + "/" + file);
            const size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
            WriteBytes(folder + "/" + file, text);
        }
        platform::SetDataDirectory(folder);
    }
    std::string Kept() const { return KeptIn(cache_.Path()); }
    size_t KeptCopies() const {
        size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(cache_.Path()))
            n += entry.path().filename().string().rfind("scene-Play_01-", 0) == 0;
        return n;
    }
    // The scene of a new game on the current data, as text.
    std::string BuiltScene() {
        Harness game;
        return DumpScene(game.Engine());
    }

    TempFolder cache_;
    std::vector<std::unique_ptr<TempFolder>> copies_;
};

TEST_F(SceneCache, AKeptSceneBuildsTheSameSceneAsItsFiles) {
    UseCopy();
    const int hits = platform::SceneCacheHits();
    const std::string fromFiles = BuiltScene();
    EXPECT_EQ(platform::SceneCacheHits(), hits);
    ASSERT_TRUE(std::filesystem::is_regular_file(Kept()));
    UseCopy();
    EXPECT_EQ(BuiltScene(), fromFiles);
    EXPECT_EQ(platform::SceneCacheHits(), hits + 1);
}

// Each damage is found by the copy's own checks; the scene is then read from
// its files, and the copy written again, whole.
TEST_F(SceneCache, ADamagedCopyIsReadAgainFromTheFilesAndWrittenAnew) {
    UseCopy();
    const std::string fromFiles = BuiltScene();
    const std::string good = ReadBytes(Kept());
    ASSERT_GT(good.size(), 64u);
    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good, otherKey = good, longer = good + "x";
    flipped[good.size() / 2] ^= 0x20;
    otherKey[9] ^= 0x01;
    const Damage damages[] = {
        {"cut in half", good.substr(0, good.size() / 2)},
        {"a byte changed", flipped},
        {"another key", otherKey},
        {"a byte more", longer},
        {"empty", ""},
        {"not ours", std::string(4096, '\x7f')},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        WriteBytes(Kept(), d.bytes);
        UseCopy();
        const int hits = platform::SceneCacheHits();
        EXPECT_EQ(BuiltScene(), fromFiles);
        EXPECT_EQ(platform::SceneCacheHits(), hits);
        EXPECT_EQ(ReadBytes(Kept()), good);
    }
}

// Two builds or two data folders each keep their own copy instead of
// replacing each other's at every start; a few are kept, the newest.
TEST_F(SceneCache, EachVersionOfTheFilesKeepsItsOwnCopyAndAFewAreKept) {
    UseCopy();
    const std::string shipped = BuiltScene();
    for (int y = 151; y <= 155; ++y) {
        UseCopy("scenes/Play_01/notice.toml", "rect = [60, 150, 600, 72]",
                "rect = [60, " + std::to_string(y) + ", 600, 72]");
        BuiltScene();
    }
    EXPECT_EQ(KeptCopies(), 4u);
    UseCopy("scenes/Play_01/notice.toml", "rect = [60, 150, 600, 72]", "rect = [60, 155, 600, 72]");
    const int hits = platform::SceneCacheHits();
    EXPECT_NE(BuiltScene().find("rect=60,155,600,72"), std::string::npos);
    EXPECT_EQ(platform::SceneCacheHits(), hits + 1);
    UseCopy();
    EXPECT_EQ(BuiltScene(), shipped);
    EXPECT_EQ(KeptCopies(), 4u);
}

// A scene file or a text table changed since the copy was kept: the files are
// checked again, so a fault is named by its file and line as on a first start.
TEST_F(SceneCache, AChangedFileIsCheckedAgain) {
    UseCopy();
    BuiltScene();
    struct Change {
        const char* file;
        const char* from;
        const char* to;
        const char* fault;
    };
    const Change changes[] = {
        {"scenes/Play_01/notice.toml", "class = \"Notice\"", "class = \"Notices\"",
         "scenes/Play_01/notice.toml:14: unknown class Notices"},
        {"scenes/Play_01/notice.toml", "sprite = \"UI/PanelDark\"", "sprite = \"UI/PanelDusk\"",
         "scenes/Play_01/notice.toml:11: Image.sprite: no picture \"UI/PanelDusk\""},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.to);
        UseCopy(c.file, c.from, c.to);
        try {
            Harness game;
            ADD_FAILURE() << "built with " << c.to;
        } catch (const platform::DataFileError& e) {
            EXPECT_STREQ(e.what(), c.fault);
        }
    }
    // And a change that is sound shows in the scene built from it.
    UseCopy("scenes/Play_01/notice.toml", "rect = [60, 150, 600, 72]", "rect = [60, 160, 600, 72]");
    EXPECT_NE(BuiltScene().find("rect=60,160,600,72"), std::string::npos);
}

// The game keeps it in the player's cache folder, and its next start builds from it.
TEST(SceneCacheOfTheGame, IsKeptUnderXdgCacheHome) {
    TempFolder data, cache;
    const char* before = std::getenv("XDG_CACHE_HOME");
    const std::string saved = before ? before : "";
    setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
    const std::vector<std::string> args = {"--headless", "--data-dir", data.Path(), "--seed", "3"};
    {
        GameProcess first(args);
        EXPECT_EQ(first.Ask("scene"), "Play_01");
        EXPECT_EQ(first.Finish(), 0);
    }
    const std::string kept = KeptIn(cache.File("grovanta"));
    ASSERT_NE(kept, "");
    const std::string bytes = ReadBytes(kept);
    EXPECT_GT(bytes.size(), 1000u);
    {
        GameProcess second(args);
        EXPECT_EQ(second.Ask("get DataController.currentCoolTree"), "3");
        EXPECT_EQ(second.Finish(), 0);
    }
    EXPECT_EQ(ReadBytes(kept), bytes);
    if (before)
        setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

// The text tables are kept as checked too, and a table edited since is read
// and checked again: its fault still stops the start with its file and line.
TEST(SceneCacheOfTheGame, ItsTextTablesAreKeptAndAnEditedOneIsCheckedAgain) {
    TempFolder root;
    // A copy of its own of the data beside the game, so the test may edit what the real executable reads.
    const std::string exe = CopyOfTheGame(root.Path(), GameData::Copied);
    const std::string run = "printf 'frames 2\\ndump " + root.File("%s") +
                            "\\n' | XDG_CACHE_HOME=" + root.File("cache") + " " + exe +
                            " --headless --data-dir " + root.File("%s") +
                            " --seed 3 --now '2024-03-01 12:00:00' --lang ko --set timeServerUrl=";
    auto play = [&](const std::string& dump, const std::string& folder, int& status) {
        std::string command = run;
        command.replace(command.find("%s"), 2, dump);
        command.replace(command.find("%s"), 2, folder);
        return Shell(command, status);
    };
    int status = 0;
    std::string out = play("first.txt", "one", status);
    ASSERT_EQ(status, 0) << out;
    size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root.File("cache/grovanta")))
        kept += entry.path().filename().string().rfind("text-", 0) == 0;
    EXPECT_EQ(kept, 6u);
    out = play("second.txt", "two", status);
    ASSERT_EQ(status, 0) << out;
    const std::string first = ReadBytes(root.File("first.txt"));
    EXPECT_NE(first.find("\xed"), std::string::npos) << "Korean texts on the screen";
    EXPECT_TRUE(ReadBytes(root.File("second.txt")) == first) << "the scenes differ";
    const std::string ko = root.File("data/text/ko.toml");
    std::string text = ReadBytes(ko);
    const size_t at = text.find("[main]\n");
    ASSERT_NE(at, std::string::npos);
    text.insert(at + 7, "NoSuchSlot = \"x\"\n");
    WriteBytes(ko, text);
    const int line =
        static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at) + 7, '\n')) + 1;
    out = play("third.txt", "three", status);
    EXPECT_EQ(status, 2) << out;
    EXPECT_NE(out.find("ko.toml:" + std::to_string(line) + ": unknown slot main.NoSuchSlot"),
              std::string::npos)
        << out;
}

}  // namespace
}  // namespace grovanta
