/*
 * Plays the main screen through the Harness and checks what the back key, the tutorial, the
 * windows, the store link and the minigame button leave shown, stored or requested. A test mostly
 * starts from TutorialDone(), since a plain start opens the tutorial, and runs a first frame
 * before acting. Calls and values travel by name as strings, so panels compare with "shown" or
 * "hidden" and flags with "true" or "false". The browser, the log and the settings live outside
 * the game object, so tests that touch them swap or reset them around it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/GM.h"
#include "platform/Browser.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "support/FirstStart.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// Escape plus one frame: the game gets a frame to act on the press, and a check made straight
// after Key() could still see the old windows.
void BackKey(Harness& game) {
    game.Key("Escape");
    game.Frames(1);
}

TEST(GMBackKey, ClosesOneWindowAPressAndAsksOnlyOnTheBareScreen) {
    // What must hold after one press. The roulette is followed by its flag and the other two by
    // their panels, hence the mixed wording of the values.
    struct Press {
        const char *exitPanel, *option, *roulette;
    };
    struct Case {
        const char* name;
        bool option, roulette;
        std::vector<Press> presses;
    };
    // The last row walks the whole order: press 1 closes the option window and leaves the roulette
    // flag "true", press 2 clears that flag, and press 3 finds nothing open and shows the exit
    // question.
    const Case cases[] = {
        {"bare main screen asks to quit", false, false, {{"shown", "hidden", "false"}}},
        {"option window closes instead", true, false, {{"hidden", "hidden", "false"}}},
        {"roulette closes and no question", false, true, {{"hidden", "hidden", "false"}}},
        {"the window in front first, then the roulette, then the question",
         true,
         true,
         {{"hidden", "hidden", "true"}, {"hidden", "hidden", "false"}, {"shown", "hidden", "false"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh game for each row, so a panel left open by one cannot swallow the first press of
        // the next.
        Harness game(TutorialDone());
        game.Frames(1);
        if (c.option) game.Call("GM.OptionWindow_Open");
        if (c.roulette) game.Set("GM.RouletteWindowbool", "true");
        for (size_t i = 0; i < c.presses.size(); ++i) {
            SCOPED_TRACE("press " + std::to_string(i + 1));
            BackKey(game);
            EXPECT_EQ(game.Shown("GM.ExitPanel"), c.presses[i].exitPanel);
            EXPECT_EQ(game.Shown("GM.OptionPanel"), c.presses[i].option);
            // Expected "false" after the first press already, because the option window is either
            // never opened or the first thing closed.
            EXPECT_EQ(game.Get("GM.OptionWindowbool"), "false");
            EXPECT_EQ(game.Get("GM.RouletteWindowbool"), c.presses[i].roulette);
        }
    }
}

TEST(GMBackKey, TheExitQuestionQuitsOnYesAndClosesOnNo) {
    Harness game(TutorialDone());
    game.Frames(1);
    BackKey(game);
    ASSERT_EQ(game.Shown("GM.ExitPanel"), "shown");
    game.Call("GM.ExitPanel_No");
    EXPECT_EQ(game.Shown("GM.ExitPanel"), "hidden");
    // No only hides the question; the quit request must still be unset before the second round
    // answers Yes.
    EXPECT_FALSE(game.Engine().QuitRequested());
    BackKey(game);
    game.Call("GM.ExitPanel_Yes");
    EXPECT_TRUE(game.Engine().QuitRequested());
}

TEST(GMBackKey, OnePressIsOneAnswer) {
    Harness game(TutorialDone());
    game.Frames(1);
    game.Call("GM.OptionWindow_Open");
    BackKey(game);
    // Five more frames without a new key. If the press were acted on again in a later frame, that
    // frame would find the bare screen and open the exit question.
    game.Frames(5);
    EXPECT_EQ(game.Shown("GM.ExitPanel"), "hidden") << "a held key does not also ask to quit";
}

TEST(GMTutorial, OpensOnEveryStartUntilItHasBeenCompleted) {
    // No TutorialDone() here: the game starts as a player's first one, with nothing marked as
    // completed.
    Harness game;
    game.Frames(1);
    EXPECT_EQ(game.Shown("GM.TutoPanel"), "shown");
    game.Call("GM.TutoPanel_Off");
    EXPECT_EQ(game.Shown("GM.TutoPanel"), "hidden");
    // Closing the panel is not completing it, so a restart, which keeps the stored preferences,
    // must open it again.
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Shown("GM.TutoPanel"), "shown") << "not completed yet";
    // Setting the check also stores it, under the key "ReviewYesCheck"; the next start then leaves
    // the panel hidden.
    game.Set("GM.TutoCheck", "1");
    EXPECT_EQ(game.Command("pref get ReviewYesCheck"), "1");
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Shown("GM.TutoPanel"), "hidden");
}

TEST(GMTutorial, TheOptionWindowsTutorialButtonOpensItAndClosesTheWindow) {
    Harness game(TutorialDone());
    game.Frames(1);
    game.Call("GM.OptionWindow_Open");
    game.Call("GM.TutoOpen");
    EXPECT_EQ(game.Shown("GM.TutoPanel"), "shown");
    EXPECT_EQ(game.Shown("GM.OptionPanel"), "hidden");
    // Panel and flag are separate values, so both are checked: a flag left "true" would report a
    // hidden window as open.
    EXPECT_EQ(game.Get("GM.OptionWindowbool"), "false");
}

TEST(GMOptionWindow, TheTopBarButtonOpensIt) {
    Harness game(TutorialDone());
    FirstFrameWithPopupClosed(game);
    // The tap lands on the middle of the button in world coordinates, for example x 120 for a rect
    // at 100 with width 40, so it passes through real hit testing and not a call by name.
    const platform::Rect r = game.Engine().FindObject("OptionButton")->WorldRect();
    game.Tap(r.x + r.w / 2, r.y + r.h / 2);
    EXPECT_EQ(game.Shown("GM.OptionPanel"), "shown");
    EXPECT_EQ(game.Get("GM.OptionWindowbool"), "true");
}

TEST(GMPrivacy, OpensInTheGamesLanguageAtTheTopAndItsTabsSwitch) {
    struct Case {
        int code;
        const char* korean;
        const char* english;
    };
    // Code 23 is the one that gives Korean. Its neighbour 22 and the distant 200 both give
    // English, which rules out a choice made by range.
    for (const Case& c :
         {Case{23, "shown", "hidden"}, Case{200, "hidden", "shown"}, Case{22, "hidden", "shown"}}) {
        SCOPED_TRACE("language " + std::to_string(c.code));
        Harness game(TutorialDone(c.code));
        game.Frames(1);
        game.Call("GM.PrivacyLinkurl");
        EXPECT_EQ(game.Shown("GM.Privacybar"), "shown");
        EXPECT_EQ(game.Shown("GM.PrivacyKrText"), c.korean);
        EXPECT_EQ(game.Shown("GM.KrChoice"), c.korean);
        EXPECT_EQ(game.Shown("GM.PrivacyEnText"), c.english);
        EXPECT_EQ(game.Shown("GM.EnChoice"), c.english);
    }
    // Starts in English so that choosing the Korean tab is a real switch.
    Harness game(TutorialDone(200));
    game.Frames(1);
    game.Call("GM.PrivacyLinkurl");
    // Scrolled down, then the other tab: back at the top, with the Korean text.
    game.Engine().FindObject("PrivacyView")->Find("Content")->rect.y = -500;
    // The frame lets the scroll view take in the moved content, so that the tab has a scrolled
    // position to undo.
    game.Frames(1);
    game.Call("GM.Privacy_Korea");
    game.Frames(1);
    // Both values name the same place: scroll value 1 is the top, where the content's offset is 0
    // again after the -500.
    EXPECT_EQ(game.Find<GM>()->PrivacyScroll->value, 1);
    EXPECT_EQ(game.Engine().FindObject("PrivacyView")->Find("Content")->rect.y, 0);
    EXPECT_EQ(game.Shown("GM.PrivacyKrText"), "shown");
    EXPECT_EQ(game.Shown("GM.PrivacyEnText"), "hidden");
    game.Call("GM.PrivacyLinkurl_Off");
    EXPECT_EQ(game.Shown("GM.Privacybar"), "hidden");
}

TEST(GMPrivacy, BothPolicyTextsAreThereWhateverTheLanguage) {
    Harness game(TutorialDone(200));
    game.Frames(1);
    // Read with English chosen: the hidden Korean label must hold its text too, since the tab only
    // switches which one shows.
    EXPECT_NE(game.Get("GM.PrivacyKrText").find("개인정보"), std::string::npos);
    EXPECT_NE(game.Get("GM.PrivacyEnText").find("Privacy Policy"), std::string::npos);
}

TEST(GMWindows, StartInTheChosenLanguage) {
    struct Case {
        int code;
        const char* exitText;
        const char* offer;
    };
    for (const Case& c :
         {Case{23, "정말로 게임을 종료 하시겠습니까?", "다이아를 사용하시겠습니까?"},
          Case{200, "Are you sure you want to quit the game?", "Would you like to use a dia?"}}) {
        SCOPED_TRACE(c.code);
        Harness game(TutorialDone(c.code));
        game.Frames(1);
        // No window is opened first, so the label must already carry the language's text after the
        // first frame.
        const auto* exit = game.Engine().FindObject("ExitText")->GetComponent<platform::Label>();
        EXPECT_EQ(exit->text, c.exitText);
        const auto* offer = game.Engine().FindObject("AdsPanelTextbar_4")->GetComponent<platform::Label>();
        EXPECT_EQ(offer->text, c.offer);
    }
}

TEST(GMStoreLink, OpensTheStorePageFromTheSettings) {
    platform::RecordingBrowser browser;
    // The guard is declared after the recorder and so destroyed before it; the recorder outlives
    // its use as the browser.
    platform::ScopedBrowser scoped(browser);
    Harness game(TutorialDone());
    game.Frames(1);
    // Set after the game has started, so the address must be read at the press and not remembered
    // from the start.
    platform::Settings::Set("storePageUrl", "https://example.com/grovanta");
    game.Call("GM.ReviewLinkurl");
    platform::Settings::Set("storePageUrl", "not a web address");
    game.Call("GM.ReviewLinkurl");
    ASSERT_EQ(browser.opened.size(), 1u) << "an address that is not a web page is refused";
    EXPECT_EQ(browser.opened[0], "https://example.com/grovanta");
    // Settings outlive the Harness; clearing them keeps the last address from reaching later
    // tests.
    platform::Settings::Replace({});
}

// The option window's "Rate the game" and the review prompt's Yes, on a
// machine that cannot open the page: logged, and the player is told.
TEST(GMStoreLink, APageThatCannotBeOpenedIsSaidSo) {
    // Returning false is how a browser reports that it could not open the page.
    struct RefusingBrowser : platform::Browser {
        bool Open(const std::string&) override { return false; }
    } browser;
    platform::ScopedBrowser scoped(browser);
    for (const char* press : {"GM.ReviewLinkurl", "MyLevelCtrl.Review_Yes"}) {
        SCOPED_TRACE(press);
        // A new capture for each press, so the count of 1 below belongs to that press alone.
        platform::ScopedLogCapture log;
        Harness game(TutorialDone());
        game.Frames(1);
        EXPECT_EQ(game.Shown("Notice.gameObject"), "hidden");
        game.Call(press);
        EXPECT_EQ(game.Shown("Notice.gameObject"), "shown");
        EXPECT_EQ(game.Get("Notice.text"), "The web page could not be opened");
        EXPECT_EQ(log.CountContaining("could not open https://grovanta.example/store"), 1);
    }
}

TEST(GMBoxStacker, LoadsTheMinigameSceneAtTheEndOfTheFrame) {
    Harness game(TutorialDone());
    game.Frames(1);
    game.Call("GM.BoxStackerOn");
    // The call only requests the scene: the old one stays current until the next frame has run.
    EXPECT_EQ(game.Command("scene"), "Play_01");
    game.Frames(1);
    EXPECT_EQ(game.Command("scene"), "BoxStacker");
}

TEST(GMInstance, IsTheSceneControllerOnItsObjectGM) {
    Harness game(TutorialDone());
    game.Frames(1);
    EXPECT_EQ(game.Engine().FindComponentsByClass("GM").size(), 1u);
    EXPECT_EQ(game.Get("GM.TileDestroy"), "shown");
    EXPECT_NE(game.Engine().FindObject("GM"), nullptr);
}

}  // namespace
}  // namespace grovanta
