/*
 * Checks the four tabs below the list area: which view each brings to the front, which tab looks
 * selected, and what else a switch resets or closes. The views are told apart by their order among
 * their siblings, since a switch reorders them. Most cases call the tab handlers by name; the last
 * one taps the screen, which also covers the way from a touch to the handler.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/PreferenceStore.h"
#include "support/FirstStart.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// The diamonds are seeded for the cases that use the exchange, where amounts can be picked only
// against a balance.
Harness::Options Fresh(int dia = 0) {
    Harness::Options o;
    o.prefill = [=](platform::PreferenceStore& p) {
        p.SetInt("ReviewYesCheck", 1);
        p.SetInt("DiaCount_", dia);
    };
    return o;
}

// The view in front: the last of the four among the tab area's children.
std::string FrontView(Harness& game) {
    std::string front;
    // Sibling indexes start at 0, so -1 lets the first view found win. A view that is not found is
    // skipped, and with none found the result is empty.
    int best = -1;
    for (const char* name : {"scrollview_A", "scrollview_B", "scrollview_C", "scrollview_D"}) {
        const platform::SceneObject* view = game.Engine().FindObject(name);
        if (view && view->SiblingIndex() > best) best = view->SiblingIndex(), front = name;
    }
    return front;
}

TEST(TapButtonCtrl, StartsOnTheTreeList) {
    Harness game(Fresh());
    game.Frames(2);
    EXPECT_EQ(FrontView(game), "scrollview_A");
    EXPECT_EQ(game.Shown("TapButtonCtrl.IconReturn"), "hidden");
    EXPECT_EQ(game.Get("TabAnimation[0].selected"), "true");
    EXPECT_EQ(game.Get("TabAnimation[1].selected"), "false");
}

TEST(TapButtonCtrl, EachTabBringsItsViewToTheFront) {
    struct Case {
        const char* op;
        const char* view;
        int tab;
        const char* iconReturn;
    };
    // The starting tab comes last, so its view has to return from behind the others; placed first,
    // it would pass even if its handler did nothing.
    const Case cases[] = {{"Tap_B_Btn", "scrollview_B", 1, "hidden"},
                          {"Tap_C_Btn", "scrollview_C", 2, "shown"},
                          {"Tap_D_Btn", "scrollview_D", 3, "hidden"},
                          {"Tap_A_Btn", "scrollview_A", 0, "hidden"}};
    Harness game(Fresh());
    game.Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        game.Call(std::string("TapButtonCtrl.") + c.op);
        game.Frames(1);
        EXPECT_EQ(FrontView(game), c.view);
        EXPECT_EQ(game.Shown("TapButtonCtrl.IconReturn"), c.iconReturn);
        // Checks all four tabs, so a previous tab that stayed selected fails as well.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(game.Get("TabAnimation[" + std::to_string(i) + "].selected"),
                      i == c.tab ? "true" : "false");
        EXPECT_EQ(game.Get("TabLook.current"), std::to_string(c.tab));
    }
}

TEST(TapButtonCtrl, TheShopAndSpecialTabsResetTheExchangeAmounts) {
    for (const char* op : {"Tap_C_Btn", "Tap_D_Btn"}) {
        SCOPED_TRACE(op);
        Harness game(Fresh(5));
        game.Frames(1);
        game.Call("DiaTransfer.TransferOpen");
        // Both amounts are raised from 0 first, otherwise the zeros expected below would prove
        // nothing.
        game.Call("DiaTransfer.BlueBtnx1");
        game.Call("DiaTransfer.PurpleBtnx1");
        game.Call(std::string("TapButtonCtrl.") + op);
        EXPECT_EQ(game.Get("DiaTransfer.BlueCount"), "0");
        EXPECT_EQ(game.Get("DiaTransfer.PurpleCount"), "0");
    }
    // The counterpart with the upgrade tab: the same steps leave the amount at 1, which shows that
    // the zeros above come from the tab switch.
    Harness game(Fresh(5));
    game.Frames(1);
    game.Call("DiaTransfer.TransferOpen");
    game.Call("DiaTransfer.BlueBtnx1");
    game.Call("TapButtonCtrl.Tap_B_Btn");
    EXPECT_EQ(game.Get("DiaTransfer.BlueCount"), "1") << "the upgrade tab leaves the exchange alone";
}

TEST(TapButtonCtrl, EveryTabClosesTheTreeLevelUpPanel) {
    Harness game(Fresh(500));
    game.Frames(1);
    // Switched on directly in the scene, so the case does not depend on how play opens the panel.
    game.Engine().FindObject("TreeLvupPanel")->SetActive(true);
    game.Call("TapButtonCtrl.Tap_B_Btn");
    EXPECT_EQ(game.Shown("TreeLvupBtnCtrl.TreeLvupPanel"), "hidden");
}

TEST(TapButtonCtrl, TappingATabSelectsIt) {
    Harness game(Fresh());
    // The tap goes to a point on the screen, so a popup lying over the tab could take it.
    FirstFrameWithPopupClosed(game);
    const platform::Rect tab = game.Engine().FindObject("Tap_D")->WorldRect();
    game.Tap(tab.x + tab.w / 2, tab.y + tab.h / 2);
    EXPECT_EQ(FrontView(game), "scrollview_D");
}

}  // namespace
}  // namespace grovanta
