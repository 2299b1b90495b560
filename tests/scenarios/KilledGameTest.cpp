// The real game, killed in the middle of play and launched again on the same
// data folder: everything the player had is there, as a phone that kills an
// app in the background expects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "support/GameProcess.h"

namespace grovanta {
namespace {

using platform::testing::TempFolder;

// The arguments of a headless game on that data folder, with a fixed seed, clock and language.
std::vector<std::string> Headless(const std::string& folder) {
    return {"--headless", "--data-dir",          folder,   "--seed", "5",
            "--now",      "2024-03-01 12:00:00", "--lang", "en"};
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

}  // namespace
}  // namespace grovanta
