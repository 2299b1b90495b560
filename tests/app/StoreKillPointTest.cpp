// The store's kill point: a run that kills itself at a chosen store write or
// commit, as the system kills an app, for the kill soak.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/SqlitePreferenceStore.h"
#include "platform/TempFolder.h"
#include "support/GameProcess.h"

namespace grovanta {
namespace {

using platform::SqlitePreferenceStore;
using platform::testing::TempFolder;

std::vector<std::string> Headless(const std::string& folder, const std::string& killPoint) {
    std::vector<std::string> args = HeadlessOn(folder);
    if (!killPoint.empty()) args.insert(args.end(), {"--set", "storeKillAt=" + killPoint});
    return args;
}

TEST(StoreKillPoint, ReadsWriteOrCommitAndACountFromOne) {
    struct Case {
        const char* text;
        bool reads;
        SqlitePreferenceStore::KillPoint point;
        int64_t count;
    };
    const Case cases[] = {
        {"write:1", true, SqlitePreferenceStore::KillPoint::BeforeWrite, 1},
        {"commit:250", true, SqlitePreferenceStore::KillPoint::AfterCommit, 250},
        {"write:0", false, {}, 0},
        {"commit:-3", false, {}, 0},
        {"commit:", false, {}, 0},
        {"write:12x", false, {}, 0},
        {"flush:4", false, {}, 0},
        {"40", false, {}, 0},
        {"write:9999999999999", false, {}, 0},
    };
    for (const Case& c : cases) {
        SqlitePreferenceStore::KillPoint point{};
        int64_t count = 0;
        ASSERT_EQ(SqlitePreferenceStore::ParseKillPoint(c.text, point, count), c.reads) << c.text;
        if (!c.reads) continue;
        EXPECT_EQ(point, c.point) << c.text;
        EXPECT_EQ(count, c.count) << c.text;
    }
}

// A run told to die at a store write or commit dies there by SIGKILL, with
// no quit; the folder opens again and holds every value answered before,
// and the line that was running only when its commit was done.
TEST(StoreKillPoint, TheGameKillsItselfThereAndTheFolderOpensAgain) {
    for (const char* killPoint : {"write:40", "commit:12"}) {
        const bool afterCommit = std::string(killPoint).rfind("commit:", 0) == 0;
        TempFolder data;
        std::string dia;
        {
            GameProcess game(Headless(data.Path(), killPoint));
            int answered = 0;
            for (int k = 1; k < 200; ++k) {
                const std::string line = "set DataController.Dia " + std::to_string(k);
                if (game.Ask(line) != "ok") break;
                dia = std::to_string(k);
                ++answered;
            }
            EXPECT_GT(answered, 0) << killPoint << ": it died at the start";
            EXPECT_LT(answered, 199) << killPoint << ": it never reached its kill point";
            EXPECT_EQ(game.Finish(false), 128 + SIGKILL) << killPoint;
        }
        GameProcess again(Headless(data.Path(), ""));
        EXPECT_EQ(again.Ask("get DataController.Dia"), afterCommit ? std::to_string(std::stoi(dia) + 1) : dia)
            << killPoint;
        EXPECT_EQ(again.Finish(), 0);
    }
}

TEST(StoreKillPoint, ASettingThatDoesNotReadIsLoggedAndNoKillComes) {
    TempFolder data;
    GameProcess game(Headless(data.Path(), "commit:soon"));
    for (int k = 0; k < 30; ++k) ASSERT_EQ(game.Ask("set DataController.Dia " + std::to_string(k)), "ok");
    EXPECT_EQ(game.Finish(), 0);
    EXPECT_NE(game.ErrorText().find("storeKillAt = commit:soon is not write:N or commit:N"),
              std::string::npos)
        << game.ErrorText();
}

}  // namespace
}  // namespace grovanta
