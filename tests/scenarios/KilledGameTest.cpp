// The real game, killed in the middle of play and launched again on the same
// data folder: everything the player had is there, as a phone that kills an
// app in the background expects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "support/GameProcess.h"
#include "support/PrefsFile.h"

namespace grovanta {
namespace {

using platform::testing::TempFolder;

// The arguments of a headless game on that data folder, with a fixed seed, clock and language.
std::vector<std::string> Headless(const std::string& folder) {
    return {"--headless", "--data-dir",          folder,   "--seed", "5",
            "--now",      "2024-03-01 12:00:00", "--lang", "en"};
}

// A key's value in the preferences file, as another program reading it sees
// it while the game runs; "<none>" when the file has no row for it.
std::string ValueInFile(const std::string& folder, const std::string& key) {
    return FileValue(folder + "/prefs.sqlite3", key);
}

// What a command wrote is in the file by the time its answer line arrives,
// so a kill right after any answer loses nothing the tool was told of.
TEST(KilledGame, ACommandsWritesAreInTheFileWhenItsAnswerArrives) {
    TempFolder data;
    GameProcess game(Headless(data.Path()));
    struct Case {
        const char* line;
        std::vector<const char*> keys;
    };
    const Case cases[] = {
        {"call GM.TutoPanel_Off", {}},
        // The first save of the board, half a second after the start.
        {"wait 0.6", {"TileList"}},
        {"set DataController.gold 900", {"Gold"}},
        {"pref set Marker string written", {"Marker"}},
        {"call UpgradeButton[0].PurchaseUpgrade",
         {"Gold", "GoldPerClick", "maxAllTree", "Upgrade_maxAllTree_level", "Upgrade_maxAllTree_cost"}},
        {"call TreeCoolMaker.TreeCoolMake", {"currentCoolTree"}},
        {"wait 0.3", {"TileList", "ObjChildCount"}},
        {"set DataController.Dia 12", {"DiaCount_"}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(game.Ask(c.line), "ok") << c.line;
        // The file is read before the game is asked anything more.
        std::vector<std::string> inFile;
        for (const char* key : c.keys) inFile.push_back(ValueInFile(data.Path(), key));
        for (size_t k = 0; k < c.keys.size(); ++k) {
            const std::string stored = game.Ask(std::string("pref get ") + c.keys[k]);
            EXPECT_NE(stored, "<none>") << c.line << ": " << c.keys[k];
            EXPECT_EQ(inFile[k], stored) << c.line << ": " << c.keys[k];
        }
    }
}

TEST(KilledGame, ALaunchAfterAKillFindsEverythingThePlayerHad) {
    TempFolder data;
    std::vector<std::pair<std::string, std::string>> kept;
    const char* reads[] = {"pref get TileList",
                           "get DataController.Dia",
                           "get DataController.ItemBlue",
                           "get DataController.maxAllTree",
                           "get CamZoomInOut.Camcount",
                           "get Language_Ctrl.LanguageCode",
                           "get DataController.TreeLevelInt",
                           "get UIManager.goldPerSecDisplayer"};
    std::string gold;
    {
        GameProcess game(Headless(data.Path()));
        for (const char* line :
             {"call GM.TutoPanel_Off", "set DataController.Dia 12", "set DataController.gold 900"}) {
            ASSERT_EQ(game.Ask(line), "ok") << line;
        }
        // Planting, a merge by hand, an upgrade, an exchange, a zoom and a language.
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(game.Ask("call TreeCoolMaker.TreeCoolMake"), "ok");
            ASSERT_EQ(game.Ask("wait 0.3"), "ok");
        }
        const std::string from = game.Ask("tile 3 3"), to = game.Ask("tile 5 4");
        for (const std::string& line : std::vector<std::string>{"down " + from, "frames 1", "move " + to,
                                                                "frames 1", "up " + to, "frames 1"})
            ASSERT_EQ(game.Ask(line), "ok") << line;
        for (const char* line :
             {"call UpgradeButton[0].PurchaseUpgrade", "call DiaTransfer.TransferOpen",
              "call DiaTransfer.BlueBtnx10", "call DiaTransfer.BlueBtnDia", "call CamZoomInOut.ZoomInBtn",
              "call Language_Ctrl.LanguageChoice_Spanish", "wait 2"})
            ASSERT_EQ(game.Ask(line), "ok") << line;
        for (const char* line : reads) kept.emplace_back(line, game.Ask(line));
        gold = game.Ask("get DataController.gold");
        ASSERT_NE(kept[0].second.find("5.4.2"), std::string::npos)
            << "the merge is on the board: " << kept[0].second;
        ASSERT_EQ(kept[1].second, "2") << "ten diamonds went into blue potions";
        ASSERT_EQ(kept[2].second, "10");
        game.Kill();
    }
    GameProcess again(Headless(data.Path()));
    EXPECT_EQ(again.Ask("frames 2"), "ok") << "the folder of a killed game opens again";
    for (const auto& [line, answer] : kept) EXPECT_EQ(again.Ask(line), answer) << line;
    const std::string now = again.Ask("get DataController.gold");
    EXPECT_TRUE(now.size() > gold.size() || (now.size() == gold.size() && now >= gold))
        << now << " < " << gold;
}

// A gift box's bundle earned by its video and not yet taken is in the file
// the moment the video has paid: a kill then brings the box back at the next
// launch, ready to take, and the take pays it once.
TEST(KilledGame, AGiftEarnedByAVideoComesBackAfterAKillAndIsPaidOnce) {
    TempFolder data;
    std::string bundle;
    {
        GameProcess game(Headless(data.Path()));
        for (const char* line :
             {"call GM.TutoPanel_Off", "call DataController.ItemButtonsCount 0 1 0 0 0 0 0 1", "wait 62",
              "call GiftboxLoad_Ctrl.giftbox_Btn", "call AdManager.RequestReward 12", "wait 4"})
            ASSERT_EQ(game.Ask(line), "ok") << line;
        ASSERT_EQ(game.Ask("get GiftboxLoad_Ctrl.Earned"), "true");
        bundle = game.Ask("get GiftboxLoad_Ctrl.rewardNum");
        EXPECT_EQ(ValueInFile(data.Path(), "GiftboxReward_Pending"), bundle);
        EXPECT_EQ(ValueInFile(data.Path(), "KEY_COUNTGiftbox"), "2");
        game.Kill();
    }
    std::string dia;
    {
        GameProcess again(Headless(data.Path()));
        ASSERT_EQ(again.Ask("frames 2"), "ok");
        EXPECT_EQ(again.Ask("shown GiftboxTimer_Ctrl.giftbox"), "shown");
        EXPECT_EQ(again.Ask("get GiftboxLoad_Ctrl.rewardNum"), bundle);
        const std::string before = again.Ask("get DataController.Dia");
        ASSERT_EQ(again.Ask("call GiftboxLoad_Ctrl.giftbox_Btn"), "ok");
        ASSERT_EQ(again.Ask("call GiftboxLoad_Ctrl.giftbox_RewardBtn"), "ok");
        dia = again.Ask("get DataController.Dia");
        EXPECT_EQ(std::stoi(dia) - std::stoi(before),
                  std::stoi(again.Ask("get GiftboxLoad_Ctrl.dia[" + bundle + "]")));
        EXPECT_EQ(ValueInFile(data.Path(), "GiftboxReward_Pending"), "<none>");
        EXPECT_EQ(ValueInFile(data.Path(), "KEY_COUNTGiftbox"), "2") << "the box took its key once";
        again.Kill();
    }
    GameProcess third(Headless(data.Path()));
    ASSERT_EQ(third.Ask("frames 2"), "ok");
    EXPECT_EQ(third.Ask("shown GiftboxTimer_Ctrl.giftbox"), "hidden");
    EXPECT_EQ(third.Ask("get DataController.Dia"), dia);
}

}  // namespace
}  // namespace grovanta
