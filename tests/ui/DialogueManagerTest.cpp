// The first-start tutorial: eleven pages typed one character a frame, the list
// tabs switched on their pages, completion kept, the replay from the options.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Widgets.h"
#include "support/Harness.h"
#include "ui/DialogueManager.h"
#include "ui/TextCharacters.h"
#include "ui/Texts.h"

namespace grovanta {
namespace {

// Only the device's language is set. The tutorial is not marked as done, so a game with these
// options opens with it.
Harness::Options Device(const std::string& locale) {
    Harness::Options o;
    o.language = locale;
    return o;
}

DialogueManager& Manager(Harness& game) {
    auto* m = game.Find<DialogueManager>();
    EXPECT_NE(m, nullptr);
    return *m;
}

// What the label shows at this moment, which may be the beginning of a sentence.
std::string Typed(Harness& game) { return Manager(game).dialogueText->text; }

TEST(TypedCharacters, KeepsACodePointWithTheMarksThatFollowIt) {
    struct Case {
        const char* text;
        std::vector<std::string> characters;
    };
    const Case cases[] = {
        {"ab", {"a", "b"}},
        {"나무", {"나", "무"}},
        {"e\xCC\x81t\xC3\xA9", {"e\xCC\x81", "t", "\xC3\xA9"}},             // e + combining acute, t, é
        {"\xD8\xA8\xD9\x8E\xD8\xAA", {"\xD8\xA8\xD9\x8E", "\xD8\xAA"}},     // Arabic beh with fatha, teh
        {"\xE3\x81\x8B\xE3\x82\x99", {"\xE3\x81\x8B\xE3\x82\x99"}},         // ka + combining voicing mark
        {"a\nb", {"a", "\n", "b"}},
        {"\xFF" "a\xE3\x81", {"\xFF", "a", "\xE3", "\x81"}},               // bytes that are no UTF-8 go one by one
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        // Each piece is a view, copied into a string here so that whole lists can be compared.
        for (std::string_view ch : TypedCharacters(c.text)) got.emplace_back(ch);
        EXPECT_EQ(got, c.characters) << c.text;
    }
}

// The first character shows inside the press, one more each frame: a sentence
// of n characters is whole n - 1 frames later, and the label holds the table's text.
TEST(DialogueManager, TypesOneCharacterAFrameInEveryScript) {
    const struct {
        const char* locale;
        TextSet set;
    } cases[] = {{"en_US.UTF-8", TextSet::English}, {"ko_KR.UTF-8", TextSet::Korean}, {"ar_EG.UTF-8", TextSet::Arabic}};
    for (const auto& c : cases) {
        Harness game(Device(c.locale));
        game.Frames(2);
        ASSERT_EQ(game.Shown("GM.TutoPanel"), "shown") << c.locale;
        ASSERT_EQ(game.Call("DialogueManager.DisplayNextSentence"), "ok");
        const std::string sentence = TextIn(c.set, "main", "Dialogue_1");
        // Counts typed characters and not bytes: a Korean syllable takes three bytes in UTF-8 but
        // one frame.
        const size_t n = TypedCharacters(sentence).size();
        // Keeps the frame counts below positive and makes sure that the sentence is long enough to
        // be seen half typed.
        ASSERT_GT(n, 10u);
        EXPECT_EQ(Typed(game), std::string(TypedCharacters(sentence)[0])) << c.locale;
        game.Frames(1);
        EXPECT_EQ(TypedCharacters(Typed(game)).size(), 2u) << c.locale;
        // One character came with the press and one with the frame above, so n - 3 more frames
        // make n - 1. With a sentence of 20 that is 17 frames and 19 characters, one short of the
        // whole.
        game.Frames(static_cast<int>(n) - 3);
        EXPECT_EQ(TypedCharacters(Typed(game)).size(), n - 1) << c.locale;
        game.Frames(1);
        EXPECT_EQ(Typed(game), sentence) << c.locale;
        // Further frames must add nothing once the sentence is complete.
        game.Frames(5);
        EXPECT_EQ(Typed(game), sentence) << c.locale;
    }
}

TEST(DialogueManager, NextWhileTypingStartsTheNextSentenceAndTheOldOneNeverWritesOn) {
    Harness game(Device("en_US.UTF-8"));
    // Three frames leave the first sentence partly typed, so the press below interrupts it.
    game.Frames(3);
    ASSERT_EQ(game.Get("DialogueManager.PageText"), "1/11");
    ASSERT_EQ(game.Call("DialogueManager.DisplayNextSentence"), "ok");
    const std::string second = TextIn(TextSet::English, "main", "Dialogue_1");
    // The label starts again with a single character; nothing of the interrupted sentence remains.
    EXPECT_EQ(Typed(game), second.substr(0, 1));
    // Long enough for the whole sentence. Had the first one gone on typing as well, its characters
    // would be mixed into this text.
    game.Frames(200);
    EXPECT_EQ(Typed(game), second);
    EXPECT_EQ(game.Get("DialogueManager.PageText"), "2/11");
    EXPECT_EQ(game.Shown("DialogueManager.barList[1]"), "shown");
    EXPECT_EQ(game.Shown("DialogueManager.barList[0]"), "hidden");
}

TEST(DialogueManager, SwitchesToTheShopOnPageFourAndBackToTheTreesOnPageEight) {
    Harness game(Device("en_US.UTF-8"));
    game.Frames(3);
    const std::string shopShown = "shown", shopHidden = "hidden";
    // The tutorial already stands on page 1, so the first press leads to page 2.
    for (int page = 2; page <= 8; ++page) {
        ASSERT_EQ(game.Call("DialogueManager.DisplayNextSentence"), "ok");
        game.Frames(1);
        EXPECT_EQ(game.Get("DialogueManager.page"), std::to_string(page));
        // IconReturn marks the shop list: shown on pages 4 to 7 and hidden again from page 8.
        const bool shop = page >= 4 && page < 8;
        EXPECT_EQ(game.Shown("TapButtonCtrl.IconReturn"), shop ? shopShown : shopHidden) << "page " << page;
    }
}

TEST(DialogueManager, ThePressAfterTheLastPageEndsItForGood) {
    Harness game(Device("en_US.UTF-8"));
    game.Frames(3);
    // Ten presses lead from page 1 to page 11. The last page must stay open until one more press.
    for (int press = 0; press < 10; ++press) ASSERT_EQ(game.Call("DialogueManager.DisplayNextSentence"), "ok");
    EXPECT_EQ(game.Get("DialogueManager.PageText"), "11/11");
    EXPECT_EQ(game.Shown("GM.TutoPanel"), "shown");
    EXPECT_EQ(game.Call("DialogueManager.DisplayNextSentence"), "ok");
    EXPECT_EQ(game.Shown("GM.TutoPanel"), "hidden");
    EXPECT_EQ(game.Shown("GM.EndFinger"), "shown");
    // Completion is kept under this preference, and the restart below shows that the tutorial does
    // not open again.
    EXPECT_EQ(game.Command("pref get ReviewYesCheck"), "1");
    game.Restart();
    game.Frames(3);
    EXPECT_EQ(game.Shown("GM.TutoPanel"), "hidden");
}

TEST(DialogueManager, TheReplayStartsAtPageOneOnTheTreeListInTheLanguageOfTheMoment) {
    Harness game(Device("en_US.UTF-8"));
    game.Frames(3);
    for (int press = 0; press < 11; ++press) game.Call("DialogueManager.DisplayNextSentence");
    ASSERT_EQ(game.Shown("GM.TutoPanel"), "hidden");
    ASSERT_EQ(game.Call("Language_Ctrl.LanguageChoice_Korean"), "ok");
    // Chooses another tab first, so the check of IconReturn at the end shows that the replay
    // itself returns to the tree list.
    game.Call("TapButtonCtrl.Tap_C_Btn");
    ASSERT_EQ(game.Call("GM.TutoOpen"), "ok");
    game.Frames(200);
    EXPECT_EQ(game.Shown("GM.TutoPanel"), "shown");
    EXPECT_EQ(game.Get("DialogueManager.PageText"), "1/11");
    EXPECT_EQ(Typed(game), TextIn(TextSet::Korean, "main", "Dialogue_0"));
    EXPECT_EQ(game.Shown("TapButtonCtrl.IconReturn"), "hidden");
}

TEST(DialogueManager, ALanguageChosenMidwayWaitsForTheNextStartOfTheTutorial) {
    Harness game(Device("en_US.UTF-8"));
    game.Frames(3);
    ASSERT_EQ(game.Call("Language_Ctrl.LanguageChoice_Korean"), "ok");
    game.Call("DialogueManager.DisplayNextSentence");
    game.Frames(200);
    // The tutorial in progress types the sentences it took at its start, while dialogue.sentences
    // already holds the Korean ones. That is why the two checks expect different languages after
    // the same choice.
    EXPECT_EQ(Typed(game), TextIn(TextSet::English, "main", "Dialogue_1"));
    EXPECT_EQ(Manager(game).dialogue.sentences.at(1), TextIn(TextSet::Korean, "main", "Dialogue_1"));
}

TEST(DialogueManager, AnEmptySentenceIsShownInEnglishWithOneLogLine) {
    Harness game(Device("en_US.UTF-8"));
    game.Frames(1);
    // One entry for each of the eleven pages. The position gives the key, so the empty entry 2 is
    // filled from Dialogue_2.
    std::vector<std::string> sentences(11, "x");
    sentences[2] = "";
    // Opened after the first frame, so only lines from the call below are counted.
    platform::ScopedLogCapture log;
    Manager(game).DialogueSentences(sentences);
    EXPECT_EQ(Manager(game).dialogue.sentences[2], TextIn(TextSet::English, "main", "Dialogue_2"));
    EXPECT_EQ(log.CountContaining("Dialogue_2"), 1);
}

}  // namespace
}  // namespace grovanta
