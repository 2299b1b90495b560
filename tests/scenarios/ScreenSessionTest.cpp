// The main screen around the board: the back key asking to quit, the option
// window switching between all eight languages, and relaunches in the middle
// of play that keep everything the player has earned.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/BigInteger.h"
#include "scenarios/PlayerSession.h"
#include "ui/Texts.h"

namespace grovanta {
namespace {

using session::OnScreen;
using session::Press;

constexpr const char* kOptionButton = "Canvas/TopBar/OptionButton";
constexpr const char* kExitPanel = "Canvas/Popups/ExitPanel";

// One frame runs after the key, so callers can read straight away what the press opened or closed.
void BackKey(Harness& game) {
    game.Key("Escape");
    game.Frames(1);
}

TEST(ScreenSession, TheBackKeyClosesTheOptionWindowFirstAndThenAsksToQuit) {
    Harness game(session::Returning());
    session::Settle(game);
    Press(game, kOptionButton);
    ASSERT_EQ(game.Shown("GM.OptionPanel"), "shown");
    BackKey(game);
    EXPECT_EQ(game.Shown("GM.OptionPanel"), "hidden");
    EXPECT_EQ(OnScreen(game, kExitPanel), "hidden");

    // The first press was spent on the option window, as the hidden exit panel has just shown;
    // with nothing left to close, the same key now brings up the question.
    BackKey(game);
    ASSERT_EQ(OnScreen(game, kExitPanel), "shown");
    EXPECT_EQ(session::LabelText(game, "Canvas/Popups/ExitPanel/Box/ExitText"),
              TextIn(TextSet::English, "main", "ExitText"));
    // "Cancel" keeps playing; "OK" ends the game.
    Press(game, "Canvas/Popups/ExitPanel/Box/NoBtn");
    EXPECT_EQ(OnScreen(game, kExitPanel), "hidden");
    EXPECT_FALSE(game.Engine().QuitRequested());
    // "Cancel" hid the panel, so the question has to be called up again before "OK" can be
    // pressed.
    BackKey(game);
    Press(game, "Canvas/Popups/ExitPanel/Box/YesBtn");
    EXPECT_TRUE(game.Engine().QuitRequested());
}

TEST(ScreenSession, TheOptionWindowsSoundSwitchMutesAndUnmutesAndIsKept) {
    Harness game(session::Returning());
    session::Settle(game);
    Press(game, kOptionButton);
    const std::string row = "Canvas/Popups/OptionPanel/Box/Sound/";
    EXPECT_EQ(session::LabelText(game, row + "SoundText"), TextIn(TextSet::English, "sound", "Sound"));
    // The button on show stands for the present state, so pressing soundOnBtn turns the sound off:
    // the stored value becomes 1 and soundOffBtn takes its place.
    Press(game, row + "SoundSwitch/soundOnBtn");
    EXPECT_EQ(game.Command("pref get soundMuteCheck"), "1");
    EXPECT_EQ(OnScreen(game, row + "SoundSwitch/soundOffBtn"), "shown");
    game.Restart();
    game.Frames(2);
    // The option window is closed after a relaunch, so even a muted game shows no switch yet. The
    // window has to be opened before the kept state can be read from it.
    EXPECT_EQ(OnScreen(game, "Canvas/Popups/OptionPanel/Box/Sound/SoundSwitch/soundOffBtn"), "hidden");
    Press(game, kOptionButton);
    EXPECT_EQ(OnScreen(game, row + "SoundSwitch/soundOffBtn"), "shown") << "still muted after a relaunch";
    Press(game, row + "SoundSwitch/soundOffBtn");
    EXPECT_EQ(game.Command("pref get soundMuteCheck"), "0");
    EXPECT_EQ(OnScreen(game, row + "SoundSwitch/soundOnBtn"), "shown");
}

struct LanguageButton {
    const char* button;
    int32_t code;  // 0: the English set's own code, whatever it is
    // Null for a language whose button has no marker to check; the test then skips that check.
    const char* marker;
};

TEST(ScreenSession, EveryLanguageButtonOfTheOptionWindowSwitchesTheScreenAndIsKept) {
    // English comes last because the session starts in English: by then the screen is in
    // Vietnamese, so its button too has to make a real change. Each other row starts from the
    // language the row before it left.
    const LanguageButton buttons[] = {
        {"LanguageChoice_Korean", 23, "kr_ChoiceOn"},  {"LanguageChoice_Russian", 30, "ru_ChoiceOn"},
        {"LanguageChoice_Arabic", 1, "ar_ChoiceOn"},   {"LanguageChoice_Japanese", 22, "jp_ChoiceOn"},
        {"LanguageChoice_Spanish", 34, "sp_ChoiceOn"}, {"LanguageChoice_Indonesian", 20, nullptr},
        {"LanguageChoice_Vietnamese", 39, nullptr},    {"LanguageChoice_English", 0, "en_ChoiceOn"},
    };
    Harness game(session::Returning());
    session::Settle(game);
    const std::string options = "Canvas/Popups/OptionPanel/";
    for (const LanguageButton& b : buttons) {
        SCOPED_TRACE(b.button);
        Press(game, kOptionButton);
        Press(game, options + "LanguageButtons/" + b.button);
        // The code is read back from the game rather than taken from the table, since the English
        // row holds 0. The stored value, the texts and the relaunch are all checked against this
        // one number.
        const int32_t code = std::stoi(game.Get("Language_Ctrl.LanguageCode"));
        if (b.code) {
            EXPECT_EQ(code, b.code);
        }
        const TextSet set = TextSetForCode(code);
        if (!b.code) {
            EXPECT_EQ(set, TextSet::English);
        }
        EXPECT_EQ(game.Command("pref get LanguageCode_SAVE"), std::to_string(code));
        // The screen follows at once: the tabs, the option window's own buttons, the warnings.
        EXPECT_EQ(session::LabelText(game, "Canvas/TabArea/TabBar/Tap_A/ListTap_0"),
                  TextIn(set, "main", "ListTap_0"));
        EXPECT_EQ(session::LabelText(game, options + "Box/PrivacyBtn/PrivacyText"),
                  TextIn(set, "main", "PrivacyText"));
        EXPECT_EQ(session::LabelText(game, "Canvas/ForestView/Warningbar/Warning_6"),
                  TextIn(set, "main", "Warningbar", 6));
        if (b.marker) {
            EXPECT_EQ(OnScreen(game, options + "LanguageButtons/" + b.button + "/" + b.marker), "shown");
        }
        BackKey(game);
        ASSERT_EQ(game.Shown("GM.OptionPanel"), "hidden");

        // A relaunch comes back in the chosen language.
        game.Restart();
        game.Frames(2);
        EXPECT_EQ(game.Get("Language_Ctrl.LanguageCode"), std::to_string(code));
        EXPECT_EQ(session::LabelText(game, "Canvas/TabArea/TabBar/Tap_A/ListTap_0"),
                  TextIn(set, "main", "ListTap_0"));
        // Only two frames have run since the relaunch, without a Settle, so this popup is closed
        // by hand before the next pass presses the option button.
        game.Call("TreeLevelPopup.Close");
    }
}

// What a level-n tree is worth in level-1 trees: a merge keeps it, nothing may lose it.
int64_t BoardWorth(const std::string& saved) {
    // Two trees of level n are worth 2 * 2^(n-1) = 2^n, which is one tree of level n+1, so merging
    // leaves the sum alone. "0.0.1,9.9.1,0.9.2,9.0.2,4.4.3" gives 1 + 1 + 2 + 2 + 4 = 10. An empty
    // board gives 0.
    int64_t worth = 0;
    for (size_t start = 0; start < saved.size();) {
        size_t end = saved.find(',', start);
        if (end == std::string::npos) end = saved.size();
        const std::string entry = saved.substr(start, end - start);
        const int level = std::stoi(entry.substr(entry.rfind('.') + 1));
        // Levels outside 1 to 59 count for nothing. The upper bound also keeps the shift within 64
        // bits: a special tree saved as level 100 would otherwise shift by 99.
        if (level >= 1 && level < 60) worth += int64_t{1} << (level - 1);
        start = end + 1;
    }
    return worth;
}

TEST(ScreenSession, ARelaunchInTheMiddleOfPlayKeepsEverythingThePlayerHas) {
    Harness game(session::Returning([](platform::PreferenceStore& p) {
        p.SetString("Gold", "5000");
        p.SetInt("DiaCount_", 15);
    }));
    session::Settle(game);
    // A few minutes of play: planting, an upgrade, a shop exchange, a zoom.
    for (int i = 0; i < 3; ++i) session::Plant(game);
    Press(game, "Canvas/TabArea/TabBar/Tap_B");
    Press(game, "Canvas/TabArea/scrollview_B/Scroll View/Root_B/UpgradeBar_0/Upgrade/BuyButton");
    Press(game, "Canvas/TabArea/TabBar/Tap_C");
    Press(game, "Canvas/TabArea/scrollview_C/ShopRoot/ShopRow_1/RedBtnx10");
    Press(game, "Canvas/TabArea/scrollview_C/ShopRoot/ShopRow_1/RedBtnDia");
    Press(game, "Canvas/ForestView/ZoomButton");
    game.Wait(2.5);

    const char* kept[] = {"DataController.Dia",
                          "DataController.ItemRedText",
                          "DataController.maxAllTree",
                          "UIManager.TreeCountDisplayer",
                          "DataController.TreeLevelInt",
                          "CamZoomInOut.Camcount",
                          "UIManager.goldPerSecDisplayer",
                          "TreeCoolMaker.coolTreeCountText"};
    std::vector<std::string> before;
    for (const char* k : kept) before.push_back(game.Get(k));
    const std::string board = game.Command("pref get TileList");
    // Gold is left out of the list above because income may raise it after the relaunch, so it is
    // only required not to fall. It is compared as a number, since as text "10000" would sort
    // before "9999".
    const platform::BigInteger gold = *platform::BigInteger::Parse(game.Get("DataController.gold"));
    // Falling from 15 diamonds to 5 shows that the exchange went through, so the comparison below
    // covers real changes and not just the values the session started with.
    ASSERT_EQ(before[0], "5");
    ASSERT_EQ(before[1], "x13");

    game.Restart();
    game.Frames(2);
    for (size_t i = 0; i < std::size(kept); ++i) EXPECT_EQ(game.Get(kept[i]), before[i]) << kept[i];
    EXPECT_EQ(game.Command("pref get TileList"), board);
    EXPECT_GE(*platform::BigInteger::Parse(game.Get("DataController.gold")), gold);
}

TEST(ScreenSession, AGameKilledWhileATreeIsHeldOrSlidingLosesNoTree) {
    Harness game(session::Returning([](platform::PreferenceStore& p) {
        // Two pairs of equal level and a single level 3 give auto-merge several merges in a row:
        // the 1s make a third 2, two 2s make a second 3, and the 3s make a 4. ObjChildCount has to
        // match the five entries.
        p.SetString("TileList", "0.0.1,9.9.1,0.9.2,9.0.2,4.4.3");
        p.SetInt("ObjChildCount", 5);
        p.SetInt("AutoItem", 2);
    }));
    session::Settle(game);
    game.Call("TreeLevelPopup.Close");
    const int64_t worth = BoardWorth(game.Command("pref get TileList"));

    // Killed with a tree in the hand, halfway to another tile.
    const platform::Vec2 from = session::TilePoint(game, 4, 4), to = session::TilePoint(game, 6, 6);
    // No release follows this press, so the restart comes while the tree is still held. The frame
    // before the move lets the press be handled first.
    game.Down(from.x, from.y);
    game.Frames(1);
    game.Move((from.x + to.x) / 2, (from.y + to.y) / 2);
    game.Frames(1);
    game.Restart();
    game.Frames(2);
    EXPECT_EQ(game.Command("pref get TileList"), "0.0.1,9.9.1,0.9.2,9.0.2,4.4.3");
    EXPECT_EQ(game.Get("UIManager.TreeCountDisplayer"), "5/5");

    // Killed again and again while auto-merge slides trees together.
    session::Settle(game);
    game.Call("TreeLevelPopup.Close");
    game.Call("ForLoopCtrl.AutoItemOn");
    ASSERT_EQ(game.Get("DataController.AutoRutinebool"), "true");
    for (int kill = 0; kill < 6; ++kill) {
        // The waits are 20, 27, 34, 41, 48 and 55 frames, so the kills fall at different moments
        // of the slides.
        game.Frames(20 + 7 * kill);
        game.Restart();
        game.Frames(2);
        // Merges keep the worth and an added tree raises it, so only a lost tree can bring it
        // below the start: without one of its level 2 trees, a board worth 10 would drop to 8.
        EXPECT_GE(BoardWorth(game.Command("pref get TileList")), worth) << "after kill " << kill;
        // Auto-merge is switched on again after each relaunch, so that the next kill can also land
        // among moving trees.
        game.Call("ForLoopCtrl.AutoItemOn");
    }
}

}  // namespace
}  // namespace grovanta
