// The gift box: from tree level 7 on, a box shows 1 s + giftTimer (30 to 60
// s) after a start while a gift-box key is left; its bundle is paid for a
// video, once, and a bundle earned and not taken survives a relaunch.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/Services.h"
#include "platform/DataFile.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "support/FirstStart.h"
#include "support/Harness.h"
#include "timers/GiftboxLoad_Ctrl.h"
#include "timers/GiftboxTimer_Ctrl.h"
#include "timers/TimersDef.h"

namespace grovanta {
namespace {

// Canvas points of the box at rest, the popup's video (and take) button and its close mark.
constexpr float kBoxX = 552, kBoxY = 550;
constexpr float kVideoX = 360, kVideoY = 834;
constexpr float kCloseX = 560, kCloseY = 378;

// The first tree of level 7 on the board: the store starts the gift box's cycle now.
void ReachLevel7(Harness& game) {
    ASSERT_EQ(game.Call("DataController.ItemButtonsCount", 0, 1, 0, 0, 0, 0, 0, 1), "ok");
    ASSERT_EQ(game.Get("DataController.TreeLevelInt"), "7");
    game.Call("TreeLevelPopup.Close");
}

// A game past the tutorial whose best tree reaches level 7 on its first frame.
void StartAtLevel7(Harness& game) {
    FirstFrameWithPopupClosed(game);
    ReachLevel7(game);
}

// "x" + n, as the counters write it (appended: GCC 12 warns falsely on "x" + text).
std::string Times(int n) {
    std::string text = "x";
    text += std::to_string(n);
    return text;
}

float GiftTimer(Harness& game) { return std::stof(game.Get("GiftboxLoad_Ctrl.giftTimer")); }

// From a cycle that began just now: runs until the box has shown (1 s + giftTimer), then lets it land.
void WaitForTheBox(Harness& game) {
    game.Wait(1 + GiftTimer(game) + 0.1);
    ASSERT_EQ(game.Shown("GiftboxTimer_Ctrl.giftbox"), "shown");
    game.Wait(1);
}

// The box tapped and its popup settled.
void OpenThePopup(Harness& game) {
    game.Tap(kBoxX, kBoxY);
    ASSERT_EQ(game.Shown("GiftboxLoad_Ctrl.GiftPopupPanel"), "shown");
    game.Wait(0.3);
}

// The video button pressed and its video watched: the bundle is earned.
void WatchTheVideo(Harness& game) {
    game.Tap(kVideoX, kVideoY);
    ASSERT_EQ(game.Get("AdManager.ItemType"), "12") << "the code is set at the press";
    game.Wait(4);
    ASSERT_EQ(game.Get("GiftboxLoad_Ctrl.Earned"), "true");
}

struct Counts {
    int dia, tket, blue, red;
};
Counts Have(Harness& game) {
    return {std::stoi(game.Get("DataController.Dia")), std::stoi(game.Get("DataController.Ticket")),
            std::stoi(game.Get("DataController.ItemBlue")), std::stoi(game.Get("DataController.ItemRed"))};
}
void ExpectPaid(const Counts& before, const Counts& after, const GiftBundleDef& b) {
    EXPECT_EQ(after.dia - before.dia, b.dia);
    EXPECT_EQ(after.tket - before.tket, b.tket);
    EXPECT_EQ(after.blue - before.blue, b.blue);
    EXPECT_EQ(after.red - before.red, b.red);
}

TEST(GiftboxLoad_Ctrl, TheBoxShowsOneSecondAndItsWaitAfterTheStartAndTheDrawFollowsTheSeed) {
    std::set<std::string> waits, bundles;
    for (uint64_t seed : {1, 2, 3, 5, 8, 13, 21, 34}) {
        SCOPED_TRACE(seed);
        Harness::Options o = TutorialDone();
        o.seed = seed;
        Harness game(o);
        StartAtLevel7(game);
        const float wait = GiftTimer(game);
        const int bundle = std::stoi(game.Get("GiftboxLoad_Ctrl.rewardNum"));
        EXPECT_GE(wait, 30.f);
        EXPECT_LE(wait, 60.f);
        EXPECT_GE(bundle, 0);
        EXPECT_LE(bundle, 4);
        const std::string drawn = game.Get("GiftboxLoad_Ctrl.giftTimer");
        waits.insert(drawn);
        bundles.insert(game.Get("GiftboxLoad_Ctrl.rewardNum"));

        game.Wait(0.9);
        EXPECT_EQ(game.Get("GiftboxLoad_Ctrl.giftbool"), "false")
            << "the check comes a second after the start";
        EXPECT_EQ(game.Get("GiftboxLoad_Ctrl.giftTimer"), drawn) << "and the countdown with it";
        game.Wait(0.2);
        EXPECT_EQ(game.Get("GiftboxLoad_Ctrl.giftbool"), "true");
        game.Wait(wait - 0.2);
        EXPECT_EQ(game.Shown("GiftboxTimer_Ctrl.giftbox"), "hidden");
        EXPECT_EQ(game.Command("pref get KEY_COUNTGiftbox"), "3");
        game.Wait(0.15);
        EXPECT_EQ(game.Shown("GiftboxTimer_Ctrl.giftbox"), "shown");
        EXPECT_EQ(game.Get("GiftboxLoad_Ctrl.giftbool"), "false");
        EXPECT_EQ(game.Command("pref get KEY_COUNTGiftbox"), "2") << "the box used a key";

        // Landed, its popup shows the drawn bundle and no other.
        game.Wait(1);
        OpenThePopup(game);
        for (int k = 0; k < GiftboxLoad_Ctrl::kBundles; ++k)
            EXPECT_EQ(game.Shown("GiftboxLoad_Ctrl.giftbar[" + std::to_string(k) + "]"),
                      k == bundle ? "shown" : "hidden")
                << k;
    }
    EXPECT_GT(waits.size(), 4u) << "the wait follows the seed";
    EXPECT_GT(bundles.size(), 2u) << "the bundle follows the seed";
}

// Level 6 at the start, level 7 a while later: the cycle runs from that moment;
// a later start step while the box is up leaves that box as it is.
TEST(GiftboxLoad_Ctrl, ALevelSevenReachedLaterStartsTheCycleFromThatMoment) {
    Harness game(TutorialDone());
    FirstFrameWithPopupClosed(game);
    ASSERT_EQ(game.Call("DataController.ItemButtonsCount", 0, 1, 0, 0, 0, 0, 1), "ok");
    game.Wait(70);
    EXPECT_EQ(game.Shown("GiftboxTimer_Ctrl.giftbox"), "hidden");
    EXPECT_EQ(game.Command("pref get KEY_COUNTGiftbox"), "3");
    ReachLevel7(game);
    const float wait = GiftTimer(game);
    game.Wait(1 + wait - 0.05);
    EXPECT_EQ(game.Shown("GiftboxTimer_Ctrl.giftbox"), "hidden");
    game.Wait(0.1);
    EXPECT_EQ(game.Shown("GiftboxTimer_Ctrl.giftbox"), "shown");

    const std::string bundle = game.Get("GiftboxLoad_Ctrl.rewardNum");
    ASSERT_EQ(game.Call("GiftboxLoad_Ctrl.Start"), "ok");
    EXPECT_EQ(game.Get("GiftboxLoad_Ctrl.rewardNum"), bundle);
    EXPECT_EQ(game.Shown("GiftboxTimer_Ctrl.giftbox"), "shown");
    game.Wait(62);
    EXPECT_EQ(game.Command("pref get KEY_COUNTGiftbox"), "2") << "no second box, no second key";
}

TEST(GiftboxLoad_Ctrl, NoBoxComesBelowLevelSevenOrWithoutAKey) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;  // after the first frame
    };
    const Case cases[] = {
        {"best tree level 6", {"call DataController.ItemButtonsCount 0 1 0 0 0 0 1"}},
        {"no key left at the check",
         {"call DataController.ItemButtonsCount 0 1 0 0 0 0 0 1", "set GiftboxTimer_Ctrl.Keycount 0"}},
        {"keys taken by videos during the countdown",
         {"call DataController.ItemButtonsCount 0 1 0 0 0 0 0 1", "wait 1.1", "call AdManager.RewardVideo_6",
          "wait 3.5", "call AdManager.RewardVideo_6", "wait 3.5", "call AdManager.RewardVideo_6",
          "wait 3.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness game(TutorialDone());
        FirstFrameWithPopupClosed(game);
        for (const std::string& line : c.lines) ASSERT_EQ(game.Command(line), "ok") << line;
        game.Wait(62);
        EXPECT_EQ(game.Shown("GiftboxTimer_Ctrl.giftbox"), "hidden");
        EXPECT_EQ(game.Get("GiftboxLoad_Ctrl.giftbool"), "false") << "the countdown has ended or never ran";
        EXPECT_EQ(game.Get("DataController.Dia"), "0");
    }
}

TEST(GiftboxLoad_Ctrl, AfterTheVideoOnlyTheTakeLeadsOnAndPaysOnce) {
    Harness game(TutorialDone());
    StartAtLevel7(game);
    WaitForTheBox(game);
    OpenThePopup(game);
    const int bundle = std::stoi(game.Get("GiftboxLoad_Ctrl.rewardNum"));
    const GiftBundleDef def = LoadTimersDef().giftBundles[bundle];
    const Counts before = Have(game);
    WatchTheVideo(game);
    auto* gift = game.Find<GiftboxLoad_Ctrl>();
    EXPECT_FALSE(gift->BackBtn->interactable);
    EXPECT_EQ(game.Shown("GiftboxLoad_Ctrl.AdsBtn"), "hidden");
    EXPECT_EQ(game.Shown("GiftboxLoad_Ctrl.RewardBtn"), "shown");
    EXPECT_EQ(game.Command("pref get GiftboxReward_Pending"), std::to_string(bundle));
    ExpectPaid(before, Have(game), {});

    // The close mark takes no press now.
    game.Tap(kCloseX, kCloseY);
    EXPECT_EQ(game.Shown("GiftboxLoad_Ctrl.GiftPopupPanel"), "shown");
    ExpectPaid(before, Have(game), {});

    game.Tap(kVideoX, kVideoY);  // the take button, in the video button's place
    ExpectPaid(before, Have(game), def);
    EXPECT_EQ(game.Shown("GiftboxLoad_Ctrl.GiftPopupPanel"), "hidden");
    EXPECT_EQ(game.Shown("GiftboxTimer_Ctrl.giftbox"), "hidden");
    EXPECT_EQ(game.Command("pref get GiftboxReward_Pending"), "<none>");
    EXPECT_TRUE(gift->BackBtn->interactable) << "ready for the next box";
    EXPECT_EQ(game.Shown("GiftboxLoad_Ctrl.AdsBtn"), "hidden") << "under the closed popup";
    EXPECT_TRUE(gift->AdsBtn->ActiveSelf());
    EXPECT_EQ(game.Get("DataController.ItemBlueText"), Times(before.blue + def.blue));

    // Nothing more: the take again, the video's code again, the box tapped where it was.
    EXPECT_EQ(game.Call("GiftboxLoad_Ctrl.giftbox_RewardBtn"), "ok");
    ASSERT_EQ(game.Call("AdManager.RewardVideo_12"), "ok");
    game.Wait(4);
    game.Tap(kBoxX, kBoxY);
    EXPECT_EQ(game.Shown("GiftboxLoad_Ctrl.GiftPopupPanel"), "hidden");
    EXPECT_EQ(game.Get("GiftboxLoad_Ctrl.Earned"), "false");
    ExpectPaid(before, Have(game), def);
}

TEST(GiftboxLoad_Ctrl, EachBundlePaysWhatItsPictureShows) {
    const TimersDef def = LoadTimersDef();
    const char* const kItems[] = {"dia", "tket", "blue", "red"};
    for (int k = 0; k < GiftboxLoad_Ctrl::kBundles; ++k) {
        SCOPED_TRACE(k);
        const GiftBundleDef& b = def.giftBundles[k];
        // What a player must be offered: something, and nothing taken away.
        EXPECT_GT(b.dia + b.tket + b.blue + b.red, 0);
        for (int amount : {b.dia, b.tket, b.blue, b.red}) EXPECT_GE(amount, 0);

        Harness game(TutorialDone());
        StartAtLevel7(game);
        WaitForTheBox(game);
        ASSERT_EQ(game.Set("GiftboxLoad_Ctrl.rewardNum", std::to_string(k)), "ok");
        OpenThePopup(game);
        const std::string bar = "GiftboxLoad_Ctrl.giftbar[" + std::to_string(k) + "]";
        EXPECT_EQ(game.Shown(bar), "shown");
        const int amounts[] = {b.dia, b.tket, b.blue, b.red};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(kItems[i]);
            EXPECT_EQ(game.Get("GiftboxLoad_Ctrl." + std::string(kItems[i]) + "[" + std::to_string(k) + "]"),
                      std::to_string(amounts[i]));
            const std::string item = bar + "/" + std::to_string(i);
            EXPECT_EQ(game.Shown(item), amounts[i] > 0 ? "shown" : "hidden");
            if (amounts[i] > 0) {
                EXPECT_EQ(game.Get(item + "/1"), Times(amounts[i]));
            }
        }
        const Counts before = Have(game);
        WatchTheVideo(game);
        game.Tap(kVideoX, kVideoY);
        ExpectPaid(before, Have(game), b);
    }
}

TEST(GiftboxLoad_Ctrl, TheCloseMarkAndTheBackKeyEndTheBoxWithoutARewardBeforeTheVideoAndTakeItAfter) {
    struct Case {
        const char* name;
        bool video;
        bool backKey;
    };
    for (const Case& c : {Case{"close mark", false, false}, Case{"back key", false, true},
                          Case{"back key after the video", true, true}}) {
        SCOPED_TRACE(c.name);
        Harness game(TutorialDone());
        StartAtLevel7(game);
        WaitForTheBox(game);
        OpenThePopup(game);
        const Counts before = Have(game);
        if (c.video) WatchTheVideo(game);
        if (c.backKey) {
            game.Key("Escape");
            game.Frames(1);
        } else {
            game.Tap(kCloseX, kCloseY);
        }
        EXPECT_EQ(game.Shown("GiftboxLoad_Ctrl.GiftPopupPanel"), "hidden");
        EXPECT_EQ(game.Shown("GiftboxTimer_Ctrl.giftbox"), "hidden");
        EXPECT_EQ(game.Shown("GM.ExitPanel"), "hidden");
        const GiftBundleDef paid =
            c.video ? LoadTimersDef().giftBundles[std::stoi(game.Get("GiftboxLoad_Ctrl.rewardNum"))]
                    : GiftBundleDef{};
        ExpectPaid(before, Have(game), paid);
        EXPECT_EQ(game.Command("pref get KEY_COUNTGiftbox"), "2") << "the key stays used";
        // The box is over for this start.
        game.Wait(62);
        EXPECT_EQ(game.Shown("GiftboxTimer_Ctrl.giftbox"), "hidden");
    }
}

// A relaunch at each step of a box: the key stays used once the box has
// shown, a video not finished owes nothing, a bundle earned and not taken
// waits on the board, and a bundle taken is never paid again.
TEST(GiftboxLoad_Ctrl, ARelaunchAtEachStepLosesNothingAndPaysNothingTwice) {
    struct Case {
        const char* name;
        int step;  // 0 counting down, 1 box shown, 2 video asked, 3 video watched, 4 bundle taken
        const char* keysAfter;
        bool boxAtOnce;  // the relaunch shows the box at once, its bundle to be taken
        bool paid;       // the bundle has been paid once the relaunch is over
    };
    const Case cases[] = {
        {"counting down", 0, "3", false, false},       {"the box on the board", 1, "2", false, false},
        {"the video asked for", 2, "2", false, false}, {"the video watched", 3, "2", true, true},
        {"the bundle taken", 4, "2", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness game(TutorialDone());
        StartAtLevel7(game);
        const Counts before = Have(game);
        int bundle = std::stoi(game.Get("GiftboxLoad_Ctrl.rewardNum"));
        if (c.step == 0) game.Wait(10);
        if (c.step >= 1) WaitForTheBox(game);
        if (c.step >= 2) {
            OpenThePopup(game);
            game.Tap(kVideoX, kVideoY);
            game.Wait(1);  // the video still playing
        }
        if (c.step >= 3) game.Wait(3);
        if (c.step >= 4) game.Tap(kVideoX, kVideoY);

        game.Restart();
        game.Frames(1);
        game.Call("TreeLevelPopup.Close");
        EXPECT_EQ(game.Command("pref get KEY_COUNTGiftbox"), c.keysAfter);
        EXPECT_EQ(game.Shown("GiftboxTimer_Ctrl.giftbox"), c.boxAtOnce ? "shown" : "hidden");
        EXPECT_EQ(game.Get("GiftboxLoad_Ctrl.Earned"), c.boxAtOnce ? "true" : "false");
        if (c.boxAtOnce) {
            EXPECT_EQ(game.Get("GiftboxLoad_Ctrl.rewardNum"), std::to_string(bundle));
            EXPECT_EQ(game.Get("GiftboxLoad_Ctrl.giftbool"), "false") << "no second box this start";
            game.Wait(1);
            OpenThePopup(game);
            EXPECT_EQ(game.Shown("GiftboxLoad_Ctrl.RewardBtn"), "shown");
            EXPECT_EQ(game.Shown("GiftboxLoad_Ctrl.AdsBtn"), "hidden");
            EXPECT_EQ(game.Shown("GiftboxLoad_Ctrl.giftbar[" + std::to_string(bundle) + "]"), "shown");
            game.Tap(kVideoX, kVideoY);
            EXPECT_EQ(game.Command("pref get KEY_COUNTGiftbox"), c.keysAfter)
                << "the box of the last run took its key then";
            game.Restart();
            game.Frames(1);
            EXPECT_EQ(game.Shown("GiftboxTimer_Ctrl.giftbox"), "hidden");
        } else {
            EXPECT_EQ(game.Get("GiftboxLoad_Ctrl.Earned"), "false");
        }
        EXPECT_EQ(game.Command("pref get GiftboxReward_Pending"), "<none>");
        ExpectPaid(before, Have(game), c.paid ? LoadTimersDef().giftBundles[bundle] : GiftBundleDef{});
        // Every relaunch at level 7 runs a new cycle while keys are left.
        if (!c.boxAtOnce) {
            game.Call("TreeLevelPopup.Close");
            game.Wait(62);
            EXPECT_EQ(game.Shown("GiftboxTimer_Ctrl.giftbox"), "shown");
        }
    }
}

TEST(GiftboxLoad_Ctrl, AStoredBundleThatIsNoBundleIsDroppedAndTheCycleRuns) {
    Harness::Options o = TutorialDone();
    o.prefill = [prefill = o.prefill](platform::PreferenceStore& p) {
        prefill(p);
        p.SetInt(GiftboxLoad_Ctrl::kPendingKey, 9);
    };
    platform::ScopedLogCapture log;
    Harness game(o);
    StartAtLevel7(game);
    EXPECT_EQ(log.CountContaining("GiftboxReward_Pending holds 9, which is no bundle"), 1);
    EXPECT_EQ(game.Command("pref get GiftboxReward_Pending"), "<none>");
    EXPECT_EQ(game.Get("GiftboxLoad_Ctrl.Earned"), "false");
    WaitForTheBox(game);
}

// The keys let three boxes through; the next come when the half hour since the first is over.
TEST(GiftboxLoad_Ctrl, ThreeBoxesThenNoneUntilTheIntervalIsOver) {
    const TimersDef def = LoadTimersDef();
    ASSERT_EQ(def.giftboxMaxcount, 3);
    Harness game(TutorialDone());
    StartAtLevel7(game);
    for (int box = 0; box < def.giftboxMaxcount; ++box) {
        SCOPED_TRACE(box);
        WaitForTheBox(game);
        EXPECT_EQ(game.Command("pref get KEY_COUNTGiftbox"), std::to_string(def.giftboxMaxcount - 1 - box));
        ASSERT_EQ(game.Call("GiftboxLoad_Ctrl.giftbox_Close"), "ok");
        game.Restart();  // a new start of the main screen, as after a minigame
        game.Frames(1);
        game.Call("TreeLevelPopup.Close");
    }
    game.Wait(62);
    EXPECT_EQ(game.Shown("GiftboxTimer_Ctrl.giftbox"), "hidden") << "no key left";
    game.Clock().Advance(def.giftboxMaxTime);
    game.Restart();
    game.Frames(1);
    game.Call("TreeLevelPopup.Close");
    EXPECT_EQ(game.Command("pref get KEY_COUNTGiftbox"), "3");
    WaitForTheBox(game);
}

TEST(GiftboxLoad_Ctrl, ThePopupSpeaksTheChosenLanguage) {
    struct Case {
        const char* choice;
        const char* question;
        const char* take;
        const char* title;
    };
    const Case cases[] = {
        {"LanguageChoice_English", "Watch the video ad \nWould you like to receive all items?", "Get ALL",
         "Gift Box"},
        {"LanguageChoice_Korean", "광고를 시청하고 \n아이템을 모두 받으시겠습니까?", "모두 받기",
         "선물 상자"},
    };
    Harness game(TutorialDone());
    game.Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        ASSERT_EQ(game.Call(std::string("Language_Ctrl.") + c.choice), "ok");
        auto* gift = game.Find<GiftboxLoad_Ctrl>();
        platform::SceneObject* box = gift->GiftPopupPanel->GetChild(0);
        EXPECT_EQ(box->Find("GiftboxText_0")->GetComponent<platform::Label>()->text, c.question);
        EXPECT_EQ(box->Find("RewardBtn/GiftboxText_1")->GetComponent<platform::Label>()->text, c.take);
        EXPECT_EQ(box->Find("Title")->GetComponent<platform::Label>()->text, c.title);
        EXPECT_EQ(game.Get("Language_Ctrl.GiftboxText[1]"), c.take);
    }
}

TEST(GiftboxLoad_Ctrl, IsTheScenesGiftBoxAndTheStoresLink) {
    Harness game(TutorialDone());
    game.Frames(1);
    const std::vector<std::string> nulls = SceneServices::Of(game.Engine()).NullNames();
    EXPECT_EQ(std::count(nulls.begin(), nulls.end(), "gift box"), 0);
    EXPECT_EQ(game.Get("DataController.giftboxLoad_Ctrl"), "shown");
    auto* gift = game.Find<GiftboxLoad_Ctrl>();
    EXPECT_EQ(&*SceneServices::Of(game.Engine()).giftBox, static_cast<GiftBox*>(gift));
    // The keys' object holds it, and its child 0 is the box the keys show.
    EXPECT_EQ(gift->Object().GetChild(0), game.Engine().FindComponent<GiftboxTimer_Ctrl>()->giftbox);
}

TEST(TimersDef, ReadsTheFiveGiftBundlesAndRefusesABundleOfNothing) {
    struct Case {
        const char* file;
        const char* error;  // "" when it reads
    };
    const std::string four = [] {
        std::string s;
        for (int i = 0; i < 4; ++i)
            s += "[[GiftboxLoad_Ctrl.bundles]]\ndia = 1\ntket = 0\nblue = 0\nred = 0\n";
        return s;
    }();
    const std::string five = four + "[[GiftboxLoad_Ctrl.bundles]]\ndia = 0\ntket = 2\nblue = 0\nred = 0\n";
    const std::string nothing = four + "[[GiftboxLoad_Ctrl.bundles]]\ndia = 0\ntket = 0\nblue = 0\nred = 0\n";
    const std::string negative =
        four + "[[GiftboxLoad_Ctrl.bundles]]\ndia = 0\ntket = 0\nblue = -1\nred = 3\n";
    const Case cases[] = {
        {five.c_str(), ""},
        {four.c_str(), "timers.toml:1"},
        {nothing.c_str(), "timers.toml:21"},
        {negative.c_str(), "timers.toml:24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const platform::DataFile file = platform::DataFile::Parse(c.file, "timers.toml");
        if (std::string(c.error).empty()) {
            const TimersDef def = ReadTimersDef(file);
            EXPECT_EQ(def.giftBundles[0].dia, 1);
            EXPECT_EQ(def.giftBundles[4].tket, 2);
        } else {
            try {
                ReadTimersDef(file);
                ADD_FAILURE() << "read";
            } catch (const platform::DataFileError& e) {
                EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
            }
        }
    }
    // The game's own file gives the definition's defaults.
    const TimersDef read = LoadTimersDef(), d = DefaultTimersDef();
    for (size_t k = 0; k < d.giftBundles.size(); ++k) {
        EXPECT_EQ(read.giftBundles[k].dia, d.giftBundles[k].dia) << k;
        EXPECT_EQ(read.giftBundles[k].tket, d.giftBundles[k].tket) << k;
        EXPECT_EQ(read.giftBundles[k].blue, d.giftBundles[k].blue) << k;
        EXPECT_EQ(read.giftBundles[k].red, d.giftBundles[k].red) << k;
    }
}

}  // namespace
}  // namespace grovanta
