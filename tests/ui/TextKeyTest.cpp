/*
 * Tests how a text key such as "main.RandomText[2]" is parsed, checked against the English table,
 * looked up and bound to a label. The first two tests run tables of keys through ParseTextKey and
 * TextKeyExists without starting a game, comparing the exact error wording. The other three start
 * a Harness on a chosen locale, because the text then depends on the running game's language. They
 * switch that language through Language_Ctrl calls and read the result from TextOfKey or from a
 * Label.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Widgets.h"
#include "support/Harness.h"
#include "ui/LocalizedText.h"
#include "ui/Texts.h"

namespace grovanta {
namespace {

using platform::Label;
using platform::SceneObject;

Harness::Options Device(const std::string& locale) {
    Harness::Options options;
    options.language = locale;
    return options;
}

// The keys scene files write, and the faults a loader reports for them.
TEST(TextKey, ReadsSectionSlotAndIndexOrSaysWhatIsWrong) {
    struct Case {
        const char* key;
        const char* section;  // null: refused
        const char* slot;
        // Stays 0 both for a key without brackets and for a refused key, where it is not compared.
        size_t index;
        const char* error;
    };
    const Case cases[] = {
        {"daily.title", "daily", "title", 0, ""},
        {"main.RandomText[1]", "main", "RandomText", 1, ""},
        {"main.Dialogue_7a", "main", "Dialogue_7a", 0, ""},
        {"gm.Yes[0]", "gm", "Yes", 0, ""},
        {"title", nullptr, "", 0, "text key \"title\" must be section.slot or section.slot[index]"},
        {".title", nullptr, "", 0, "text key \".title\" has no section name before the dot"},
        {"daily.", nullptr, "", 0, "text key \"daily.\" has no slot name after the dot"},
        {"main.RandomText[1", nullptr, "", 0, "text key \"main.RandomText[1\" must end its index with ]"},
        {"main.RandomText[]", nullptr, "", 0,
         "text key \"main.RandomText[]\" must have a whole number between [ and ]"},
        {"main.RandomText[-1]", nullptr, "", 0,
         "text key \"main.RandomText[-1]\" must have a whole number between [ and ]"},
        {"main.Random Text", nullptr, "", 0, "text key \"main.Random Text\" has no slot name after the dot"},
        {"daily.title.x", nullptr, "", 0, "text key \"daily.title.x\" has no slot name after the dot"},
        {"ko:privacy.policy", "privacy", "policy", 0, ""},
        {"xx:privacy.policy", nullptr, "", 0,
         "text key \"xx:privacy.policy\" names no table before its colon (ko, en, ar, ja, ru, es)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string error;
        const std::optional<TextKey> key = ParseTextKey(c.key, &error);
        // A mismatch ends the whole test here, so the dereferences below run only on a key that
        // was parsed.
        ASSERT_EQ(key.has_value(), c.section != nullptr);
        EXPECT_EQ(error, c.error);
        // A refused row has a null section, which must not reach the text comparison below.
        if (!key) continue;
        EXPECT_EQ(key->section, c.section);
        EXPECT_EQ(key->slot, c.slot);
        EXPECT_EQ(key->index, c.index);
    }
    // The table above does not look at the language prefix. A key without one must give nullopt
    // rather than a default language, so that it can be told apart from a key tied to one table.
    EXPECT_EQ(ParseTextKey("ko:privacy.policy")->set, TextSet::Korean);
    EXPECT_EQ(ParseTextKey("privacy.policy")->set, std::nullopt);
}

// A key exists when English has its slot and element: every language falls back to English.
TEST(TextKey, ExistsWhenEnglishHasThatText) {
    struct Case {
        const char* key;
        const char* error;  // "" when it exists
    };
    // main.RandomText has 3 texts, so [2] is the last that exists and [3] the first refused. A
    // slot with a single text accepts only index 0, which makes daily.title[1] an error. The last
    // row is malformed and keeps the parser's own message.
    const Case cases[] = {
        {"daily.title", ""},
        {"main.RandomText[2]", ""},
        {"minigame.LScoreText", ""},
        {"level.okText", ""},
        {"main.RandomText[3]", "text key \"main.RandomText[3]\": main.RandomText has 3 texts"},
        {"daily.title[1]", "text key \"daily.title[1]\": daily.title has 1 text"},
        {"daily.nothing", "text key \"daily.nothing\" names no text of en.toml"},
        {"nowhere.title", "text key \"nowhere.title\" names no text of en.toml"},
        {"title", "text key \"title\" must be section.slot or section.slot[index]"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(TextKeyExists(c.key, &error), std::string(c.error).empty()) << c.key;
        EXPECT_EQ(error, c.error) << c.key;
    }
}

// The text of a key follows the language of the moment: the main screen's
// choice, and for [minigame] the board's own (Korean or English).
TEST(TextKey, GivesTheTextInTheLanguageOfTheMoment) {
    Harness game(Device("ko_KR.UTF-8"));
    game.Frames(1);
    EXPECT_EQ(TextOfKey("daily.title"), Text("daily", "title"));
    EXPECT_EQ(TextOfKey("main.RandomText[2]"), "티켓이 부족 합니다.");
    EXPECT_EQ(TextOfKey("minigame.LScoreText"), "점수");
    game.Call("Language_Ctrl.LanguageChoice_Japanese");
    EXPECT_EQ(TextOfKey("daily.title"), "ログインボーナス");
    EXPECT_EQ(TextOfKey("main.RandomText[1]"), "Plant");
    EXPECT_EQ(TextOfKey("main.ListTap_3"), "特別な木");
    // The board keeps the language it started in.
    EXPECT_EQ(TextOfKey("minigame.LScoreText"), "점수");
    // An unknown slot and a malformed key both give empty text, so the result alone does not tell
    // which fault it was.
    EXPECT_EQ(TextOfKey("daily.nothing"), "");
    EXPECT_EQ(TextOfKey("nonsense"), "");
}

// A label bound to a key shows its text at once and follows every language choice.
TEST(TextKey, ABoundLabelFollowsTheLanguage) {
    Harness game(Device("en_US.UTF-8"));
    game.Frames(1);
    SceneObject* o = game.Engine().CreateObject("Caption");
    // The label goes on the object before the key is bound, since the binding is what fills its
    // text.
    Label* label = o->AddComponent<Label>();
    LocalizedText* bound = BindTextKey(o, "main.RandomText[2]");
    ASSERT_NE(bound, nullptr);
    game.Frames(1);
    EXPECT_EQ(label->text, "Ticket is not enough");
    game.Call("Language_Ctrl.LanguageChoice_Korean");
    EXPECT_EQ(label->text, "티켓이 부족 합니다.");
    game.Call("Language_Ctrl.LanguageChoice_Japanese");
    // Japanese shows the same words as English did above. The label held Korean just before, so it
    // must be rewritten even when the new language has only the English text to offer.
    EXPECT_EQ(label->text, "Ticket is not enough");
    std::string error;
    EXPECT_EQ(BindTextKey(o, "main.RandomText[9]", &error), nullptr);
    EXPECT_EQ(error, "text key \"main.RandomText[9]\": main.RandomText has 3 texts");
}

// A key of one language shows that language's text whatever the player
// chooses, and binds nothing that would change it.
TEST(TextKey, AKeyOfOneLanguageKeepsThatLanguage) {
    Harness game(Device("en_US.UTF-8"));
    game.Frames(1);
    EXPECT_EQ(TextOfKey("ko:main.RandomText[2]"), "티켓이 부족 합니다.");
    EXPECT_EQ(TextOfKey("en:gm.Yes"), TextIn(TextSet::English, "gm", "Yes"));
    SceneObject* o = game.Engine().CreateObject("Policy");
    Label* label = o->AddComponent<Label>();
    std::string error;
    // Null with an empty error means the text was set but nothing was left to follow the language.
    // Null alone is therefore no sign of failure: the out-of-range key in the test above also
    // gives null, but with a message.
    EXPECT_EQ(BindTextKey(o, "ko:main.RandomText[2]", &error), nullptr);
    EXPECT_EQ(error, "");
    EXPECT_EQ(o->GetComponent<LocalizedText>(), nullptr);
    EXPECT_EQ(label->text, "티켓이 부족 합니다.");
    // A label that followed the choice would now read "Ticket is not enough"; the extra frame
    // gives a late update the chance to show itself.
    game.Call("Language_Ctrl.LanguageChoice_English");
    game.Frames(1);
    EXPECT_EQ(label->text, "티켓이 부족 합니다.");
}

}  // namespace
}  // namespace grovanta
