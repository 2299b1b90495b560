/*
 * Checks how the timers get their tuning, first from text and then in the running scene. Short
 * texts go through DataFile::Parse and ReadTimersDef, and the result is compared with
 * DefaultTimersDef for the keys a text leaves out. Values that are out of range or of the wrong
 * type must raise a DataFileError that names the file and line. The scene test then reads the live
 * controllers and compares them with LoadTimersDef.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/DataFile.h"
#include "support/Harness.h"
#include "timers/TimersDef.h"

namespace grovanta {
namespace {

TEST(TimersDef, ReadsItsKeysInRangeAndKeepsTheDefaultsOfTheOthers) {
    struct Case {
        const char* file;
        const char* error;  // "" when it reads
        int32_t rouletteMaxcount, giftboxMaxcount;
        double offlineMaxTime;
    };
    const TimersDef d = DefaultTimersDef();
    // The numbers of the failing cases are placeholders: with an error set, they are not compared.
    const Case cases[] = {
        {"", "", d.roulette.Maxcount, d.giftboxMaxcount, d.offlineMaxTime},
        {"[RouleTimer_Ctrl]\nMaxcount = 2\n", "", 2, d.giftboxMaxcount, d.offlineMaxTime},
        {"[GiftboxTimer_Ctrl]\nMaxcount = 4\n[OfflineTimerCtrl]\nMaxTime = 3600.5\n", "", d.roulette.Maxcount,
         4, 3600.5},
        {"[RouleTimer_Ctrl]\nMaxTime = 86401\n", "timers.toml:2", 0, 0, 0},
        {"[BoxMiniAdsTimer_Ctrl]\n\nAdsMaxcount = 0\n", "timers.toml:3", 0, 0, 0},
        {"[GiftboxTimer_Ctrl]\nMaxcount = \"three\"\n", "timers.toml:2", 0, 0, 0},
        {"[OfflineTimerCtrl]\nMaxTime = 0\n", "timers.toml:2", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const platform::DataFile file = platform::DataFile::Parse(c.file, "timers.toml");
        if (std::string(c.error).empty()) {
            const TimersDef def = ReadTimersDef(file);
            EXPECT_EQ(def.roulette.Maxcount, c.rouletteMaxcount);
            EXPECT_EQ(def.giftboxMaxcount, c.giftboxMaxcount);
            EXPECT_EQ(def.offlineMaxTime, c.offlineMaxTime);
            EXPECT_EQ(def.roulette.KeyName, d.roulette.KeyName);
        } else {
            try {
                ReadTimersDef(file);
                ADD_FAILURE() << "read";
            } catch (const platform::DataFileError& e) {
                EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
            }
        }
    }
}

// The scene's timers run on the definition the tuning file gives.
TEST(TimersDef, TheScenesTimersTakeTheirTuning) {
    Harness game;
    game.Frames(1);
    const TimersDef def = LoadTimersDef();
    EXPECT_EQ(game.Get("RouleTimer_Ctrl.AdsMaxcount"), std::to_string(def.roulette.AdsMaxcount));
    EXPECT_EQ(game.Get("RouleTimer_Ctrl.KeyName"), def.roulette.KeyName);
    EXPECT_EQ(game.Get("BoxMiniAdsTimer_Ctrl.Maxcount"), std::to_string(def.boxMiniAds.Maxcount));
    EXPECT_EQ(game.Get("GiftboxTimer_Ctrl.MaxTime"), std::to_string(def.giftboxMaxTime));
    // Compared as numbers, because the text of a double can differ in its decimals from what
    // std::to_string writes.
    EXPECT_EQ(std::stod(game.Get("OfflineTimerCtrl.MaxTime")), def.offlineMaxTime);
}

}  // namespace
}  // namespace grovanta
