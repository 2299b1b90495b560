#include <gtest/gtest.h>

#include <string>

#include "core/DataController.h"
#include "economy/ItemButton.h"
#include "economy/TreeList.h"
#include "platform/Widgets.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// Row 1 of the tree list: level 2, 25 leaves a second per tree, a gold price of 1.
std::string Sprout(const std::string& field) { return "ItemButton[1]." + field; }

// The gold purchase the rows carry: no control of the game is bound to it,
// but tools reach it by name. It raises the row's level and income and
// prices the next one; of all that, the save keeps only the unlocked flag.
TEST(ItemButton, TheGoldPurchaseRaisesLevelIncomeAndPriceButSavesOnlyTheUnlock) {
    Harness game;
    game.Frames(1);
    ASSERT_EQ(game.Get(Sprout("isPurchased")), "false");
    game.Set("DataController.gold", "5");
    EXPECT_EQ(game.Call("ItemButton[1].PurchaseItem"), "ok");
    EXPECT_EQ(game.Get("DataController.gold"), "4");
    EXPECT_EQ(game.Get(Sprout("isPurchased")), "true");
    EXPECT_EQ(game.Get(Sprout("level")), "3");
    // 25 + 25 x 2^3, and 1 x 3^3.
    EXPECT_EQ(game.Get(Sprout("goldPerSec")), "225");
    EXPECT_EQ(game.Get(Sprout("currentCost")), "27");
    game.Frames(1);
    EXPECT_EQ(game.Get(Sprout("LevelText")), "Lv 3");
    // Still the row of the tree it stands for, in every language.
    for (const char* choice : {"LanguageChoice_Korean", "LanguageChoice_English"})
        game.Call(std::string("Language_Ctrl.") + choice);
    EXPECT_EQ(game.Get(Sprout("NameText")), "Sprout");
    EXPECT_EQ(game.Get("ItemButton[2].NameText"), "Sapling");
    EXPECT_EQ(game.Command("pref get Sprout_isPurchased"), "1");
    EXPECT_EQ(game.Command("pref get Sprout_goldPerSec"), "25");
    EXPECT_EQ(game.Command("pref get Sprout_cost"), "<none>");

    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Get(Sprout("isPurchased")), "true");
    EXPECT_EQ(game.Get(Sprout("level")), "2");
    EXPECT_EQ(game.Get(Sprout("goldPerSec")), "25");
    EXPECT_EQ(game.Get(Sprout("currentCost")), "1");
}

TEST(ItemButton, TheGoldPurchaseIsRefusedWithoutTheGoldOrWhileATreeIsSettling) {
    struct Refusal {
        const char* what;
        const char* gold;
        bool spawning;
    };
    for (const Refusal& c : {Refusal{"no gold", "0", false}, Refusal{"a spawn settling", "5", true}}) {
        Harness game;
        game.Frames(1);
        game.Set("DataController.gold", c.gold);
        if (c.spawning) game.Set("DragAndDrop.ButtonCheckbool", "true");
        game.Call("ItemButton[1].PurchaseItem");
        EXPECT_EQ(game.Get("DataController.gold"), c.gold) << c.what;
        EXPECT_EQ(game.Get(Sprout("isPurchased")), "false") << c.what;
        EXPECT_EQ(game.Get(Sprout("level")), "2") << c.what;
        EXPECT_EQ(game.Command("pref get Sprout_isPurchased"), "<none>") << c.what;
    }
}

// The best-tree figure is the level of the row unlocked last, not the
// highest: a tree drawn above the levels reached so far, then a lower level
// reached by merging, leave the lower one.
TEST(ItemButton, TheLevelOfTheRowUnlockedLastIsTheBestTreeLevel) {
    Harness game;
    game.Frames(1);
    game.Command("call DataController.ItemButtonsCount 0 1 0 0 0 1");
    EXPECT_EQ(game.Get("DataController.TreeLevelInt"), "5");
    game.Command("call DataController.ItemButtonsCount 0 1 1 0 0 1");
    EXPECT_EQ(game.Get("DataController.TreeLevelInt"), "2");
    EXPECT_EQ(game.Get("DataController.HighTreeText"), "HighTree: Lv2");
    EXPECT_EQ(game.Get("DataController.popupTreeLvText"), "Tree Level 2");
    // Levels already unlocked change nothing.
    game.Command("call DataController.ItemButtonsCount 0 1 1 0 0 2");
    EXPECT_EQ(game.Get("DataController.TreeLevelInt"), "2");
}

TEST(ItemButton, EachRowAndTheNewLevelPopupShowTheirLevelsTree) {
    Harness game;
    game.Frames(1);
    const TreeList* list = game.Find<TreeList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->itemButtons.size(), 60u);
    for (size_t i = 0; i < list->itemButtons.size(); ++i) {
        ItemButton* row = list->itemButtons[i];
        ASSERT_NE(row, nullptr) << i;
        ASSERT_NE(row->Treeimage, nullptr) << i;
        EXPECT_EQ(row->Treeimage->sprite, "Tree/Tree_" + std::to_string(i + 1)) << i;
    }
    game.Command("call DataController.ItemButtonsCount 0 1 0 0 1");
    DataController* store = DataController::Instance();
    auto* picture = store->popupTreeImage ? store->popupTreeImage->GetComponent<platform::Image>() : nullptr;
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite, "Tree/Tree_4");
    EXPECT_EQ(game.Shown("DataController.popupAni/0"), "shown");
}

}  // namespace
}  // namespace grovanta
