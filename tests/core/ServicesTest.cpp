/*
 * Drives a whole game through Harness and checks the links by which game code asks other
 * subsystems: who hears each ask, what a null link does, and how a link is connected by name. A
 * test swaps receivers in through Options::connectServices, which is handed the scene's
 * SceneServices as the game is built. Recorder and CounterComponent answer an ask by appending a
 * line of text, so an expectation compares both the asks and their order. The last tests use the
 * scene as it comes and check the first start's charges and the objects that are looked up by
 * name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/DataController.h"
#include "core/Services.h"
#include "economy/UpgradeButton.h"
#include "economy/UpgradeList.h"
#include "forest/TreeInfo.h"
#include "platform/Log.h"
#include "support/FirstStart.h"
#include "support/Harness.h"
#include "timers/DailyRewardCtrl.h"
#include "ui/BGSoundCtrl.h"

namespace grovanta {
namespace {

// Writes down every ask it gets, in order.
struct Recorder : Achievements, PlayerLevel, KeyTimers {
    // One text per ask: the method's name, then its arguments with a space before each, so
    // CurrentPlus(4, 1) is kept as "CurrentPlus 4 1". The expected lists spell these texts out, so
    // a change of format here has to be made there too.
    std::vector<std::string> asks;
    void CurrentPlus(int32_t counter, int32_t amount) override {
        asks.push_back("CurrentPlus " + std::to_string(counter) + " " + std::to_string(amount));
    }
    void PurchaseItem() override { asks.push_back("PurchaseItem"); }
    void ReviewWindowOpen() override { asks.push_back("ReviewWindowOpen"); }
    void Reward_LvupPopup() override { asks.push_back("Reward_LvupPopup"); }
    void AdsRewardOn() override { asks.push_back("AdsRewardOn"); }
    // The two day checks are kept under the names of their timers rather than their methods; the
    // expected lists use these spellings.
    void CreateButtonDayCheck() override { asks.push_back("KeyTimer DayCheck"); }
    void AutoMakeDayCheck() override { asks.push_back("AutoMakeTimer DayCheck"); }
};

// A component that answers the achievement counters, as a module's component connected from a scene file
// would.
struct CounterComponent : platform::Component, Achievements {
    // Achievements is the one service interface this component has. The link-by-name tests depend
    // on that: "achievements" accepts it and "roulette" refuses it.
    GROVANTA_COMPONENT(CounterComponent)
    std::vector<std::string> asks;
    void CurrentPlus(int32_t counter, int32_t amount) override {
        asks.push_back("CurrentPlus " + std::to_string(counter) + " " + std::to_string(amount));
    }
    void AdsRewardOn() override { asks.push_back("AdsRewardOn"); }
};

// Options for a game past the tutorial whose achievements, player level and key timers all answer
// to one recorder. The lambda holds the recorder by reference, so the recorder has to outlive any
// game built from these options.
Harness::Options Recorded(Recorder& recorder) {
    Harness::Options o = TutorialDone();
    o.connectServices = [&](SceneServices& services) {
        services.achievements.Connect(recorder);
        services.playerLevel.Connect(recorder);
        services.keyTimers.Connect(recorder);
    };
    return o;
}

// Each row is played in a fresh game: its values are set, one call is made, and the recorded asks
// must equal the row's list exactly, so a missing, extra or reordered ask fails. The create
// button, for example, asks PurchaseItem first and the key timer's day check second.
TEST(SceneServices, EachPlayerActionAsksItsSubsystems) {
    struct Case {
        const char* name;
        // Path and value pairs, set in this order before the call.
        std::vector<std::pair<std::string, std::string>> sets;
        const char* call;
        std::vector<std::string> asks;
    };
    const Case cases[] = {
        {"create button",
         {{"DataController.currentCoolTree", "1"}},
         "TreeCoolMaker.TreeCoolMake",
         {"PurchaseItem", "KeyTimer DayCheck"}},
        {"blue potion",
         {{"DataController.ItemBlue", "1"}, {"DataController.currentCoolTree", "0"}},
         "TreeCoolMaker.ItemTreeMax",
         {"CurrentPlus 4 1"}},
        {"auto potion", {}, "ForLoopCtrl.AutoItemOn", {"CurrentPlus 3 1", "AutoMakeTimer DayCheck"}},
        {"red potion", {}, "GM.RedItemUse", {"CurrentPlus 5 1"}},
        {"review window", {}, "DataController.ReviewWindow_Open", {"ReviewWindowOpen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the game so that it is destroyed after it; the game's links point at it.
        Recorder recorder;
        Harness game(Recorded(recorder));
        game.Frames(1);
        game.Wait(0.5);  // the board finds its free tiles, and can plant, half a second into the start
        for (const auto& [path, value] : c.sets) ASSERT_EQ(game.Set(path, value), "ok");
        // Starting the game and setting values can ask services too. Clearing here leaves just
        // what the call itself causes.
        recorder.asks.clear();
        ASSERT_EQ(game.Call(c.call), "ok");
        EXPECT_EQ(recorder.asks, c.asks);
    }
}

// A scene whose roulette (and gift box) a test has taken away again: the
// game's own scene connects every service it has.
Harness::Options WithoutRouletteAndGiftBox() {
    Harness::Options o;
    // Disconnect takes the service to remove, so each link is dereferenced to pass back whatever
    // the scene connected. The lambda captures nothing, which lets another test borrow it after
    // these options are gone.
    o.connectServices = [](SceneServices& s) {
        s.roulette.Disconnect(*s.roulette);
        s.giftBox.Disconnect(*s.giftBox);
    };
    return o;
}

// The capture opens before the game is built because the line is written while it starts. One
// start plus one Restart must give two lines, which also shows that the services are taken away
// again on the second start.
TEST(SceneServices, TheLogFileNamesTheNullServicesAtEveryStart) {
    platform::ScopedLogCapture log;
    Harness game(WithoutRouletteAndGiftBox());
    game.Frames(1);
    game.Restart();
    game.Frames(1);
    std::vector<std::string> lines;
    // rfind with position 0 can match at the very beginning alone, so this keeps the lines that
    // start with the prefix.
    for (const std::string& line : log.Lines())
        if (line.rfind("services not in this game yet:", 0) == 0) lines.push_back(line);
    // An assertion that stops the test, since lines[0] is read below.
    ASSERT_EQ(lines.size(), 2u);
    for (const char* missing : {"roulette", "gift box"})
        EXPECT_NE(lines[0].find(missing), std::string::npos) << missing;
    // Connected by the main scene itself.
    for (const char* present : {"main screen", "list titles", "store rows", "rewarded videos", "key timers",
                                "player level", "daily reward", "offline reward", "tutorial dialogue",
                                "box stacker", "minigame diamonds", "random draw", "sharing", "achievements"})
        EXPECT_EQ(lines[0].find(present), std::string::npos) << present;
}

TEST(SceneServices, AConnectedServiceIsNoLongerNamed) {
    Recorder recorder;
    Harness::Options o = Recorded(recorder);
    // Copied out before the member is replaced. A lambda that went through o.connectServices
    // instead would find itself there and call itself without end.
    const ConnectServices record = o.connectServices;
    o.connectServices = [record](SceneServices& s) {
        record(s);
        // One link is left null on purpose, so that the list has a name to give; an empty list
        // would pass the three checks for connected services without proving anything.
        s.roulette.Disconnect(*s.roulette);
    };
    Harness game(o);
    const std::vector<std::string> nulls = SceneServices::Of(game.Engine()).NullNames();
    for (const char* connected : {"achievements", "player level", "key timers"})
        EXPECT_EQ(std::count(nulls.begin(), nulls.end(), connected), 0) << connected;
    EXPECT_EQ(std::count(nulls.begin(), nulls.end(), "roulette"), 1);
}

TEST(SceneServices, ANullServiceSaysOnceThatItWasAsked) {
    Harness::Options o = TutorialDone();
    // Takes just the connecting step from the other options and keeps the finished tutorial of
    // TutorialDone.
    o.connectServices = WithoutRouletteAndGiftBox().connectServices;
    Harness game(o);
    game.Frames(1);
    platform::ScopedLogCapture log;
    // The back key with the roulette's window open, twice: the null roulette is asked to close it.
    for (int press = 0; press < 2; ++press) {
        // Set anew for each press, because the press before it cleared the flag. The roulette is
        // therefore asked twice, and the single log line expected below shows that the second ask
        // is silent.
        ASSERT_EQ(game.Set("GM.RouletteWindowbool", "true"), "ok");
        game.Key("Escape");
        game.Frames(1);
        // The press itself still does what it can: the flag is cleared, and no quit is asked.
        EXPECT_EQ(game.Get("GM.RouletteWindowbool"), "false");
        EXPECT_EQ(game.Shown("GM.ExitPanel"), "hidden");
    }
    EXPECT_EQ(log.CountContaining("roulette: not in this game"), 1);
}

TEST(SceneServices, ConnectsALinkNamedAsInTheList) {
    Harness game(TutorialDone());
    game.Frames(1);
    SceneServices& services = SceneServices::Of(game.Engine());
    auto* daily = game.Find<DailyRewardCtrl>();
    auto* counter = game.Engine().CreateObject("Counter")->AddComponent<CounterComponent>();
    ASSERT_TRUE(daily);
    struct Case {
        const char* link;
        platform::Component* component;
        const char* error;  // "" when it connects
    };
    // A link goes by its member's exact name: neither the interface's name "DailyReward" nor the
    // spaced "daily reward" used in the list of null services will do. An unknown name is reported
    // as such; a known one with an unfit component gets an error naming the component, the link
    // and the interface it lacks.
    const Case cases[] = {
        {"dailyReward", daily, ""},
        {"achievements", counter, ""},
        {"offlineReward", daily,
         "DailyRewardCtrl does not offer the service link offlineReward (OfflineReward)"},
        {"roulette", counter, "CounterComponent does not offer the service link roulette (Roulette)"},
        {"DailyReward", daily, "no service link named \"DailyReward\""},
        {"daily reward", daily, "no service link named \"daily reward\""},
        {"", counter, "no service link named \"\""},
    };
    // The address before any attempt, to show afterwards that the refused connection did not
    // replace the service.
    const Roulette* roulette = &*services.roulette;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        std::string error;
        const bool connected = services.ConnectNamed(c.link, *c.component, error);
        EXPECT_EQ(connected, std::string(c.error).empty());
        EXPECT_EQ(error, c.error);
    }
    // The cast gives the address of the component's DailyReward part, which is what the link
    // refers to and which may differ from the address of the component itself.
    EXPECT_EQ(&*services.dailyReward, static_cast<DailyReward*>(daily));
    EXPECT_FALSE(services.offlineReward.IsNull());  // still the scene's own: a refusal leaves the link
    EXPECT_EQ(&*services.roulette, roulette) << "a refusal leaves the link as it was";
    // The link connected by name is the one the game asks: the red potion counts.
    ASSERT_EQ(game.Call("GM.RedItemUse"), "ok");
    // The whole list is compared, so the red potion must count once, on counter 5, and nothing
    // else may have been asked.
    EXPECT_EQ(counter->asks, std::vector<std::string>{"CurrentPlus 5 1"});
    const std::vector<std::string> nulls = services.NullNames();
    EXPECT_EQ(std::count(nulls.begin(), nulls.end(), "achievements"), 0);
}

TEST(SceneServices, KnowsItsLinksByTheirMembersNames) {
    struct Case {
        const char* name;
        bool isLink;
    };
    const Case cases[] = {
        {"rewardedVideos", true}, {"dailyReward", true},   {"storeRows", true},    {"mainScreen", true},
        {"DailyReward", false},   {"daily reward", false}, {"dailyreward", false}, {"", false},
        {"nulls_", false},
    };
    // The match is exact in case and spacing, and an empty name is no link.
    for (const Case& c : cases) EXPECT_EQ(SceneServices::IsLinkName(c.name), c.isLink) << c.name;
    // Every name the list gives is one it connects by.
    Harness game;
    SceneServices& services = SceneServices::Of(game.Engine());
    for (std::string_view name : SceneServices::LinkNames()) {
        EXPECT_TRUE(SceneServices::IsLinkName(name)) << name;
        std::string error;
        auto* plain = game.Engine().CreateObject("Plain")->AddComponent<CounterComponent>();
        // The result is ignored because a refusal is fine here: the component offers achievements
        // alone, so a name of another interface fails for that reason. What must not appear is the
        // error for an unknown name.
        services.ConnectNamed(name, *plain, error);
        EXPECT_EQ(error.find("no service link"), std::string::npos) << name;
    }
}

// The charge timer fills the charges of a first start, whatever answers the
// create button's asks of the key timers.
TEST(SceneServices, TheFirstStartChargesComeFromTheChargeTimer) {
    // The recorder merely notes a day check and fills nothing, so three charges with it connected
    // cannot have come from that ask.
    for (bool recorded : {false, true}) {
        SCOPED_TRACE(recorded ? "key timers recorded" : "key timers of the scene");
        Recorder recorder;
        Harness game(recorded ? Recorded(recorder) : Harness::Options{});
        game.Frames(1);
        EXPECT_EQ(game.Get("DataController.currentCoolTree"), "3");
        EXPECT_EQ(game.Command("pref get KEYTimerStr"), "2024-03-01 12:00:00");
    }
}

// The few objects the game itself names, and finds by that name.
TEST(SceneServices, EveryObjectTheGameFindsByNameIsInTheMainScene) {
    Harness game;
    game.Frames(1);
    platform::Engine& engine = game.Engine();
    struct Case {
        const char* name;
        bool found;
    };
    const platform::SceneObject* store = engine.FindObject("DataCountroller");
    const platform::SceneObject* sound = engine.FindObject("SoundCtrl");
    const UpgradeList* upgrades = game.Find<UpgradeList>();
    // Starts false for a missing or empty list; otherwise a scene with no bars would pass without
    // one being looked at. The trees below are guarded the same way.
    bool everyBarHasItsUpgrade = upgrades && !upgrades->barList_B.empty();
    if (upgrades)
        for (platform::SceneObject* bar : upgrades->barList_B) {
            // A bar may be null, and its Upgrade object may sit at any depth below it; either one
            // missing turns the result false for good.
            platform::SceneObject* upgrade = bar ? bar->FindDeep("Upgrade") : nullptr;
            everyBarHasItsUpgrade =
                everyBarHasItsUpgrade && upgrade && upgrade->GetComponent<UpgradeButton>();
        }
    const std::vector<TreeInfo*> trees = engine.FindComponents<TreeInfo>();
    bool everyTreeTagged = !trees.empty();
    for (TreeInfo* tree : trees) everyTreeTagged = everyTreeTagged && tree->Object().tag == TreeInfo::kTag;
    const Case cases[] = {
        {"DataCountroller holds the store", store && store->GetComponent<DataController>()},
        {"SoundCtrl holds the sound controller", sound && sound->GetComponent<BGSoundCtrl>()},
        {"CanvasText, the floating texts' canvas", engine.FindObject("CanvasText") != nullptr},
        {"OptionPanel, the option window", engine.FindObject("OptionPanel") != nullptr},
        {"Upgrade below every upgrade bar", everyBarHasItsUpgrade},
        {"Target, the tag of every tree", everyTreeTagged},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.found) << c.name;
}

}  // namespace
}  // namespace grovanta
