/*
 * Checks the values a game keeps in its DataController: their defaults, the preference key behind
 * each, what a stored value of the wrong kind reads as, and how the component is found or made.
 * Most tests build a Harness and work by field name through Get, Set, Call and Command, then look
 * at the same value through Prefs() or the `pref` commands, so that the component and the store
 * are held against each other. Bad values that must be there at the start go in through
 * Options::prefill. Tests that need a scene without the game's own objects use BareScene and go to
 * DataController::Instance() directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/DataController.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Registry.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using platform::BigInteger;
using platform::Label;
using platform::PreferenceStore;
using platform::SceneObject;

// Nothing is prefilled and no frame is run, so each field answers with what a new game starts
// from.
TEST(DataController, FreshInstallReadsTheDefaults) {
    Harness game;
    // The expected values are in the form Get prints. FeverTimer can hold 14.9, yet its default
    // prints as 10 with no decimal point.
    const std::pair<const char*, const char*> cases[] = {
        {"gold", "0"},
        {"goldPerClick", "1"},
        {"Dia", "0"},
        {"Ticket", "0"},
        {"ItemRed", "3"},
        {"AutoItem", "2"},
        {"maxAutoItem", "2"},
        {"ItemBlue", "0"},
        {"BoxGameKey", "1"},
        {"TreeLevelInt", "1"},
        {"maxAllTree", "5"},
        {"maxCoolTree", "3"},
        {"coolDownTime", "15"},
        {"AutoTimer", "10"},
        {"AutoItemMakeTimer", "120"},
        {"FeverTimer", "10"},
        {"AutoCoroutineTime", "1"},
        {"AutoMergeSpeed", "50"},
        {"BoxGameTimer", "3600"},
        {"SpecialTreeCount", "0"},
        {"TreeLvDia", "0"},
        {"RB_SlideIcon", "0"},
    };
    for (auto [field, expected] : cases)
        EXPECT_EQ(game.Get(std::string("DataController.") + field), expected) << field;
}

// The forest and the layers above register the store's links to their
// components, but the class is the core's: a core part of a scene may name it.
TEST(DataController, BelongsToTheCoreThoughHigherLayersRegisterItsLinks) {
    const platform::ClassInfo* info = platform::Registry::Get().Find("DataController");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->fields.count("tileSavePosition"));
    // The path is searched for and not compared whole, so a build may put folders in front of it.
    EXPECT_NE(info->source.find("src/core/DataController.cpp"), std::string::npos) << info->source;
}

// No frame is run here: the flags are seen as the start of the game leaves them.
TEST(DataController, RunTimeFlagsStartClear) {
    Harness game;
    for (const char* field : {"AutoRutinebool", "Optimizebool", "feverbool"})
        EXPECT_EQ(game.Get(std::string("DataController.") + field), "false") << field;
    // The board's recount before the first frame has counted the fresh board's one tree.
    EXPECT_EQ(game.Get("DataController.AllTreeCount"), "1");
}

// Every property, the key it is stored under, and a value other than its default.
struct StoredProperty {
    // The property's name, which the tests put after `DataController.`.
    const char* field;
    // The preference key, which may differ from the property: Dia is kept under DiaCount_ and
    // FeverTimer under RedTimer. Saved games are read by these keys, so a changed key would lose
    // the value stored under the old one.
    const char* key;
    // Given to Set as text and expected back unchanged, so it must be written just as the game
    // prints it: 10.4, not 10.40.
    const char* value;
};
// One game takes the rows in this order. AutoItem is set to 3 while maxAutoItem is still at its
// default of 2, so the write must not be cut down to the maximum. ItemRed is set to 0 where its
// default is 3, so a stored zero must not be taken for a missing value.
const StoredProperty kStoredProperties[] = {
    {"gold", "Gold", "123456789012345678901234567890"},
    {"goldPerClick", "GoldPerClick", "77"},
    {"Dia", "DiaCount_", "41"},
    {"Ticket", "TicketCount_", "6"},
    {"FeverTimer", "RedTimer", "14.9"},
    {"currentCoolTree", "currentCoolTree", "2"},
    {"maxCoolTree", "maxCoolTree", "7"},
    {"coolDownTime", "cool_DownTime", "10.4"},
    {"maxAllTree", "maxAllTree", "30"},
    {"AutoItem", "AutoItem", "3"},
    {"maxAutoItem", "MaxAutoItem", "4"},
    {"AutoItemMakeTimer", "AutoItemMakeTimer", "95.5"},
    {"AutoTimer", "AutoTimer", "22"},
    {"AutoCoroutineTime", "AutoCoroutineTime", "0.35"},
    {"AutoMergeSpeed", "AutoMergeSpeed", "65"},
    {"BoxGameTimer", "BoxStackerTimer", "1800"},
    {"BoxGameKey", "BoxGameKey", "3"},
    {"ItemBlue", "ItemBlue", "12"},
    {"ItemRed", "ItemRed", "0"},
    {"TreeLevelInt", "TreeLevelInt", "17"},
    {"SpecialTreeCount", "SpecialTreeCount", "2"},
    {"TreeLvDia", "TreeLvDia_", "30"},
    {"RB_SlideIcon", "RB_SlideIcon", "1"},
};

// The key is read straight after each Set with no frame between, so a write held back until the
// end of a frame would fail here.
TEST(DataController, EveryWriteReachesItsKeyAtOnce) {
    Harness game;
    for (const auto& p : kStoredProperties) {
        ASSERT_EQ(game.Set(std::string("DataController.") + p.field, p.value), "ok") << p.field;
        EXPECT_EQ(game.Command(std::string("pref get ") + p.key), p.value) << p.field;
    }
}

// Runs the same table as the write test, but all the rows are set first and are read only after
// the restart.
TEST(DataController, ValuesSurviveARestart) {
    Harness game;
    for (const auto& p : kStoredProperties) game.Set(std::string("DataController.") + p.field, p.value);
    // Lets the running game work with the values for three frames, which must not change them
    // before they are read again.
    game.Frames(3);
    game.Restart();
    for (const auto& p : kStoredProperties)
        EXPECT_EQ(game.Get(std::string("DataController.") + p.field), p.value) << p.field;
}

// Far more digits than a machine integer or a double can hold, so a conversion through either on
// the way to the store and back would show.
TEST(DataController, GoldOf860DigitsRoundTripsThroughTheStoreAndARestart) {
    std::string digits = "9";
    // Gives 9 1 2 3 and so on up to i = 859, whose digit is 9. The number begins with 9 and not 0,
    // so its decimal text has no leading zeros to lose.
    for (int i = 1; i < 860; ++i) digits += static_cast<char>('0' + i % 10);
    Harness game;
    ASSERT_EQ(game.Set("DataController.gold", digits), "ok");
    EXPECT_EQ(game.Get("DataController.gold"), digits);
    EXPECT_EQ(game.Prefs().GetString("Gold", ""), digits);
    game.Restart();
    // After the restart the value has to come back from the stored text.
    EXPECT_EQ(game.Get("DataController.gold"), digits);
    // Arithmetic on the cached value writes through, too.
    DataController* data = DataController::Instance();
    // `data` is fetched after the restart, so it is the running game's component. The number ends
    // in 789, so adding 1 carries and gives 790.
    data->SetGold(data->gold() + 1);
    // The expected sum is worked out from the original digits and not from the component, so a
    // wrong value there cannot confirm itself.
    EXPECT_EQ(game.Prefs().GetString("Gold", ""), (*BigInteger::Parse(digits) + 1).ToString());
}

// A big number is never negative: a tool's negative value is refused with an
// error line and nothing is written, rather than stored to read back as 0.
TEST(DataController, ANegativeBigNumberIsRefusedAndNothingIsWritten) {
    Harness game;
    ASSERT_EQ(game.Set("DataController.gold", "1200"), "ok");
    // -1 is the negative nearest to zero, and the last value is beyond 64 bits, so the refusal has
    // to work on big numbers and not on a machine integer.
    for (const char* value : {"-5", "-1", "-99999999999999999999"}) {
        EXPECT_EQ(game.Set("DataController.gold", value),
                  std::string("error: bad value for gold: ") + value + " is below 0");
        // The stored text and the property are both checked, since one could keep 1200 while the
        // other changed.
        EXPECT_EQ(game.Command("pref get Gold"), "1200");
        EXPECT_EQ(game.Get("DataController.gold"), "1200");
    }
    EXPECT_EQ(game.Set("DataController.gold", "-0"), "ok") << "minus zero is zero";
    EXPECT_EQ(game.Get("DataController.gold"), "0");
}

TEST(DataController, NonIntegerBigNumberTextReadsTheDefaultAndIsLoggedOnce) {
    // Set up before the game so that lines logged while it starts are counted too.
    platform::ScopedLogCapture log;
    Harness::Options options;
    options.prefill = [](PreferenceStore& prefs) {
        prefs.SetString("Gold", "12abc");
        prefs.SetString("GoldPerClick", "");
    };
    Harness game(options);
    game.Frames(30);
    // The reads are repeated after 30 frames so that the counts of 1 below mean once for a text,
    // not once for a read.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(game.Get("DataController.gold"), "0");
        EXPECT_EQ(game.Get("DataController.goldPerClick"), "1");
    }
    EXPECT_EQ(log.CountContaining("\"Gold\" holds string \"12abc\""), 1);
    EXPECT_EQ(log.CountContaining("\"GoldPerClick\" holds string \"\""), 1);
    // The stored text stays as it was: nothing is overwritten by a read.
    EXPECT_EQ(game.Command("pref get Gold"), "12abc");
    // Another bad text is another line; the same text again is not.
    game.Command("pref set Gold string 1e5");
    EXPECT_EQ(game.Get("DataController.gold"), "0");
    // The write is repeated as well as the read: storing the same bad text again must not bring a
    // second line.
    game.Command("pref set Gold string 1e5");
    EXPECT_EQ(game.Get("DataController.gold"), "0");
    EXPECT_EQ(log.CountContaining("\"Gold\" holds string \"1e5\""), 1);
}

TEST(DataController, AKeyOfAnotherTypeIsConvertedWhereNothingIsLostElseKeptAside) {
    // key, how it is stored, the property, what it reads, the copy kept ("" for none).
    struct Case {
        const char* key;
        std::function<void(PreferenceStore&)> store;
        const char* property;
        const char* read;
        const char* copy;
    };
    // The first five rows convert whole: the int 500 becomes the big number 500, the float 64 the
    // big number 64, the text "40" the int 40, so no copy is made. The others cannot be used:
    // "lots" is no number, 1.5 and 0.25 are not whole, and -3 and -1 are below zero. They read as
    // the default, and the old value goes under the key with `.unread` added, so "lots" is found
    // at TicketCount_.unread.
    const Case cases[] = {
        {"Gold", [](PreferenceStore& p) { p.SetInt("Gold", 500); }, "gold", "500", ""},
        {"GoldPerClick", [](PreferenceStore& p) { p.SetFloat("GoldPerClick", 64.0f); }, "goldPerClick", "64",
         ""},
        {"DiaCount_", [](PreferenceStore& p) { p.SetString("DiaCount_", "40"); }, "Dia", "40", ""},
        {"RedTimer", [](PreferenceStore& p) { p.SetInt("RedTimer", 20); }, "FeverTimer", "20", ""},
        {"maxAllTree", [](PreferenceStore& p) { p.SetFloat("maxAllTree", 9.0f); }, "maxAllTree", "9", ""},
        {"TicketCount_", [](PreferenceStore& p) { p.SetString("TicketCount_", "lots"); }, "Ticket", "0",
         "lots"},
        {"ItemRed", [](PreferenceStore& p) { p.SetInt("ItemRed", -3); }, "ItemRed", "3", "-3"},
        {"ItemBlue", [](PreferenceStore& p) { p.SetFloat("ItemBlue", 1.5f); }, "ItemBlue", "0", "1.5"},
        {"Gold", [](PreferenceStore& p) { p.SetFloat("Gold", 0.25f); }, "gold", "0", "0.25"},
        {"Gold", [](PreferenceStore& p) { p.SetInt("Gold", -1); }, "gold", "0", "-1"},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so the counts start at zero and lines from an earlier row do
        // not add to them.
        platform::ScopedLogCapture log;
        Harness::Options options;
        options.prefill = c.store;
        Harness game(options);
        const std::string field = std::string("DataController.") + c.property;
        // Three reads, while the log below may hold one line at most: the value is put aside once
        // and not at every read.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(game.Get(field), c.read) << c.key;
        const std::string copy = std::string(c.key) + ".unread";
        EXPECT_EQ(game.Command("pref get " + copy), *c.copy ? c.copy : "<none>") << c.key;
        // A conversion that loses nothing must not log this line either.
        EXPECT_EQ(log.CountContaining("key \"" + std::string(c.key) + "\" holds"), *c.copy ? 1 : 0) << c.key;
        // The game's next write replaces the value; the copy stays.
        game.Frames(2);
        game.Restart();
        // The copy is looked for again in the restarted game, so it must have been saved and must
        // not be cleared at the start.
        EXPECT_EQ(game.Command("pref get " + copy), *c.copy ? c.copy : "<none>") << c.key;
    }
}

// The stored -3 is refused and reads as the default 3, so the label must say x3 and not x-3.
TEST(DataController, ItemRedTextNeverShowsACountBelowZero) {
    Harness::Options options;
    options.prefill = [](PreferenceStore& p) { p.SetInt("ItemRed", -3); };
    Harness game(options);
    // ItemTextInput is not called by the test; the game has to fill the label itself by the end of
    // these frames.
    game.Frames(2);
    EXPECT_EQ(game.Get("DataController.ItemRedText"), "x3");
}

TEST(DataController, APreferenceWrittenAroundTheStoreIsSeen) {
    Harness game;
    // Reading first gives the component a value it could hold on to. The reads after the write and
    // the delete then fail if it answers from that old value.
    EXPECT_EQ(game.Get("DataController.gold"), "0");
    EXPECT_EQ(game.Command("pref set Gold string 4500"), "ok");
    EXPECT_EQ(game.Get("DataController.gold"), "4500");
    EXPECT_EQ(game.Command("pref delete Gold"), "ok");
    EXPECT_EQ(game.Get("DataController.gold"), "0");
}

TEST(DataController, AWipedStoreReadsTheDefaultsAgain) {
    Harness game;
    DataController* data = DataController::Instance();
    // Twenty digits, more than 64 bits hold. Setting it through the component also leaves it with
    // a value that the wipe must make void.
    data->SetGold(BigInteger::Parse("98765432109876543210").value());
    data->SetGoldPerClick(BigInteger(40));
    // Asking for the text now means that a text kept from before the wipe would show in the same
    // check after it.
    EXPECT_EQ(data->GoldText(), "98765432109876543210");
    // Writes that go around the store's properties, as a wipe of all data does.
    game.Prefs().DeleteAll();
    EXPECT_EQ(game.Get("DataController.gold"), "0");
    EXPECT_EQ(game.Get("DataController.goldPerClick"), "1");
    EXPECT_EQ(data->GoldText(), "0");
    // Written to the store and not through SetGold, so the component has to notice a change it did
    // not make.
    game.Prefs().SetString("Gold", "555");
    EXPECT_EQ(data->gold(), BigInteger(555));
    EXPECT_EQ(data->GoldText(), "555");
    // The next write starts from what the store holds, not from a stale copy.
    data->SetGold(data->gold() + 5);
    EXPECT_EQ(game.Command("pref get Gold"), "560");
}

TEST(DataController, GoldTextIsTheDecimalTextOfWhatGoldReads) {
    // 0042 reads as 42, so the text is made from the parsed number and is not the stored string
    // handed on. -7 and 12abc are no valid amounts and give the default 0.
    const std::pair<const char*, const char*> cases[] = {
        {"1234", "1234"}, {"0042", "42"}, {"-7", "0"}, {"12abc", "0"}, {"", "0"},
    };
    for (auto [stored, expected] : cases) {
        // A new game for each row, so neither a value nor a text from the row before can answer
        // for this one.
        Harness game;
        game.Prefs().SetString("Gold", stored);
        EXPECT_EQ(DataController::Instance()->GoldText(), expected) << stored;
        EXPECT_EQ(game.Get("DataController.gold"), expected) << stored;
    }
}

// Labels and objects the main screen would give the store.
struct ScreenParts {
    Label* blue;
    Label* red;
    SceneObject* slideButton;
    SceneObject* slideGlow;
};

// Points the running game's DataController at labels and objects made here, so a test can look at
// them directly. The game must exist before the call, because Instance() is used to find the
// component. The callers use the returned pointers only within the scene they were made in.
ScreenParts WireScreen(Harness& game) {
    DataController* data = DataController::Instance();
    SceneObject* root = game.Engine().CreateObject("TestScreen");
    ScreenParts parts;
    parts.blue = root->CreateChild("Blue")->AddComponent<Label>();
    parts.red = root->CreateChild("Red")->AddComponent<Label>();
    parts.slideButton = root->CreateChild("SlideOnButton");
    parts.slideGlow = root->CreateChild("SlideOnButtonGlow");
    // Both start hidden, so finding one shown later proves that the call under test did it.
    parts.slideButton->SetActive(false);
    parts.slideGlow->SetActive(false);
    data->ItemBlueText = parts.blue;
    data->ItemRedText = parts.red;
    data->SlideOnButton = parts.slideButton;
    data->SlideOnButtonGlow = parts.slideGlow;
    return parts;
}

TEST(DataController, PotionCountersReadXAndTheCount) {
    Harness game;
    WireScreen(game);
    EXPECT_EQ(game.Call("DataController.ItemTextInput"), "ok");
    // Get on a field that links a Label answers with the label's text.
    EXPECT_EQ(game.Get("DataController.ItemRedText"), "x3");
    EXPECT_EQ(game.Get("DataController.ItemBlueText"), "x0");
    game.Set("DataController.ItemBlue", "12");
    // The counter is filled in again by hand after the change, so this test does not claim that
    // setting ItemBlue alone updates the label.
    game.Call("DataController.ItemTextInput");
    EXPECT_EQ(game.Get("DataController.ItemBlueText"), "x12");
}

TEST(DataController, SlideIconNeedsTreeLevelSixAndGlowsOncePerInstallation) {
    struct Case {
        int level;
        int storedIcon;
        bool buttonShown, glowShown;
        int iconAfter;
    };
    // Level 5 is the last that shows nothing and 6 the first that shows the button; 40 proves it
    // is a lower limit and not one exact level. At level 6 with icon 0 the glow appears and the
    // icon becomes 1. With the icon already 1 the button appears alone. Below level 6 the icon
    // stays 0, so the glow is not used up early.
    const Case cases[] = {
        {5, 0, false, false, 0},
        {6, 0, true, true, 1},
        {6, 1, true, false, 1},
        {40, 0, true, true, 1},
    };
    for (const Case& c : cases) {
        Harness game;
        ScreenParts parts = WireScreen(game);
        game.Set("DataController.TreeLevelInt", std::to_string(c.level));
        game.Set("DataController.RB_SlideIcon", std::to_string(c.storedIcon));
        EXPECT_EQ(game.Call("DataController.RB_SlideIcon_True"), "ok");
        EXPECT_EQ(parts.slideButton->ActiveSelf(), c.buttonShown) << c.level << "/" << c.storedIcon;
        EXPECT_EQ(parts.slideGlow->ActiveSelf(), c.glowShown) << c.level << "/" << c.storedIcon;
        // Read past the component, with -1 to fall back on. That is neither 0 nor 1, so a missing
        // key fails in every row.
        EXPECT_EQ(game.Prefs().GetInt("RB_SlideIcon", -1), c.iconAfter) << c.level << "/" << c.storedIcon;
    }
}

// Here the first call itself sets the icon to 1, where the table above stores it by hand.
TEST(DataController, SecondSlideIconCallShowsTheButtonButNotTheGlow) {
    Harness game;
    ScreenParts parts = WireScreen(game);
    game.Set("DataController.TreeLevelInt", "6");
    game.Call("DataController.RB_SlideIcon_True");
    // Both are hidden again so that what the second call shows is not mistaken for what the first
    // one left.
    parts.slideButton->SetActive(false);
    parts.slideGlow->SetActive(false);  // the minigame hides it when entered
    game.Call("DataController.RB_SlideIcon_True");
    EXPECT_TRUE(parts.slideButton->ActiveSelf());
    EXPECT_FALSE(parts.slideGlow->ActiveSelf());
}

TEST(DataController, InstanceIsTheSceneStoreNamedDataCountroller) {
    Harness game;
    DataController* data = DataController::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data, game.Find<DataController>());
    // The spelling is part of the check: a store that Instance() has to create gets the same name.
    EXPECT_EQ(data->Object().name, "DataCountroller");
    // A count of one shows that Instance() returned the scene's own component and did not add
    // another.
    EXPECT_EQ(game.Engine().FindComponentsByClass("DataController").size(), 1u);
}

// A scene without the game's own builders: only what a test puts in it.
struct BareScene {
    // The engine is given pointers to the store and the clock, so both must be declared before it:
    // members are built in this order and destroyed in reverse, which keeps the two alive for as
    // long as the engine.
    platform::MemoryPreferenceStore prefs;
    platform::VirtualDeviceClock clock{platform::DateTime{2024, 3, 1, 12, 0, 0}};
    platform::Engine engine{platform::EngineServices{&prefs, &clock, 1}};
    // The scene is loaded within the constructor, so what `build` creates is already there when a
    // test first calls Instance().
    explicit BareScene(std::function<void(platform::Engine&)> build) {
        engine.RegisterScene("Bare", std::move(build));
        engine.LoadSceneNow("Bare");
    }
};

TEST(DataController, InstanceCreatesTheStoreWhenTheSceneHasNone) {
    BareScene scene([](platform::Engine&) {});
    DataController* data = DataController::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Object().name, "DataCountroller");
    // A second call must return the component that the first one made.
    EXPECT_EQ(DataController::Instance(), data);
    EXPECT_EQ(scene.engine.FindComponentsByClass("DataController").size(), 1u);
    // It reads the same store as any other.
    scene.prefs.SetInt("DiaCount_", 12);
    // The value was stored after the component was created, so it has to be read from the store
    // when asked for and not only once at creation.
    EXPECT_EQ(data->Dia(), 12);
}

// Every reader of the forest takes the highest tree level from one place; a
// scene that never set it gets the tree list's 60 levels.
TEST(DataController, TheHighestTreeLevelIsTheScenesOrTheTreeListsSixty) {
    struct Case {
        int32_t set;
        int32_t read;
    };
    // Zero and below count as not set and give 60. From 1 up the scene's own number is used, so 40
    // stays 40.
    const Case cases[] = {{0, 60}, {-3, 60}, {1, 1}, {40, 40}, {60, 60}};
    {
        // The block ends this scene before the Harness below starts, so Instance() has one engine
        // at a time to serve.
        BareScene scene([](platform::Engine&) {});
        for (const Case& c : cases) {
            DataController::Instance()->TreeMaxLevelcount = c.set;
            EXPECT_EQ(DataController::TreeMaxLevel(), c.read) << c.set;
        }
    }
    // The main scene sets it from its data.
    Harness game;
    game.Frames(1);
    // The field is read and not TreeMaxLevel(), which would answer 60 even if the main scene had
    // set nothing.
    EXPECT_EQ(game.Get("DataController.TreeMaxLevelcount"), "60");
}

TEST(DataController, InstanceRegistersTheStoreAlreadyInTheScene) {
    BareScene scene([](platform::Engine& e) { e.CreateObject("Holder")->AddComponent<DataController>(); });
    DataController* data = DataController::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Object().name, "Holder");
    // The static pointer is checked after Instance() has run, as that call is what registers a
    // component added by hand.
    EXPECT_EQ(DataController::instance, data);
    // Finding nothing under the name given to a created store shows that the one on Holder was
    // used.
    EXPECT_EQ(scene.engine.FindObject("DataCountroller"), nullptr);
}

// The lists live beside the store in the main scene; a store on its own
// answers for them as for empty lists, and its row operations say so.
TEST(DataController, AStoreWithoutItsListsAnswersForEmptyLists) {
    platform::ScopedLogCapture log;
    BareScene scene([](platform::Engine&) {});
    DataController* data = DataController::Instance();
    ASSERT_NE(data, nullptr);
    const platform::ClassInfo* info = platform::Registry::Get().Find("DataController");
    ASSERT_NE(info, nullptr);
    const std::pair<const char*, const char*> fields[] = {
        {"Root_A", "null"}, {"barList", "[]"},   {"itemButtons", "[]"},    {"specialButtons", "[]"},
        {"Root_B", "null"}, {"barList_B", "[]"}, {"upgradeButtons", "[]"},
    };
    // Read through the registry entry, as there is no Harness here to ask. An unset link prints as
    // null and a list without entries as [].
    for (auto [field, answer] : fields)
        EXPECT_EQ(info->fields.at(field).get(*data).ToText(), answer) << field;
    struct Call {
        const char* target;
        std::vector<std::string> args;
        const char* answer;
    };
    // With no rows even index 0 is refused, while the sums answer 0 and ItemButtonsCount has
    // nothing to do. UpgradCtrl answers ok and reports the missing upgrade only in the log, which
    // is checked after the loop.
    const Call calls[] = {
        {"DataController.GetGoldPerSec", {}, "0"},
        {"DataController.Sp_GetGoldPerSec", {}, "0"},
        {"DataController.ItemButtonsCount", {"0", "2"}, "ok"},
        {"DataController.LoadItemButton", {"0"}, "error: expects a row index 0..0"},
        {"DataController.SaveSpecialBTN", {"0"}, "error: expects a row index 0..0"},
        {"DataController.LoadUpgradeButton", {"0"}, "error: expects an upgrade number 0..0"},
        {"DataController.UpgradCtrl", {"0"}, "ok"},
    };
    for (const Call& c : calls) {
        platform::Value result;
        std::string error;
        const bool done = platform::Registry::Call(scene.engine, c.target, c.args, result, error);
        // A failed call gives its reason in `error` and not in `result`, so both outcomes are
        // brought into one text to compare with the table.
        EXPECT_EQ(done ? result.ToText() : "error: " + error, c.answer) << c.target;
    }
    EXPECT_EQ(data->AllTreeCount, 0);
    EXPECT_EQ(log.CountContaining("UpgradCtrl: there is no upgrade 0"), 1);
}

TEST(DataController, ResetSceneStartsAgainFromTheStore) {
    Harness game;
    game.Set("DataController.Dia", "25");
    DataController* before = DataController::Instance();
    // Optimizebool is set next to the stored Dia to tell the two kinds of value apart: after the
    // reset Dia still reads 25, while the flag is false again.
    before->Optimizebool = true;
    EXPECT_EQ(game.Call("DataController.ResetScene"), "ok");
    // The checks come after a frame and find the component anew. `before` belongs to the scene
    // from before the reset and is not used again.
    game.Frames(1);
    EXPECT_EQ(game.Command("scene"), "Play_01");
    // Exactly one store may be left: the old scene's must be gone and the new scene's must not be
    // doubled.
    EXPECT_EQ(game.Engine().FindComponentsByClass("DataController").size(), 1u);
    EXPECT_EQ(game.Get("DataController.Dia"), "25");
    EXPECT_EQ(game.Get("DataController.Optimizebool"), "false");
}

TEST(DataController, ReviewWindowWithoutThePlayerLevelPanelDoesNothing) {
    Harness game;
    // The test creates no panel and links none, so the call has to cope with that and still answer
    // ok.
    EXPECT_EQ(game.Call("DataController.ReviewWindow_Open"), "ok");
}

}  // namespace
}  // namespace grovanta
