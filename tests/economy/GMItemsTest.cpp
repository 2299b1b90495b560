/*
 * Plays the potions, the item prompt, fever and the auto repeat toggle in a running game, calling
 * operations by name and reading values back as text. The tests start from a prefilled store.
 * Pressing an item that is missing opens an offer, and with diamonds in hand Useitem records which
 * item was wanted. DiaItemUse then relies on that choice to take one diamond, buy the item and use
 * it in the same call. The fever tests control the clock with Wait and compare gold, the gauge and
 * the flags before and after the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/DataController.h"
#include "economy/GM.h"
#include "economy/RedCooltimer.h"
#include "forest/WarningbarShown.h"
#include "platform/PreferenceStore.h"
#include "platform/Widgets.h"
#include "support/FirstStart.h"
#include "support/Harness.h"
#include "support/ItemPrompt.h"
#include "support/KeyTimersStarted.h"

namespace grovanta {
namespace {

// For small amounts: std::stol throws once the gold no longer fits in a long.
long Gold(Harness& game) { return std::stol(game.Get("DataController.gold")); }

// Options for a game whose store already holds these counts. The lambda captures them by value
// because it runs after this function has returned. DiaCount_ is the store key behind
// DataController.Dia.
Harness::Options Potions(int red, int dia) {
    Harness::Options o;
    o.prefill = [=](platform::PreferenceStore& p) {
        p.SetInt("ItemRed", red);
        p.SetInt("DiaCount_", dia);
        p.SetInt("ReviewYesCheck", 1);
        KeyTimersStarted(p);
    };
    return o;
}

TEST(RedItemUse, MissingPotionShowsWarningFiveAndTheMatchingOffer) {
    struct Case {
        int dia;
        int offer;
        const char* useitem;
    };
    // The diamonds decide the offer: with none it is offer 1 and Useitem stays 0, with five it is
    // offer 4 and Useitem becomes 3. The "ok" from Call says that the operation ran, not that a
    // potion was used.
    for (const Case& c : {Case{0, 1, "0"}, Case{5, 4, "3"}}) {
        SCOPED_TRACE("Dia " + std::to_string(c.dia));
        Harness game(Potions(0, c.dia));
        game.Frames(1);
        EXPECT_EQ(game.Call("GM.RedItemUse"), "ok");
        EXPECT_EQ(ShownWarning(game), 5);
        EXPECT_EQ(ShownOffer(game), c.offer);
        EXPECT_EQ(game.Get("GM.Useitem"), c.useitem);
        EXPECT_EQ(game.Get("DataController.feverbool"), "false");
        EXPECT_EQ(game.Get("DataController.Dia"), std::to_string(c.dia));
    }
}

TEST(RedItemUse, ConfirmingTheDiamondOfferSpendsOneDiamondAndStartsFever) {
    Harness game(Potions(0, 5));
    game.Frames(1);
    game.Call("GM.RedItemUse");
    game.Call("GM.DiaItemUse");
    EXPECT_EQ(game.Get("DataController.Dia"), "4");
    // The count is 0 before and after, because the bought potion is used within the same call. The
    // fever flag is what shows that it existed.
    EXPECT_EQ(game.Get("DataController.ItemRed"), "0");
    EXPECT_EQ(game.Get("DataController.ItemRedText"), "x0");
    EXPECT_EQ(game.Get("DataController.feverbool"), "true");
    EXPECT_EQ(game.Shown("GM.redCooltimer"), "shown");
    EXPECT_EQ(game.Shown("RedCooltimer.feverbar"), "shown");
    EXPECT_EQ(game.Get("GM.Useitem"), "0");
    EXPECT_EQ(ShownOffer(game), -1);
}

// Goes through a tap instead of a call by name, so the link from the button to the operation is
// covered too.
TEST(RedItemUse, TheRedPotionButtonOnScreenStartsFever) {
    Harness game(Potions(1, 0));
    FirstFrameWithPopupClosed(game);
    // The red potion: the action row's left end (700-830 px).
    game.Tap(106, 765);
    EXPECT_EQ(game.Get("DataController.feverbool"), "true");
    EXPECT_EQ(game.Get("DataController.ItemRed"), "0");
}

TEST(AdsPanel, ItsButtonsArePressedByTapping) {
    Harness game(Potions(0, 2));
    FirstFrameWithPopupClosed(game);
    // Takes the path below AdsPanel and measures the button when asked, so the taps follow the
    // layout instead of fixed coordinates.
    auto centre = [&](const char* path) {
        const platform::Rect r = game.Engine().FindObject("AdsPanel")->Find(path)->WorldRect();
        return platform::Vec2{r.x + r.w / 2, r.y + r.h / 2};
    };
    game.Call("GM.RedItemUse");
    ASSERT_EQ(ShownOffer(game), 4);
    platform::Vec2 no = centre("AdsPanel_4/NoBtn");
    game.Tap(no.x, no.y);
    EXPECT_EQ(ShownOffer(game), -1);
    EXPECT_EQ(game.Get("DataController.Dia"), "2");

    // Refusing cost nothing and closed the prompt; a new press must open the same offer again, and
    // accepting it takes the diamonds from 2 to 1.
    game.Call("GM.RedItemUse");
    platform::Vec2 yes = centre("AdsPanel_4/YesBtn");
    game.Tap(yes.x, yes.y);
    EXPECT_EQ(game.Get("DataController.Dia"), "1");
    EXPECT_EQ(game.Get("DataController.feverbool"), "true");
    EXPECT_EQ(ShownOffer(game), -1);
}

TEST(PotionButtons, EachRunsItsOperationOncePerPress) {
    Harness game(Potions(0, 0));
    game.Frames(1);
    for (const char* name : {"RedItemButton", "AutoItemButton"}) {
        auto* button = game.Engine().FindObject(name)->GetComponent<platform::Button>();
        ASSERT_NE(button, nullptr) << name;
        // A button can hold operations in two lists. Their sum must be one: the same operation
        // wired in both would run twice for a press, and none would leave the button dead.
        EXPECT_EQ(button->onClickCalls.size() + button->onClick.size(), 1u) << name;
    }
}

TEST(DiaItemUse, WithoutDiamondsDoesNothingAndKeepsTheChoice) {
    Harness game(Potions(0, 0));
    game.Frames(1);
    // Without diamonds a press leads to offer 1, so the choice and the diamond offer are set by
    // hand to reach this state.
    game.Call("GM.SetUseitem", 3);
    game.Call("GM.AdsPanelOpen", 4);
    game.Call("GM.DiaItemUse");
    EXPECT_EQ(game.Get("GM.Useitem"), "3");
    EXPECT_EQ(ShownOffer(game), 4);
    EXPECT_EQ(game.Get("DataController.ItemRed"), "0");
}

TEST(DiaItemUse, BuysTheAutoItemWithOneDiamond) {
    Harness game(Potions(0, 3));
    game.Frames(1);
    // Potions does not set this count, so it is cleared here.
    game.Set("DataController.AutoItem", "0");
    game.Call("GM.SetUseitem", 1);
    game.Call("GM.AdsPanelOpen", 4);
    game.Call("GM.DiaItemUse");
    EXPECT_EQ(game.Get("DataController.Dia"), "2");
    EXPECT_EQ(ShownOffer(game), -1);
    EXPECT_EQ(game.Get("GM.Useitem"), "0");
}

// Each missing item, asked for with diamonds in hand: the prompt offers one
// diamond, and confirming buys the item and uses it at once.
TEST(DiaItemUse, BuysTheMissingItemAndUsesIt) {
    // One missing item and the traces of its use. Useitem is 1 for the auto item, 2 for the blue
    // potion and 3 for the red one, and returns to 0 once the purchase is done.
    struct Case {
        const char* name;
        const char* press;     // the item's own button operation
        const char* useitem;   // what the offer would buy
        const char* itemKey;   // the store property of the item
        const char* usedFlag;  // the store value that shows the item was used
        const char* usedValue;
    };
    const Case cases[] = {
        {"blue potion", "TreeCoolMaker.ItemTreeMax", "2", "ItemBlue", "currentCoolTree", "3"},
        {"auto item", "ForLoopCtrl.AutoItemOn", "1", "AutoItem", "AutoRutinebool", "true"},
        {"red potion", "GM.RedItemUse", "3", "ItemRed", "feverbool", "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness::Options o = Potions(0, 3);
        // The old prefill is copied into the capture before the assignment replaces it. A lambda
        // that reached it through a reference to o would end up calling itself.
        o.prefill = [prefill = o.prefill](platform::PreferenceStore& p) {
            prefill(p);
            p.SetInt("ItemBlue", 0);
            p.SetInt("AutoItem", 0);
            // Starts empty so that the blue potion has something to fill: the expected 3 would
            // prove nothing if it were there from the start.
            p.SetInt("currentCoolTree", 0);
        };
        Harness game(o);
        game.Frames(1);
        // The blue potion fills up to this maximum, so the expected "3" in the table depends on
        // it.
        ASSERT_EQ(game.Get("DataController.maxCoolTree"), "3");
        ASSERT_EQ(game.Call(c.press), "ok");
        ASSERT_EQ(ShownOffer(game), 4);
        ASSERT_EQ(game.Get("GM.Useitem"), c.useitem);

        EXPECT_EQ(game.Call("GM.DiaItemUse"), "ok");
        EXPECT_EQ(game.Get("DataController.Dia"), "2");
        EXPECT_EQ(game.Get(std::string("DataController.") + c.itemKey), "0") << "bought and used at once";
        EXPECT_EQ(game.Get(std::string("DataController.") + c.usedFlag), c.usedValue);
        EXPECT_EQ(game.Get("GM.Useitem"), "0");
        EXPECT_EQ(ShownOffer(game), -1);
        EXPECT_EQ(game.Get("DataController.ItemBlueText"), "x0");
        EXPECT_EQ(game.Get("DataController.ItemRedText"), "x0");
    }
}

TEST(AdsPanel, OpensOnlyOnOneOfItsFiveOffers) {
    Harness game(Potions(0, 0));
    game.Frames(1);
    for (int offer = 0; offer < 5; ++offer) {
        game.Call("GM.AdsPanelOpen", offer);
        EXPECT_EQ(ShownOffer(game), offer);
    }
    // Closes offer 4, left open by the loop, so that "hidden" below shows that the call with a
    // number outside 0 to 4 opened nothing.
    game.Call("GM.AdsPanelOff");
    for (int offer : {-1, 5, 9}) {
        game.Call("GM.AdsPanelOpen", offer);
        EXPECT_EQ(game.Shown("GM.AdsPanel"), "hidden") << "offer " << offer;
    }
}

// With no video in either network, the offer stays open and nothing is granted or taken.
TEST(AdsPanel, AVideoOfferWithNoVideoAnywhereChangesNothing) {
    Harness::Options o = Potions(0, 0);
    o.settings = {{"adsPrimary", "empty"}, {"adsFallback", "empty"}};
    Harness game(o);
    game.Frames(1);
    game.Call("GM.RedItemUse");
    ASSERT_EQ(ShownOffer(game), 1);
    game.Call("GM.AdsPanelVideo", 1);
    // Leaves time for an answer that arrives after the call has returned; the offer must survive
    // that as well.
    game.Wait(5);
    EXPECT_EQ(ShownOffer(game), 1);
    EXPECT_EQ(game.Get("DataController.ItemRed"), "0");
    EXPECT_EQ(game.Get("DataController.feverbool"), "false");
    EXPECT_EQ(game.Get("AdManager.Rewardint"), "0");
}

TEST(Fever, PaysThreeTimesTheTotalWhileTheRowsPayNothing) {
    Harness game(Potions(2, 0));
    game.Frames(1);
    game.Set("DataController.FeverTimer", "10");
    // Two seedlings on the board, as the board recount hands them over.
    game.Find<DataController>()->ItemButtonsCount({0, 2});
    // The base for the sums below: fever pays 3 x 20 = 60 a second, so 600 in ten seconds. Rows
    // that went on paying would make the first second 80.
    ASSERT_EQ(game.Command("call DataController.GetGoldPerSec"), "20");
    game.Wait(0.5);

    game.Call("GM.RedItemUse");
    EXPECT_EQ(game.Get("DataController.ItemRed"), "1");
    const long start = Gold(game);
    game.Wait(1);
    EXPECT_EQ(Gold(game) - start, 60) << "three times the total, and nothing from the rows";
    // A second press during fever neither uses a potion nor extends it.
    game.Call("GM.RedItemUse");
    EXPECT_EQ(game.Get("DataController.ItemRed"), "1");
    // Brings the time since the press to 9.9 s, just inside the ten seconds; the 0.2 s after it
    // leads to 10.1 s, just past the end. Had the second press extended fever, the flag would
    // still be true there.
    game.Wait(8.9);
    EXPECT_EQ(Gold(game) - start, 600) << "ten fever seconds";
    game.Wait(0.2);
    EXPECT_EQ(game.Get("DataController.feverbool"), "false");
    EXPECT_EQ(game.Shown("RedCooltimer.feverbar"), "hidden");
    EXPECT_EQ(game.Shown("GM.redCooltimer"), "hidden");
    // Read afresh, because gold may have come in during the last 0.2 s.
    const long after = Gold(game);
    game.Wait(1);
    EXPECT_EQ(Gold(game) - after, 20) << "the rows pay again once fever is over";
}

TEST(Fever, TheGaugeFillsWithTheEasedCurve) {
    Harness game(Potions(1, 0));
    game.Frames(1);
    game.Set("DataController.FeverTimer", "10");
    game.Call("GM.RedItemUse");
    game.Wait(5);
    const platform::Image* bar = game.Find<RedCooltimer>()->itemSlider;
    // Half-way through, u = 0.5 gives 0.75 - 0.25 = 0.5, the same as a straight line would. It is
    // the check at 7.5 s that tells the curve apart, since a linear gauge would read 0.75 there.
    EXPECT_NEAR(bar->fillAmount, 0.5f, 0.01f);
    game.Wait(2.5);
    // u = 0.75: 3u^2 - 2u^3 = 0.84375
    EXPECT_NEAR(bar->fillAmount, 0.84375f, 0.01f);
}

TEST(Fever, ARestartDuringFeverEndsItAndKeepsThePotionUsed) {
    Harness game(Potions(2, 0));
    game.Frames(1);
    game.Call("GM.RedItemUse");
    ASSERT_EQ(game.Get("DataController.feverbool"), "true");
    // The restart drops the running fever but not the spending: the count stays at 1, so the
    // potion is not handed back.
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Get("DataController.feverbool"), "false");
    EXPECT_EQ(game.Shown("RedCooltimer.feverbar"), "hidden");
    EXPECT_EQ(game.Get("DataController.ItemRed"), "1");
}

TEST(Fever, IsNeverStartedWithoutATimerToEndIt) {
    struct Case {
        const char* name;
        bool timerInScene;
        const char* redAfter;
        const char* feverAfter;
    };
    for (const Case& c : {Case{"finds the scene's timer", true, "1", "true"},
                          Case{"no timer at all keeps the potion", false, "2", "false"}}) {
        SCOPED_TRACE(c.name);
        Harness game(Potions(2, 0));
        game.Frames(1);
        GM* gm = game.Find<GM>();
        // Destroying goes through the pointer, so it has to come before the pointer is cleared.
        // Both cases lose the pointer: in the first GM must find the timer in the scene again, in
        // the second there is none to find and the potion must not be spent.
        if (!c.timerInScene) gm->redCooltimer->Object().Destroy();
        gm->redCooltimer = nullptr;
        game.Frames(1);
        game.Call("GM.RedItemUse");
        EXPECT_EQ(game.Get("DataController.ItemRed"), c.redAfter);
        EXPECT_EQ(game.Get("DataController.feverbool"), c.feverAfter);
        // Uses the game's own duration plus half a second, so the test still holds when the length
        // of fever changes.
        game.Wait(game.Find<DataController>()->FeverTimer() + 0.5);
        EXPECT_EQ(game.Get("DataController.feverbool"), "false") << "fever always ends";
    }
}

TEST(AutoRepeatToggle, ShowsOneFaceAndStartsOff) {
    Harness game(Potions(0, 0));
    game.Frames(1);
    // Both faces are checked in each state, because exactly one may show: two would overlap and
    // none would leave the toggle invisible.
    EXPECT_EQ(game.Get("GM.AutoLoopbool"), "false");
    EXPECT_EQ(game.Shown("GM.AutoDiaOff"), "shown");
    EXPECT_EQ(game.Shown("GM.AutoDiaOn"), "hidden");
    game.Call("GM.AutoDiaCheckOn");
    EXPECT_EQ(game.Get("GM.AutoLoopbool"), "true");
    EXPECT_EQ(game.Shown("GM.AutoDiaOn"), "shown");
    EXPECT_EQ(game.Shown("GM.AutoDiaOff"), "hidden");
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Get("GM.AutoLoopbool"), "false") << "the toggle is not stored";
}

}  // namespace
}  // namespace grovanta

namespace grovanta {
namespace {

// The item prompt names what it offers by its picture: each video offer its own
// item, the diamond offer the item the press that opened it asked for.
TEST(AdsPanel, EveryOfferShowsTheItemItIsFor) {
    Harness game(TutorialDone());
    game.Frames(1);
    // Indexed by offer number, which is also the order of the children under AdsPanel. Offer 4 is
    // not listed, since its picture depends on Useitem.
    const char* sprites[] = {"Icon/PotionBlue", "Icon/PotionRed", "Icon/PotionPurple", "Icon/Box"};
    for (int offer = 0; offer < 4; ++offer) {
        game.Call("GM.AdsPanelOpen", offer);
        platform::SceneObject* item =
            game.Engine().FindObject("AdsPanel")->GetChild(static_cast<size_t>(offer))->Find("Item");
        ASSERT_NE(item, nullptr);
        // Active in the hierarchy means that the parents are active too, so a picture inside a
        // closed offer would fail.
        EXPECT_TRUE(item->ActiveInHierarchy());
        EXPECT_EQ(item->GetComponent<platform::Image>()->sprite, sprites[offer]);
    }
    // The pictures of offer 4 are its children 0 to 2 for Useitem 1 to 3, hence k - 1: with
    // Useitem 2, child 1 shows and children 0 and 2 are hidden. The offer is reopened without
    // being closed, so the picture has to follow each new choice.
    for (int useitem = 1; useitem <= 3; ++useitem) {
        game.Call("GM.SetUseitem", useitem);
        game.Call("GM.AdsPanelOpen", 4);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(game.Shown("GM.AdsPanel/4/" + std::to_string(k - 1)), k == useitem ? "shown" : "hidden")
                << "Useitem " << useitem;
    }
}

}  // namespace
}  // namespace grovanta
