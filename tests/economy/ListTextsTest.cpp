#include <gtest/gtest.h>

#include <string>

#include "platform/SystemLanguage.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

struct Names {
    const char* locale;
    const char* tree;
    const char* special;
    const char* upgrade;
};

// On a first start the lists speak the device's language: the tree and
// special names in every language with a text set, the upgrade titles in
// Korean and English only (the others show the English ones).
TEST(ListTexts, RowNamesAndUpgradeTitlesFollowTheDevicesLanguage) {
    const Names cases[] = {
        {"ko_KR.UTF-8", "어린 자작나무", "루비나무", "최대 보유 나무  5 -> 6"},
        {"en_US.UTF-8", "Young Birch", "Ruby Tree", "Max holding trees  5 -> 6"},
        {"ja_JP.UTF-8", "若いシラカバ", "ルビーの木", "Max holding trees  5 -> 6"},
        {"ar_EG.UTF-8", "بتولا صغيرة", "شجرة الياقوت", "Max holding trees  5 -> 6"},
        {"ru_RU.UTF-8", "Молодая берёза", "Рубиновое дерево", "Max holding trees  5 -> 6"},
        {"es_ES.UTF-8", "Abedul joven", "Árbol de rubí", "Max holding trees  5 -> 6"},
        {"de_DE.UTF-8", "Young Birch", "Ruby Tree", "Max holding trees  5 -> 6"},
    };
    for (const Names& c : cases) {
        platform::ScopedSystemLocale locale(c.locale);
        Harness game;
        game.Frames(1);
        EXPECT_EQ(game.Get("ItemButton[3].NameText"), c.tree) << c.locale;
        EXPECT_EQ(game.Get("SpecialButton[0].NameText"), c.special) << c.locale;
        EXPECT_EQ(game.Get("UpgradeButton[0].upgradeDisplayer"), c.upgrade) << c.locale;
        // The stored keys keep the rows' own names, whatever the language.
        EXPECT_EQ(game.Get("ItemButton[3].itemName"), "Young Birch");
    }
}

TEST(ListTexts, TheChosenLanguageWinsOverTheDevices) {
    platform::ScopedSystemLocale locale("en_US.UTF-8");
    Harness::Options o;
    o.prefill = [](platform::PreferenceStore& p) {
        p.SetInt("LanguageCode_SAVE", platform::SystemLanguage::kKorean);
    };
    Harness game(o);
    game.Frames(1);
    EXPECT_EQ(game.Get("ItemButton[0].NameText"), "씨앗");
}

}  // namespace
}  // namespace grovanta
