// A new player's first minutes: the panels of a first start, planting with the
// create button until its charges run out and come back, and the leaves
// counting up once a second at the rate the list's total shows.

#include <gtest/gtest.h>

#include <string>

#include "forest/WarningbarShown.h"
#include "platform/BigInteger.h"
#include "scenarios/PlayerSession.h"
#include "ui/Texts.h"

namespace grovanta {
namespace {

using session::OnScreen;
using session::Press;

constexpr const char* kTutorialClose = "Canvas/Popups/TutoPanel/Dialogue/CloseBtn";

TEST(FirstSession, AFirstStartShowsTheFirstTreeAndTheTutorialAndBothGetOutOfTheWay) {
    Harness game;
    game.Frames(2);
    EXPECT_EQ(game.Get("DataController.gold"), "0");
    EXPECT_EQ(OnScreen(game, "Canvas/Popups/popupAni/NewLevel"), "shown");
    EXPECT_EQ(session::LabelText(game, "Canvas/Popups/popupAni/NewLevel/popupTreeLvText"), "Tree Level 1");
    EXPECT_EQ(game.Shown("GM.TutoPanel"), "shown");

    // The popup of the first tree closes by itself; the tutorial waits for the player.
    game.Wait(3);
    EXPECT_EQ(OnScreen(game, "Canvas/Popups/popupAni/NewLevel"), "hidden");
    EXPECT_EQ(game.Shown("GM.TutoPanel"), "shown");
    Press(game, kTutorialClose);
    EXPECT_EQ(game.Shown("GM.TutoPanel"), "hidden");

    // Closed for this run only: an unfinished tutorial comes back at the next start.
    game.Restart();
    game.Frames(2);
    EXPECT_EQ(game.Shown("GM.TutoPanel"), "shown");
    EXPECT_EQ(OnScreen(game, "Canvas/Popups/popupAni/NewLevel"), "hidden")
        << "the first tree's popup is shown once, not at every start";
}

TEST(FirstSession, TheTutorialPanelGreetsWithItsFirstSentenceInTheDevicesLanguage) {
    constexpr const char* kSentence = "Canvas/Popups/TutoPanel/Dialogue/TutoSentence";
    Harness::Options korean;
    korean.language = "ko_KR.UTF-8";
    const struct {
        Harness::Options options;
        TextSet set;
    } cases[] = {{Harness::Options{}, TextSet::English}, {korean, TextSet::Korean}};
    for (const auto& c : cases) {
        Harness game(c.options);
        game.Frames(2);
        ASSERT_EQ(game.Shown("GM.TutoPanel"), "shown");
        const std::string sentence = session::LabelText(game, kSentence);
        EXPECT_EQ(sentence, TextIn(c.set, "main", "Dialogue_0"));
        EXPECT_FALSE(sentence.empty());
    }

    // The tabs the tutorial talks about stay in sight above it.
    {
        Harness first;
        first.Frames(2);
        const platform::Rect box = session::Object(first, "Canvas/Popups/TutoPanel/Dialogue")->WorldRect();
        for (const char* tab : {"Tap_A", "Tap_B", "Tap_C", "Tap_D"}) {
            const platform::Rect t =
                session::Object(first, std::string("Canvas/TabArea/TabBar/") + tab)->WorldRect();
            EXPECT_LE(t.y + t.h, box.y) << tab << " is under the tutorial";
        }
    }

    // A language chosen while the panel is open changes the sentence with the rest of the screen.
    Harness game;
    session::Settle(game);
    Press(game, "Canvas/TopBar/OptionButton");
    Press(game, "Canvas/Popups/OptionPanel/LanguageButtons/LanguageChoice_Spanish");
    EXPECT_EQ(session::LabelText(game, kSentence), TextIn(TextSet::Spanish, "main", "Dialogue_0"));
    EXPECT_NE(TextIn(TextSet::Spanish, "main", "Dialogue_0"), TextIn(TextSet::English, "main", "Dialogue_0"));
}

TEST(FirstSession, WhatTheTutorialHidesOfTheListCannotBePressedThroughIt) {
    Harness game(session::Returning([](platform::PreferenceStore& p) {
        p.SetInt("ReviewYesCheck", 0);
        p.SetString("Gold", "100000");
    }));
    session::Settle(game);
    ASSERT_EQ(game.Shown("GM.TutoPanel"), "shown");
    Press(game, "Canvas/TabArea/TabBar/Tap_B");
    const std::string buy = "Canvas/TabArea/scrollview_B/Scroll View/Root_B/UpgradeBar_1/Upgrade/BuyButton";
    Press(game, buy);
    EXPECT_EQ(game.Get("DataController.maxCoolTree"), "3") << "pressed through the tutorial";
    EXPECT_EQ(game.Shown("GM.TutoPanel"), "shown");
    Press(game, kTutorialClose);
    Press(game, buy);
    EXPECT_EQ(game.Get("DataController.maxCoolTree"), "4");
}

TEST(FirstSession, TheCreateButtonPlantsUntilItsChargesRunOutAndRefillsThem) {
    Harness game;
    session::Settle(game);
    Press(game, kTutorialClose);
    ASSERT_EQ(game.Get("TreeCoolMaker.coolTreeCountText"), "3/3");
    ASSERT_EQ(game.Get("UIManager.TreeCountDisplayer"), "1/5");

    const char* counters[] = {"2/3", "1/3", "0/3"};
    for (int i = 0; i < 3; ++i) {
        session::Plant(game);
        EXPECT_EQ(game.Get("TreeCoolMaker.coolTreeCountText"), counters[i]);
        EXPECT_EQ(game.Get("UIManager.TreeCountDisplayer"), std::to_string(i + 2) + "/5");
    }
    EXPECT_EQ(game.Command("pref get ObjChildCount"), "4");

    // Without charges and without a blue potion the press plants nothing and says why.
    session::Plant(game);
    EXPECT_EQ(game.Get("UIManager.TreeCountDisplayer"), "4/5");
    EXPECT_NE(ShownWarning(game), -1) << "an empty create button tells the player why nothing grew";

    // The gauge brings one charge back after the refill time, and keeps going.
    game.Wait(15.1);
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), "1");
    session::Plant(game);
    EXPECT_EQ(game.Get("UIManager.TreeCountDisplayer"), "5/5");
    EXPECT_EQ(game.Command("pref get ObjChildCount"), "5");
}

TEST(FirstSession, LeavesCountUpEachSecondByTheTotalTheListShows) {
    Harness game;
    session::Settle(game);
    Press(game, kTutorialClose);
    for (int i = 0; i < 3; ++i) session::Plant(game);
    game.Frames(2);
    ASSERT_EQ(game.Get("UIManager.goldPerSecDisplayer"), "Total: 40/s");
    ASSERT_EQ(game.Call("DataController.GetGoldPerSec"), "40");

    for (int second = 0; second < 5; ++second) {
        const platform::BigInteger before = *platform::BigInteger::Parse(game.Get("DataController.gold"));
        game.Wait(1);
        const platform::BigInteger after = *platform::BigInteger::Parse(game.Get("DataController.gold"));
        EXPECT_EQ((after - before).ToString(), "40") << "second " << second;
        // The counter at the top shows the same leaves, in the game's number form.
        EXPECT_EQ(game.Get("UIManager.goldDisplayer"),
                  game.Call("BigIntegerCtrl_global.ChangeMoney", game.Get("DataController.gold")));
    }
}

}  // namespace
}  // namespace grovanta
