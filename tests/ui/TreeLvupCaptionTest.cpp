#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// The tree level-up's caption follows the language, and with it every text
// slot of the main screen has its label: the language controller names none missing.
TEST(TreeLvupCaption, TheLevelUpPanelsCaptionFollowsTheLanguageAndNoSlotLacksALabel) {
    platform::ScopedLogCapture log;
    Harness game;
    game.Frames(2);
    EXPECT_EQ(game.Get("Language_Ctrl.ShopText_3"), "Tree Level Upgrade");
    game.Call("Language_Ctrl.LanguageChoice_Korean");
    EXPECT_EQ(game.Get("Language_Ctrl.ShopText_3"), "나무 레벨 업그레이드");
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("no label in this scene"), std::string::npos) << line;
}

}  // namespace
}  // namespace grovanta
