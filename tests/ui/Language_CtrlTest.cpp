/*
 * Runs whole games through a Harness and checks that a device locale, a stored preference or a
 * choice becomes a language code, and that the code's text set reaches labels, controller strings,
 * tutorial sentences and the lit marker. Expected texts come mostly from the text files read raw,
 * with hand-written samples beside them, so the lookup under test does not vouch for itself.
 * Labels have to exist before a text is applied: tests add them before a choice, or carry them
 * into a reload when the start step should find them. Later tests check the files' slots, the
 * parser's fault positions and the locale environment rules.
 */
#include <gtest/gtest.h>
#include <toml++/toml.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Services.h"
#include "platform/DataFile.h"
#include "platform/Log.h"
#include "platform/SystemLanguage.h"
#include "platform/Widgets.h"
#include "support/CaseName.h"
#include "support/Harness.h"
#include "ui/Language_Ctrl.h"
#include "ui/LocalizedText.h"
#include "ui/RB_Language_Ctrl.h"
#include "ui/Texts.h"
#include "ui/Warnings.h"

namespace grovanta {
namespace {

using platform::Label;
using platform::SceneObject;

// The string slots; every other slot of the main screen (but the upgrade titles) is a label.
bool IsStringSlot(const std::string& name) {
    if (name.rfind("bar_", 0) == 0) return true;
    // Dialogue slots are split by their last character: "Dialogue_4" and "Dialogue_10" end in a
    // digit and are strings, while "Dialogue_9a" ends in a letter and is a label.
    if (name.rfind("Dialogue_", 0) != 0) return false;
    // The prefix test above guarantees at least nine characters, so back() never sees an empty
    // name.
    const char last = name.back();
    return last >= '0' && last <= '9';
}

// The label of every slot of the main screen: the scene's own where it has one,
// else a new one named the way a screen builder names them: "ExitText", the
// nine children of "Warningbar", "RandomText_0" ...
Label* SceneLabel(SceneObject* o) {
    // Null is passed through, so a caller can hand over the result of a lookup that found nothing.
    if (!o) return nullptr;
    // A label on the object itself wins over one further down, which matters for objects that have
    // both.
    if (auto* l = o->GetComponent<Label>()) return l;
    return o->GetComponentInChildren<Label>(true);
}

// Maps each label slot to its label, keyed "ExitText" or "Warningbar[3]", the form that SplitSlot
// and Expected also take. Objects are looked up by name before any are made, so a second call
// finds what the first one added. The map does not own the labels, and a scene load makes the
// pointers to the scene's own labels stale.
std::map<std::string, Label*> AddSlotLabels(platform::Engine& engine) {
    std::map<std::string, Label*> labels;
    auto label = [&](SceneObject* existing, const std::string& name, const std::string& key) {
        Label* l = SceneLabel(existing);
        // Key and object name differ for arrays: the object "RandomText_1" is filed under
        // "RandomText[1]".
        labels[key] = l ? l : engine.CreateObject(name)->AddComponent<Label>();
    };
    for (const SlotShape& slot : MainSlots()) {
        // The upgrade titles and the string slots get no entry here, so a test that loops over
        // this map does not cover them; the strings are read from the controller instead.
        if (slot.name == "UpgradeBtn" || IsStringSlot(slot.name)) continue;
        // The warnings are children found by position under one bar, not objects with numbered
        // names of their own, so this case has to be taken before the general array case.
        if (slot.name == "Warningbar") {
            SceneObject* bar = engine.FindObject("Warningbar");
            if (!bar) {
                bar = engine.CreateObject("Warningbar");
                for (size_t i = 0; i < slot.count; ++i)
                    bar->CreateChild("Warning" + std::to_string(i))->SetActive(false);
                // A bar made here starts hidden together with its children, so a warning seen
                // later was put up by the game and not by this setup.
                bar->SetActive(false);
            }
            // A bar that already exists must have a child for each index, because a missing label
            // is added straight onto that child.
            for (size_t i = 0; i < slot.count; ++i) {
                SceneObject* child = bar->GetChild(i);
                Label* l = SceneLabel(child);
                labels["Warningbar[" + std::to_string(i) + "]"] = l ? l : child->AddComponent<Label>();
            }
        } else if (slot.isArray) {
            // An array slot may be one parent with a child for each element, or separate objects
            // such as "RandomText_0". The parent is tried first, and the numbered name serves for
            // lookup without a parent and for any object that has to be made.
            SceneObject* parent = engine.FindObject(slot.name);
            for (size_t i = 0; i < slot.count; ++i) {
                const std::string name = slot.name + "_" + std::to_string(i);
                label(parent ? parent->GetChild(i) : engine.FindObject(name), name,
                      slot.name + "[" + std::to_string(i) + "]");
            }
        } else {
            label(engine.FindObject(slot.name), slot.name, slot.name);
        }
    }
    return labels;
}

// The scene is started as soon as it is built; labels made afterwards are
// carried into a fresh load of it, so its start step finds them in place.
std::map<std::string, Label*> ReloadWithSlotLabels(Harness& game) {
    // The scene's own labels are built again by the load; only the test's are carried.
    std::set<SceneObject*> own;
    // The roots are noted before any label is added, so the difference afterwards is exactly what
    // the test created. Carrying the scene's own roots as well would leave two objects for one
    // name after the load.
    for (const auto& root : game.Engine().Roots()) own.insert(root.get());
    AddSlotLabels(game.Engine());
    std::vector<SceneObject*> added;
    for (const auto& root : game.Engine().Roots())
        if (!own.count(root.get())) added.push_back(root.get());
    // Carrying is a second pass, kept apart from the walk over the roots, and it must come before
    // the load, which the added objects would not outlive otherwise.
    for (SceneObject* root : added) root->CarryOver();
    game.Engine().LoadSceneNow("Play_01");
    // The labels are looked up again because the scene's own were rebuilt by the load. The carried
    // ones are found by name, so they are not made twice.
    return AddSlotLabels(game.Engine());
}

// The slots each language has texts of its own for, as the game's text design gives them.
std::set<std::string> AllMainSlots() {
    std::set<std::string> all;
    for (const SlotShape& s : MainSlots()) {
        // A plain slot is entered under its name and an array slot once for each element. The
        // inner loop's condition is false at once for a plain slot, so nothing is entered twice.
        if (!s.isArray) all.insert(s.name);
        for (size_t i = 0; s.isArray && i < s.count; ++i) all.insert(s.name + "[" + std::to_string(i) + "]");
    }
    return all;
}

// Gives the slots a partly translated language has itself: ten listed here, eleven numbered
// sentences and nine lettered labels make 30, and the four tabs bring it to 34. The file test
// compares for equality, so translating one more slot in a file means adding it here too.
std::set<std::string> TranslatedSlots(bool withTabs) {
    std::set<std::string> own = {"AdsPanelTextbar_0", "AdsPanelTextbar_1", "AdsPanelTextbar_2",
                                 "AdsPanelTextbar_3", "AdsPanelTextbar_4", "ShareText",
                                 "ReviewText",        "ExitText",          "offTextbar_0",
                                 "offTextbar_1"};
    for (int i = 0; i <= 10; ++i) own.insert("Dialogue_" + std::to_string(i));
    for (const char* label : {"3a", "4a", "6a", "7a", "7b", "7c", "7d", "9a", "9b"})
        own.insert(std::string("Dialogue_") + label);
    if (withTabs)
        for (int i = 0; i < 4; ++i) own.insert("ListTap_" + std::to_string(i));
    return own;
}

// Korean and English must fill the whole main screen. A newly added set falls into the default
// case and is expected to have the 34 slots with tabs until it gets a case of its own.
std::set<std::string> OwnSlots(TextSet set) {
    switch (set) {
        case TextSet::Korean:
        case TextSet::English:
            return AllMainSlots();
        case TextSet::Russian:
            return TranslatedSlots(false);
        default:
            return TranslatedSlots(true);
    }
}

// "Warningbar[3]" -> ("Warningbar", 3).
std::pair<std::string, size_t> SplitSlot(const std::string& key) {
    // A key without a bracket gets index 0, so for an array slot it means the first element. The
    // number conversion stops at the closing bracket, which therefore need not be cut off.
    auto open = key.find('[');
    if (open == std::string::npos) return {key, 0};
    return {key.substr(0, open), std::stoul(key.substr(open + 1))};
}

// A slot's text as its language's file writes it, read from the file itself
// rather than through the game's text tables, which are what is under test.
std::string RawText(TextSet set, const std::string& section, const std::string& key) {
    // The parsed files are kept for the life of the test process, so each is read once however
    // many slots are compared.
    static std::map<TextSet, platform::DataFile> files;
    auto file = files.find(set);
    if (file == files.end())
        file = files.emplace(set, platform::DataFile::Load(std::string("text/") + TextSetFile(set) + ".toml"))
                   .first;
    auto [slot, index] = SplitSlot(key);
    const toml::node* node = file->second.Table()[section][slot].node();
    // Only an array uses the index, and an index past its end counts as missing. A plain text
    // ignores it, so "OptionTitle[0]" reads the same as "OptionTitle".
    if (const toml::array* list = node ? node->as_array() : nullptr)
        node = index < list->size() ? list->get(index) : nullptr;
    // The marker text makes a missing slot fail the comparison visibly, where an empty string
    // could match a label that was never filled.
    return node ? node->value_or(std::string("<none>")) : "<none>";
}

// What a slot must show in a set: its own text, else the English one (which
// Arabic, Japanese and Russian show without its closing space for the roulette offer).
std::string Expected(TextSet set, const std::string& key) {
    // The set's own slots are decided by OwnSlots and not by what the file holds. For Russian,
    // "ListTap_0" is not among them and gives the English "Tree List", while "ExitText" is read
    // from the Russian file.
    if (OwnSlots(set).count(key)) return RawText(set, "main", key);
    std::string english = RawText(TextSet::English, "main", key);
    // The roulette offer is outside the translated slots, so these three sets reach this point
    // with the English text and lose one character: "roulette? " becomes "roulette?". Spanish also
    // shows the English text but keeps the space.
    if (key == "bar_0Str" && (set == TextSet::Arabic || set == TextSet::Japanese || set == TextSet::Russian))
        english.pop_back();
    return english;
}

// One language button. The operation is both the controller method and the name of the button's
// object in the option window, the code is what gets stored, and the set and marker are what must
// then be seen.
struct Choice {
    const char* operation;
    int32_t code;
    TextSet set;
    const char* marker;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the operation's name for
// a failing parameter instead of its raw bytes.
void PrintTo(const Choice& c, std::ostream* out) { *out << c.operation; }
// Eight choices share six sets: Indonesian and Vietnamese store their own codes, 20 and 39, but
// show English texts and light the English marker. The order matters, since the suites further
// down pick Russian, Arabic, Japanese and Spanish by the positions 2 to 5.
const Choice kChoices[] = {
    {"LanguageChoice_Korean", 23, TextSet::Korean, "kr_ChoiceOn"},
    {"LanguageChoice_English", 200, TextSet::English, "en_ChoiceOn"},
    {"LanguageChoice_Russian", 30, TextSet::Russian, "ru_ChoiceOn"},
    {"LanguageChoice_Arabic", 1, TextSet::Arabic, "ar_ChoiceOn"},
    {"LanguageChoice_Japanese", 22, TextSet::Japanese, "jp_ChoiceOn"},
    {"LanguageChoice_Spanish", 34, TextSet::Spanish, "sp_ChoiceOn"},
    {"LanguageChoice_Indonesian", 20, TextSet::English, "en_ChoiceOn"},
    {"LanguageChoice_Vietnamese", 39, TextSet::English, "en_ChoiceOn"},
};
const char* const kMarkers[] = {"kr_ChoiceOn", "en_ChoiceOn", "ru_ChoiceOn",
                                "ar_ChoiceOn", "jp_ChoiceOn", "sp_ChoiceOn"};

// The lit markers, by the markers' own shown flags (the option window itself may be closed).
std::vector<std::string> LitMarkers(Harness& game) {
    std::vector<std::string> lit;
    // All six markers are asked, so comparing the result with a list of one name proves both that
    // this marker is lit and that the other five are not.
    for (const char* m : kMarkers)
        if (SceneObject* o = game.Engine().FindObject(m); o && o->ActiveSelf()) lit.push_back(m);
    return lit;
}

// Sets only the device's locale string; the other harness options keep their defaults, and a test
// may still add stored preferences before it builds the game.
Harness::Options Device(const std::string& locale) {
    Harness::Options options;
    options.language = locale;
    return options;
}

// A device locale and the code that a game with no stored choice must derive from it.
struct FirstStart {
    const char* locale;
    int32_t code;
};
void PrintTo(const FirstStart& c, std::ostream* out) { *out << c.locale; }

class LanguageFirstStart : public testing::TestWithParam<FirstStart> {};

TEST_P(LanguageFirstStart, TakesTheSystemLanguageOrEnglishAndStoresIt) {
    Harness game(Device(GetParam().locale));
    game.Frames(1);
    // The harness answers with strings, so the number is turned into text once and compared as
    // text throughout.
    const std::string code = std::to_string(GetParam().code);
    EXPECT_EQ(game.Get("Language_Ctrl.LanguageCode"), code);
    EXPECT_EQ(game.Command("pref get LanguageCode_SAVE"), code);
    // The minigame derives its own code the same way, on its own key.
    EXPECT_EQ(game.Command("pref get RB_LanguageCode_SAVE"), code);
    // English is the fallback, and a code found in the table replaces it: 34 gives "sp_ChoiceOn",
    // 200 gives "en_ChoiceOn" again.
    const char* marker = "en_ChoiceOn";
    for (const Choice& c : kChoices)
        if (c.code == GetParam().code) marker = c.marker;
    EXPECT_EQ(LitMarkers(game), std::vector<std::string>{marker});
}

// Region and encoding do not count: "es_MX.UTF-8" and plain "es" both give 34. Indonesian and
// Vietnamese devices start with 200, although choosing those languages by hand stores 20 and 39.
// An unknown, "C" or empty locale gives 200 too.
INSTANTIATE_TEST_SUITE_P(Locales, LanguageFirstStart,
                         testing::Values(FirstStart{"ar_EG.UTF-8", 1}, FirstStart{"ja_JP.UTF-8", 22},
                                         FirstStart{"ko_KR.UTF-8", 23}, FirstStart{"ru_RU.UTF-8", 30},
                                         FirstStart{"es_MX.UTF-8", 34}, FirstStart{"es", 34},
                                         FirstStart{"en_US.UTF-8", 200}, FirstStart{"de_DE.UTF-8", 200},
                                         FirstStart{"id_ID.UTF-8", 200}, FirstStart{"vi_VN", 200},
                                         FirstStart{"fr-CA", 200}, FirstStart{"C", 200}, FirstStart{"", 200}),
                         [](const testing::TestParamInfo<FirstStart>& info) {
                             const std::string locale = info.param.locale;
                             // GoogleTest requires a non-empty test name made of plain characters,
                             // so the empty locale gets a fixed name and the others go through
                             // CaseName.
                             return locale.empty() ? std::string("NoLocale") : CaseName(locale);
                         });

TEST(Language_Ctrl, AGermanDeviceStartsInEnglish) {
    Harness game(Device("de_DE.UTF-8"));
    // The labels have to be in the scene before the first frame, because here the start step fills
    // them and no choice follows that would apply the texts again.
    auto labels = ReloadWithSlotLabels(game);
    game.Frames(1);
    EXPECT_EQ(labels["ExitText"]->text, "Are you sure you want to quit the game?");
    EXPECT_EQ(labels["ListTap_0"]->text, "Tree List");
    EXPECT_EQ(LitMarkers(game), std::vector<std::string>{"en_ChoiceOn"});
}

TEST(Language_Ctrl, AStoredChoiceWinsOverTheSystemLanguage) {
    Harness::Options options = Device("ko_KR.UTF-8");
    // The device alone would give the Korean code 23, so reading 34 shows that the stored value
    // was taken and the locale ignored.
    options.prefill = [](platform::PreferenceStore& p) { p.SetInt("LanguageCode_SAVE", 34); };
    Harness game(options);
    game.Frames(1);
    EXPECT_EQ(game.Get("Language_Ctrl.LanguageCode"), "34");
    EXPECT_EQ(Text("ExitText"), "¿Estás seguro de que quieres abandonar el juego?");
}

TEST(Language_Ctrl, EveryChoiceFillsEverySlotFromItsSetOrEnglish) {
    Harness game(Device("en_US.UTF-8"));
    // No reload is needed here: each choice applies the texts again and so reaches labels added
    // after the scene was built.
    auto labels = AddSlotLabels(game.Engine());
    game.Frames(1);
    auto* language = game.Find<Language_Ctrl>();
    ASSERT_NE(language, nullptr);
    // One game goes through all choices in a row, which also catches texts left over from the
    // previous one. After Spanish comes Indonesian, for example, and "ExitText" must return to
    // English.
    for (const Choice& c : kChoices) {
        SCOPED_TRACE(c.operation);
        ASSERT_EQ(game.Call(std::string("Language_Ctrl.") + c.operation), "ok");
        for (const auto& [key, label] : labels) EXPECT_EQ(label->text, Expected(c.set, key)) << key;
        // The position in this list is the number in the slot's name, so sentence 4 is compared
        // with "Dialogue_4".
        const std::vector<std::string> sentences = language->DialogueSentences();
        for (size_t i = 0; i < sentences.size(); ++i)
            EXPECT_EQ(sentences[i], Expected(c.set, "Dialogue_" + std::to_string(i))) << i;
        // These four are plain strings of the controller with no label on screen, so they are
        // missing from the map and are read by name.
        for (const char* s : {"bar_0Str", "bar_0countStr", "bar_1Str", "bar_2Str"})
            EXPECT_EQ(game.Get(std::string("Language_Ctrl.") + s), Expected(c.set, s)) << s;
        // Labels were supplied above for the slots the scene lacked, so the controller may not
        // report a gap after any choice.
        EXPECT_TRUE(language->MissingSlots().empty());
        EXPECT_EQ(LitMarkers(game), std::vector<std::string>{c.marker});
        EXPECT_EQ(game.Command("pref get LanguageCode_SAVE"), std::to_string(c.code));
        EXPECT_EQ(ActiveTextSet(), c.set);
    }
}

// A few slots of each language, as its texts were written for the game: its
// own where it has one, else the English one.
struct HandText {
    const char* operation;
    const char* slot;
    const char* text;
};
// Spaces at the end count. The roulette offer ends in a space for Korean, English and Spanish and
// without one for Russian, Arabic and Japanese. Rows such as the Arabic "RandomText[1]", which
// reads "Plant", pin down the fallback to English.
const HandText kHandTexts[] = {
    {"LanguageChoice_Korean", "ExitText", "정말로 게임을 종료 하시겠습니까?"},
    {"LanguageChoice_Korean", "ListTap_3", "특별한 나무"},
    {"LanguageChoice_Korean", "Warningbar[3]", "파란 물약 아이템이 없습니다."},
    {"LanguageChoice_Korean", "Dialogue_9a", "1시간/ 1회"},
    {"LanguageChoice_Korean", "offTextbar_1", "다시 방문해 주셔서 감사합니다."},
    {"LanguageChoice_Korean", "bar_0Str", "광고를 시청하고 룰렛을 돌리시겠습니까? "},
    {"LanguageChoice_English", "ExitText", "Are you sure you want to quit the game?"},
    {"LanguageChoice_English", "ListTap_3", "Special Tree"},
    {"LanguageChoice_English", "Warningbar[3]", "No blue potion items."},
    {"LanguageChoice_English", "Dialogue_9a", "1 hour/ once"},
    {"LanguageChoice_English", "AdsPanelTextbar_4", "Would you like to use a dia?"},
    {"LanguageChoice_English", "bar_0Str", "Would you like to watch the ad and turn roulette? "},
    {"LanguageChoice_Russian", "ExitText", "Вы уверены, что хотите выйти из игры?"},
    {"LanguageChoice_Russian", "ListTap_0", "Tree List"},
    {"LanguageChoice_Russian", "AdsPanelTextbar_4", "Хотите использовать бриллиант?"},
    {"LanguageChoice_Russian", "Dialogue_9a", "1 hour / один раз"},
    {"LanguageChoice_Russian", "offTextbar_1", "Спасибо, что вернулись."},
    {"LanguageChoice_Russian", "Warningbar[3]", "No blue potion items."},
    {"LanguageChoice_Russian", "bar_0Str", "Would you like to watch the ad and turn roulette?"},
    {"LanguageChoice_Arabic", "ExitText", "هل أنت متأكد أنك تريد إنهاء اللعبة؟"},
    {"LanguageChoice_Arabic", "ListTap_0", "قائمة الشجرة"},
    {"LanguageChoice_Arabic", "ListTap_3", "شجرة خاصة"},
    {"LanguageChoice_Arabic", "AdsPanelTextbar_4", "هل ترغب في استخدام ضياء؟"},
    {"LanguageChoice_Arabic", "Dialogue_9a", "1 hour / مرة واحدة"},
    {"LanguageChoice_Arabic", "offTextbar_1", "أشكركم على حضوركم إلى الوراء."},
    {"LanguageChoice_Arabic", "RandomText[1]", "Plant"},
    {"LanguageChoice_Arabic", "bar_0Str", "Would you like to watch the ad and turn roulette?"},
    {"LanguageChoice_Japanese", "ExitText", "本当にゲームを終了しますか？"},
    {"LanguageChoice_Japanese", "ListTap_0", "木リスト"},
    {"LanguageChoice_Japanese", "ListTap_3", "特別な木"},
    {"LanguageChoice_Japanese", "AdsPanelTextbar_4", "Diaを使用することですか？"},
    {"LanguageChoice_Japanese", "Dialogue_9a", "1 hour/ 1回"},
    {"LanguageChoice_Japanese", "offTextbar_1", "再度訪問していただきありがとうございます。"},
    {"LanguageChoice_Japanese", "bar_0Str", "Would you like to watch the ad and turn roulette?"},
    {"LanguageChoice_Spanish", "ExitText", "¿Estás seguro de que quieres abandonar el juego?"},
    {"LanguageChoice_Spanish", "ListTap_0", "Lista de arboles"},
    {"LanguageChoice_Spanish", "ListTap_3", "Arbol especial"},
    {"LanguageChoice_Spanish", "AdsPanelTextbar_4", "¿Te gustaría usar un diamante?"},
    {"LanguageChoice_Spanish", "Dialogue_9a", "1 hour / una vez"},
    {"LanguageChoice_Spanish", "offTextbar_1", "Gracias por regresar."},
    {"LanguageChoice_Spanish", "Warningbar[6]", "non-deployable location."},
    {"LanguageChoice_Spanish", "bar_0Str", "Would you like to watch the ad and turn roulette? "},
    {"LanguageChoice_Indonesian", "ExitText", "Are you sure you want to quit the game?"},
    {"LanguageChoice_Indonesian", "ListTap_0", "Tree List"},
    {"LanguageChoice_Vietnamese", "ExitText", "Are you sure you want to quit the game?"},
    {"LanguageChoice_Vietnamese", "Dialogue_9a", "1 hour/ once"},
};

TEST(Language_Ctrl, EachChoiceShowsItsLanguagesOwnWords) {
    Harness game(Device("en_US.UTF-8"));
    auto labels = AddSlotLabels(game.Engine());
    game.Frames(1);
    for (const HandText& t : kHandTexts) {
        SCOPED_TRACE(std::string(t.operation) + " " + t.slot);
        ASSERT_EQ(game.Call(std::string("Language_Ctrl.") + t.operation), "ok");
        // The one string slot among the samples has no label, so it is read from the controller.
        if (std::string(t.slot) == "bar_0Str") {
            EXPECT_EQ(game.Get("Language_Ctrl.bar_0Str"), t.text);
        } else {
            // The map's index operator would insert a null label for an unknown slot, so a
            // misspelt key has to stop the test before the pointer is used.
            ASSERT_TRUE(labels.count(t.slot));
            EXPECT_EQ(labels[t.slot]->text, t.text);
        }
    }
}

TEST(Language_Ctrl, TheRussianTabsAreEnglishAndItsTutorialRussian) {
    Harness game;
    auto labels = AddSlotLabels(game.Engine());
    game.Frames(1);
    game.Call("Language_Ctrl.LanguageChoice_Russian");
    EXPECT_EQ(labels["ListTap_0"]->text, "Tree List");
    EXPECT_EQ(labels["ListTap_1"]->text, "Upgrade");
    EXPECT_EQ(labels["ListTap_2"]->text, "Shop");
    EXPECT_EQ(labels["ListTap_3"]->text, "Special Tree");
    EXPECT_EQ(labels["ExitText"]->text, "Вы уверены, что хотите выйти из игры?");
    EXPECT_EQ(labels["Dialogue_9a"]->text, "1 hour / один раз");
    // A search limited to position 0 returns 0 only when the sentence begins with this word, so
    // the rest of the wording may change without breaking the test.
    EXPECT_EQ(game.Find<Language_Ctrl>()->Dialogue_0.rfind("Нажмите", 0), 0u);
}

TEST(Language_Ctrl, TappingALanguageButtonInTheOptionWindowChoosesIt) {
    Harness::Options options;
    // A finished tutorial keeps its panel from covering the window.
    options.prefill = [](platform::PreferenceStore& p) { p.SetInt("ReviewYesCheck", 1); };
    Harness game(options);
    game.Frames(1);
    // The window has to be open and laid out for a frame before its buttons can be hit.
    game.Call("GM.OptionWindow_Open");
    game.Frames(1);
    for (const Choice& c : kChoices) {
        SceneObject* button = game.Engine().FindObject(c.operation);
        ASSERT_NE(button, nullptr) << c.operation;
        ASSERT_TRUE(button->ActiveInHierarchy()) << c.operation << " is inside the open window";
        // The tap goes to the middle of the button's current rectangle. It takes the path of a
        // player's touch, so unlike a direct call it also proves that the button is reachable and
        // wired to its operation.
        const platform::Vec2 at = button->WorldRect().Center();
        game.Tap(at.x, at.y);
        EXPECT_EQ(game.Get("Language_Ctrl.LanguageCode"), std::to_string(c.code)) << c.operation;
        EXPECT_EQ(LitMarkers(game), std::vector<std::string>{c.marker});
    }
}

TEST(Language_Ctrl, ChoicePersistsAcrossARestart) {
    for (const Choice& c : kChoices) {
        SCOPED_TRACE(c.operation);
        // On a Korean device a choice that was not stored would come back as 23 after the restart,
        // which tells it apart from the seven other choices.
        Harness game(Device("ko_KR.UTF-8"));
        game.Frames(1);
        game.Call(std::string("Language_Ctrl.") + c.operation);
        game.Restart();
        game.Frames(1);
        EXPECT_EQ(game.Get("Language_Ctrl.LanguageCode"), std::to_string(c.code));
        // The controller is looked up afresh, since the one from before the restart belongs to a
        // scene that is gone.
        EXPECT_EQ(game.Find<Language_Ctrl>()->Dialogue_4, Expected(c.set, "Dialogue_4"));
        EXPECT_EQ(game.Get("Language_Ctrl.bar_1Str"), Expected(c.set, "bar_1Str"));
        EXPECT_EQ(LitMarkers(game), std::vector<std::string>{c.marker});
        // And every label the start finds on screen.
        auto labels = ReloadWithSlotLabels(game);
        EXPECT_EQ(labels["offTextbar_0"]->text, Expected(c.set, "offTextbar_0"));
        EXPECT_EQ(labels["Warningbar[6]"]->text, Expected(c.set, "Warningbar[6]"));
    }
}

TEST(Language_Ctrl, ChoosingKoreanRetextsAWarningOnScreen) {
    Harness game;
    auto labels = ReloadWithSlotLabels(game);
    game.Frames(1);
    // The warning is put up before the language changes, so the checks below show that a choice
    // rewrites a visible warning in place and does not hide it.
    ShowWarning(3);
    EXPECT_EQ(labels["Warningbar[3]"]->text, "No blue potion items.");
    game.Call("Language_Ctrl.LanguageChoice_Korean");
    EXPECT_EQ(labels["Warningbar[3]"]->text, "파란 물약 아이템이 없습니다.");
    EXPECT_EQ(game.Shown("Language_Ctrl.Warningbar/3"), "shown");
}

TEST(Language_Ctrl, WarningbarResetHidesEveryWarningButLeavesTheBar) {
    Harness game;
    AddSlotLabels(game.Engine());
    game.Frames(1);
    // Each round looks at all nine warnings twice, after showing one and after the reset. A
    // warning left over from an earlier round would therefore show up as a second visible one.
    for (int n = 0; n < 9; ++n) {
        ShowWarning(n);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(game.Shown("Language_Ctrl.Warningbar/" + std::to_string(i)),
                      i == n ? "shown" : "hidden");
        // The button operation and the entry point other code calls are one and the same.
        if (n % 2) {
            // Odd rounds go through the controller's operation and even rounds through the free
            // function, so both have to pass the same checks.
            EXPECT_EQ(game.Call("Language_Ctrl.WarningbarReset"), "ok");
        } else {
            WarningbarReset();
        }
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(game.Shown("Language_Ctrl.Warningbar/" + std::to_string(i)), "hidden") << i;
        // The path without a number means the bar itself, which has to stay visible when its
        // children are hidden.
        EXPECT_EQ(game.Shown("Language_Ctrl.Warningbar"), "shown");
    }
}

TEST(Language_Ctrl, AMissingLabelIsSkippedAndLoggedOnce) {
    Harness game;
    // Only this label is supplied and carried into the reload, so there is one slot that the
    // controllers' start must find, whatever else the scene lacks.
    SceneObject* exit = game.Engine().CreateObject("ExitText");
    Label* exitLabel = exit->AddComponent<Label>();
    exit->CarryOver();
    // Capturing has to begin before the load, because the start step already applies the texts
    // once and may log the missing slots then.
    platform::ScopedLogCapture log;
    game.Engine().LoadSceneNow("Play_01");
    game.Frames(1);
    for (const Choice& c : kChoices) game.Call(std::string("Language_Ctrl.") + c.operation);
    // The last choice in the table is Vietnamese, which uses the English set, so the label ends up
    // in English after passing through the other languages.
    EXPECT_EQ(exitLabel->text, "Are you sure you want to quit the game?");
    // Counts the captured lines that begin with a prefix. The main controller's prefix does not
    // match the other controller's lines, because the match has to start at position 0.
    auto starting = [&](const std::string& prefix) {
        return std::count_if(log.Lines().begin(), log.Lines().end(),
                             [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    };
    // Whatever the scene still lacks is named in one line per controller, whichever
    // the language and however often it is applied.
    const auto& missing = game.Find<Language_Ctrl>()->MissingSlots();
    const auto& rbMissing = game.Find<RB_Language_Ctrl>()->MissingSlots();
    EXPECT_EQ(starting("Language_Ctrl: no label in this scene for"), missing.empty() ? 0 : 1);
    EXPECT_EQ(starting("RB_Language_Ctrl: no label in this scene for"), rbMissing.empty() ? 0 : 1);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "ExitText"), 0);
    for (const std::string& slot : missing) {
        // A name such as "RandomText[1]" denotes an element and not an object, so only plain slots
        // can be looked up by name to confirm that they really have no label.
        if (slot.find('[') == std::string::npos) {
            EXPECT_EQ(SceneLabel(game.Engine().FindObject(slot)), nullptr) << slot;
        }
    }
    for (const std::string& slot : rbMissing)
        EXPECT_EQ(SceneLabel(game.Engine().FindObject(slot)), nullptr) << slot;
}

TEST(Language_Ctrl, ALabelRebuiltUnderItsSlotsNameGetsTheNextTexts) {
    Harness game;
    game.Frames(1);
    auto rebuild = [&] {
        // Destroys one object of that name at a time and runs a frame for it to disappear. It
        // repeats until the name is free, since otherwise the controller could find an older label
        // in place of the new one.
        while (SceneObject* old = game.Engine().FindObject("Rewardtext")) {
            old->Destroy();
            game.Frames(1);
        }
        return game.Engine().CreateObject("Rewardtext")->AddComponent<Label>();
    };
    Label* first = rebuild();
    game.Call("Language_Ctrl.LanguageChoice_Korean");
    EXPECT_EQ(first->text, "아이템 보상");
    Label* second = rebuild();  // the first one is gone now
    // From here on the first label must not be touched, as its object was destroyed by the second
    // rebuild. The choice shows that the controller does not keep writing to it.
    game.Call("Language_Ctrl.LanguageChoice_English");
    EXPECT_EQ(second->text, "Item Reward");
    // Reading the slot through the controller shows that it has taken up the new label as well.
    EXPECT_EQ(game.Get("Language_Ctrl.Rewardtext"), "Item Reward");
}

TEST(Language_Ctrl, TutorialSentencesGoToTheDialogueOnEveryApply) {
    // Records each list of sentences it is handed, in order. It is declared outside the game's
    // block so that it outlives the game connected to it and can be read once the game has ended.
    struct Dialogue : Tutorial {
        std::vector<std::vector<std::string>> handed;
        void StartDialogue() override {}
        void DialogueSentences(const std::vector<std::string>& s) override { handed.push_back(s); }
    } dialogue;
    const auto& handed = dialogue.handed;
    {
        Harness::Options o;
        o.connectServices = [&](SceneServices& services) { services.tutorial.Connect(dialogue); };
        Harness game(o);
        game.Frames(1);
        game.Call("Language_Ctrl.LanguageChoice_Japanese");
    }
    ASSERT_EQ(handed.size(), 2u);  // the start, then the choice
    // Eleven sentences, "Dialogue_0" to "Dialogue_10"; the lettered slots are labels and are not
    // handed over.
    ASSERT_EQ(handed[1].size(), 11u);
    EXPECT_EQ(handed[0][10], RawText(TextSet::English, "main", "Dialogue_10"));
    EXPECT_EQ(handed[1][0], RawText(TextSet::Japanese, "main", "Dialogue_0"));
}

TEST(Language_Ctrl, InstanceFindsTheScenesControllerOrMakesOne) {
    Harness game;
    Language_Ctrl* scene = game.Find<Language_Ctrl>();
    ASSERT_NE(scene, nullptr);
    // While the scene has a controller, Instance must return that one and not make a second.
    EXPECT_EQ(Language_Ctrl::Instance(), scene);
    scene->Object().Destroy();
    // The frame lets the destruction take effect before the next lookup; the old pointer is not
    // used after this.
    game.Frames(1);
    Language_Ctrl* made = Language_Ctrl::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Object().name, "Language_Ctrl");
}

TEST(LocalizedText, FollowsEveryLanguageChoiceAtOnce) {
    Harness game;
    game.Frames(1);
    SceneObject* o = game.Engine().CreateObject("Caption");
    Label* label = o->AddComponent<Label>();
    // Ties the object to the third element of an array slot. The frame after it lets the new
    // component put in its first text, and later choices need no further frame.
    Localize(o, "main", "RandomText", 2);
    game.Frames(1);
    EXPECT_EQ(label->text, "Ticket is not enough");
    game.Call("Language_Ctrl.LanguageChoice_Korean");
    EXPECT_EQ(label->text, "티켓이 부족 합니다.");
    game.Call("Language_Ctrl.LanguageChoice_Spanish");
    // Spanish has no texts of its own for this slot, so it must go back to English and not keep
    // the Korean text.
    EXPECT_EQ(label->text, "Ticket is not enough");
}

TEST(LocalizedText, TheOptionWindowsOwnLabelsTurnKoreanWhenKoreanIsChosen) {
    Harness game;
    game.Frames(1);
    game.Call("Language_Ctrl.LanguageChoice_Korean");
    int checked = 0;
    for (platform::Component* c : game.Engine().FindComponentsByClass("LocalizedText")) {
        // The cast relies on the lookup by class name returning only objects of this type.
        auto* text = static_cast<LocalizedText*>(c);
        Label* label = SceneLabel(&text->Object());
        ASSERT_NE(label, nullptr) << text->Object().name;
        // The fixed texts read the same in every language: only English's file has them.
        const TextSet set = text->section == "fixed" ? TextSet::English : TextSet::Korean;
        // An element of an array slot (a warning) shows its own element.
        const std::string key = text->slot + "[" + std::to_string(text->index) + "]";
        EXPECT_EQ(label->text, RawText(set, text->section, key)) << key;
        ++checked;
    }
    // The option window's title is one of them, once the window exists.
    if (SceneObject* title = game.Engine().FindObject("OptionTitle")) {
        EXPECT_NE(title->GetComponent<LocalizedText>(), nullptr);
        EXPECT_GT(checked, 0);
    }
}

TEST(RB_Language_Ctrl, KeepsItsFirstLanguageWhateverTheMainScreenChooses) {
    Harness game(Device("ko_KR.UTF-8"));
    SceneObject* score = game.Engine().CreateObject("LScoreText");
    Label* scoreLabel = score->AddComponent<Label>();
    // The label is carried into the reload because this controller is expected to fill it at its
    // start; the main screen's choices do not reach it.
    score->CarryOver();
    game.Engine().LoadSceneNow("Play_01");
    game.Frames(1);
    EXPECT_EQ(scoreLabel->text, "점수");
    EXPECT_EQ(game.Get("RB_Language_Ctrl.ItemUsestr"), "아이템 사용 ");
    game.Call("Language_Ctrl.LanguageChoice_English");
    // The two controllers store their codes under separate keys. After the restart the main one
    // reads 200 from the English choice, while the minigame still reads 23 from the first start.
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Get("Language_Ctrl.LanguageCode"), "200");
    EXPECT_EQ(game.Get("RB_Language_Ctrl.LanguageCode"), "23");
    EXPECT_EQ(game.Get("RB_Language_Ctrl.Upgradestr_1"), "다른 타일을 선택해 주세요");
    EXPECT_EQ(MinigameText("TrewardBtnText"), "티켓 받기");
}

// The codes differ between these devices, yet the minigame has texts for Korean and English only,
// so each of the six must show the English wording.
TEST(RB_Language_Ctrl, EveryCodeButKoreanReadsEnglish) {
    for (const char* locale : {"ja_JP.UTF-8", "ar", "es_ES", "ru_RU", "vi_VN", "en_GB"}) {
        Harness game(Device(locale));
        game.Frames(1);
        EXPECT_EQ(game.Get("RB_Language_Ctrl.ItemMaxstr_1"), "count exceed") << locale;
    }
}

TEST(Texts, OtherSectionsReadKoreanForKoreanAndEnglishOtherwise) {
    Harness game(Device("ko_KR.UTF-8"));
    game.Frames(1);
    EXPECT_EQ(Text("privacy", "title"), "개인정보 처리방침");
    // Japanese has its own tab names but no privacy section and no "RandomText", so after this one
    // choice the lookups below give Japanese for one slot and English for the others.
    game.Call("Language_Ctrl.LanguageChoice_Japanese");
    EXPECT_EQ(Text("privacy", "title"), "Privacy Policy");
    EXPECT_EQ(TextArray("RandomText", 1), "Plant");
    EXPECT_EQ(Text("ListTap_3"), "特別な木");
}

TEST(Texts, TextsAskedBeforeTheFirstFrameAlreadyFollowTheStoredChoice) {
    Harness::Options options = Device("en_US.UTF-8");
    options.prefill = [](platform::PreferenceStore& p) { p.SetInt("LanguageCode_SAVE", 22); };
    Harness game(options);
    // No frame has run, so no start step can have set the language; the lookup itself has to take
    // the stored code 22 into account.
    EXPECT_EQ(Text("ExitText"), "本当にゲームを終了しますか？");
}

// Each table has exactly the slots of its language: a slot a set does not
// translate must be absent, so it shows English, not a stale copy.
TEST(TextTables, EveryFileHasExactlyItsLanguagesSlots) {
    for (TextSet set : kAllTextSets) {
        const std::string file = std::string("text/") + TextSetFile(set) + ".toml";
        SCOPED_TRACE(file);
        platform::DataFile data = platform::DataFile::Load(file);
        std::set<std::string> main;
        // A file without a main section is an error here, while the optional sections further down
        // are allowed to be absent.
        for (const auto& [key, node] : data.RequireTable("main")) {
            const std::string slot(key.str());
            if (const toml::array* a = node.as_array()) {
                for (size_t i = 0; i < a->size(); ++i) {
                    // Array elements are entered one by one, so an array that is too short or too
                    // long fails the comparison below as a missing or an extra element.
                    main.insert(slot + "[" + std::to_string(i) + "]");
                    EXPECT_FALSE(a->get(i)->value_or(std::string()).empty()) << slot << i;
                }
            } else {
                main.insert(slot);
                EXPECT_FALSE(node.value_or(std::string()).empty()) << slot;
            }
        }
        EXPECT_EQ(main, OwnSlots(set));

        const bool koreanOrEnglish = set == TextSet::Korean || set == TextSet::English;
        // An absent section gives a null table and counts as size 0, which is what the four sets
        // other than Korean and English must have.
        const toml::table* minigame = data.Table()["minigame"].as_table();
        EXPECT_EQ(minigame ? minigame->size() : 0, koreanOrEnglish ? MinigameSlots().size() : 0u);
        const toml::table* forms = data.Table()["english_forms"].as_table();
        const bool trimsRoulette =
            set == TextSet::Arabic || set == TextSet::Japanese || set == TextSet::Russian;
        // The sets that show the roulette offer without its closing space have exactly one entry
        // in this section and the others have none, which matches the special case in Expected.
        EXPECT_EQ(forms ? forms->size() : 0, trimsRoulette ? 1u : 0u);
        EXPECT_NO_THROW(TextTable::Of(set));
    }
}

// The game's own sections besides the screen slots: every language has them in full.
const char* const kGameSections[] = {"economy", "gm", "sound"};

TEST(TextTables, EveryLanguageHasTheGamesOwnSectionsInFull) {
    const TextTable& english = TextTable::Of(TextSet::English);
    for (TextSet set : kAllTextSets) {
        SCOPED_TRACE(TextSetFile(set));
        const TextTable& table = TextTable::Of(set);
        for (const char* name : kGameSections) {
            const TextTable::Section* section = table.FindSection(name);
            const TextTable::Section* reference = english.FindSection(name);
            ASSERT_NE(section, nullptr) << name;
            ASSERT_NE(reference, nullptr) << name;
            std::set<std::string> slots, englishSlots;
            for (const auto& [slot, entry] : *reference) englishSlots.insert(slot);
            for (const auto& [slot, entry] : *section) {
                slots.insert(slot);
                // English gives the shape: a list must have as many texts as the English one. A
                // slot that English lacks is compared with 0 and so fails as soon as it holds a
                // text.
                const TextEntry* shape = english.Find(name, slot);
                EXPECT_EQ(entry.texts.size(), shape ? shape->texts.size() : 0u) << name << "." << slot;
                for (const std::string& text : entry.texts) EXPECT_FALSE(text.empty()) << name << "." << slot;
            }
            EXPECT_EQ(slots, englishSlots) << name;
        }
        // Two rows of a list with one name could not be told apart.
        for (const char* list : {"TreeName", "SpecialName"}) {
            const std::vector<std::string>& names = table.Find("economy", list)->texts;
            // A set drops repeated names, so its size equals the list's only when no name occurs
            // twice.
            EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << list;
        }
        // The privacy policy is Korean and English only.
        if (set != TextSet::Korean && set != TextSet::English) {
            EXPECT_EQ(table.FindSection("privacy"), nullptr);
        }
    }
}

class LanguageTreeNames : public testing::TestWithParam<Choice> {};

TEST_P(LanguageTreeNames, ChoosingTheLanguageShowsItsOwnNamesOnTheRowsAndWindows) {
    const Choice& c = GetParam();
    Harness game(Device("en_US.UTF-8"));
    game.Frames(1);
    // The English name is confirmed before the choice, so a different name afterwards has to come
    // from the choice.
    ASSERT_EQ(game.Get("ItemButton[3].NameText"), "Young Birch");
    ASSERT_EQ(game.Call(std::string("Language_Ctrl.") + c.operation), "ok");
    const std::string birch = RawText(c.set, "economy", "TreeName[3]");
    // The translation has to differ from English; if both were spelt alike, the check on the row
    // would pass even if the choice had done nothing.
    EXPECT_NE(birch, "Young Birch");
    EXPECT_EQ(game.Get("ItemButton[3].NameText"), birch);
    EXPECT_EQ(game.Get("ItemButton[59].NameText"), RawText(c.set, "economy", "TreeName[59]"));
    const std::string ruby = RawText(c.set, "economy", "SpecialName[0]");
    EXPECT_NE(ruby, "Ruby Tree");
    EXPECT_EQ(game.Get("SpecialButton[0].NameText"), ruby);
    // What is stored under the row keeps the row's own name.
    EXPECT_EQ(game.Get("ItemButton[3].itemName"), "Young Birch");

    // The option window's, the prompts' and the fever banner's labels speak it too.
    game.Call("GM.OptionWindow_Open");
    game.Frames(1);
    // Collects the slots that were actually met. Without it the loop would pass when no label of
    // these sections was found.
    std::set<std::string> shown;
    for (platform::Component* comp : game.Engine().FindComponentsByClass("LocalizedText")) {
        auto* text = static_cast<LocalizedText*>(comp);
        if (text->section != "gm" && text->section != "sound") continue;
        Label* label = SceneLabel(&text->Object());
        ASSERT_NE(label, nullptr) << text->slot;
        EXPECT_EQ(label->text, RawText(c.set, text->section, text->slot)) << text->slot;
        shown.insert(text->slot);
    }
    for (const char* slot : {"Yes", "No", "OptionTitle", "TutorialButton", "ReviewButton", "Sound"})
        EXPECT_TRUE(shown.count(slot)) << slot;

    // A restart starts the rows in the chosen language.
    game.Restart();
    // The rows are checked again without another choice, so their names can only come from the
    // stored code.
    game.Frames(1);
    EXPECT_EQ(game.Get("ItemButton[3].NameText"), birch);
    EXPECT_EQ(game.Get("SpecialButton[0].NameText"), ruby);
}

TEST_P(LanguageTreeNames, AStoredChoiceBuildsTheRowsAndWindowsInItBeforeTheFirstFrame) {
    const Choice& c = GetParam();
    Harness::Options options = Device("en_US.UTF-8");
    // The code is copied so that the callback holds a plain number and no reference into this
    // test's locals.
    const int32_t code = c.code;
    options.prefill = [code](platform::PreferenceStore& p) { p.SetInt("LanguageCode_SAVE", code); };
    Harness game(options);
    // There are no frames before these checks: rows and windows must already be built in the
    // stored language, not built in English and corrected later.
    EXPECT_EQ(game.Get("ItemButton[3].titleString"), RawText(c.set, "economy", "TreeName[3]"));
    EXPECT_EQ(game.Get("SpecialButton[5].titleString"), RawText(c.set, "economy", "SpecialName[5]"));
    SceneObject* title = game.Engine().FindObject("OptionTitle");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(SceneLabel(title), nullptr);
    EXPECT_EQ(SceneLabel(title)->text, RawText(c.set, "gm", "OptionTitle"));
}

// Positions 2 to 5 are Russian, Arabic, Japanese and Spanish, the sets that translate only part of
// the main screen. Reordering the choices would silently change what is tested here.
INSTANTIATE_TEST_SUITE_P(OwnSets, LanguageTreeNames,
                         testing::Values(kChoices[2], kChoices[3], kChoices[4], kChoices[5]),
                         [](const testing::TestParamInfo<Choice>& info) {
                             return std::string(TextSetFile(info.param.set));
                         });

class LanguagePanels : public testing::TestWithParam<Choice> {};

TEST_P(LanguagePanels, TheRewardPanelsTitlesAndButtonsSpeakTheChoiceAtOnce) {
    const Choice& c = GetParam();
    Harness game(Device("en_US.UTF-8"));
    game.Frames(1);
    ASSERT_EQ(game.Call(std::string("Language_Ctrl.") + c.operation), "ok");
    std::set<std::string> shown;
    for (platform::Component* comp : game.Engine().FindComponentsByClass("LocalizedText")) {
        auto* text = static_cast<LocalizedText*>(comp);
        if (text->section != "daily" && text->section != "level" && text->section != "offline") continue;
        Label* label = SceneLabel(&text->Object());
        ASSERT_NE(label, nullptr) << text->slot;
        // The set's own word, even where it is spelt as in English (Spanish "No").
        ASSERT_NE(TextTable::Of(c.set).Find(text->section, text->slot), nullptr) << text->slot;
        EXPECT_EQ(label->text, RawText(c.set, text->section, text->slot))
            << text->section << "." << text->slot;
        shown.insert(text->section + "." + text->slot);
    }
    const std::set<std::string> expected = {
        "daily.title",     "daily.closeText", "daily.getText", "daily.videoText",  "level.okText",
        "level.videoText", "level.yesText",   "level.noText",  "offline.takeText", "offline.videoText"};
    // Equality works both ways: a panel text that lost its component is missing from the set, and
    // a newly localized one fails until it is listed here with its translations.
    EXPECT_EQ(shown, expected);
    // The video reward panel's button too.
    SceneObject* videoPanel = game.Engine().FindObject("VideoRewardPanel");
    ASSERT_NE(videoPanel, nullptr);
    // The label sits on the button or below it, which SceneLabel covers in either case.
    EXPECT_EQ(SceneLabel(videoPanel->Find("RewardBtn"))->text, RawText(c.set, "gm", "Yes"));

    // The clock's texts, the level caption and the amount's line are Korean
    // or English only: this set shows them in English.
    const TextTable& table = TextTable::Of(c.set);
    const std::pair<const char*, const char*> english[] = {
        {"daily", "waitingText"}, {"daily", "newDayText"}, {"level", "levelText"},
        {"level", "popupLvText"}, {"offline", "total"},    {"offline", "times"},
    };
    for (const auto& [section, slot] : english) {
        // Two things are checked: the set's own table has no such slot, and the lookup with
        // fallback still returns the English text. A copy of the English text in the set's file
        // would fail the first check.
        EXPECT_EQ(table.Find(section, slot), nullptr) << section << "." << slot;
        EXPECT_EQ(TextIn(c.set, section, slot), TextIn(TextSet::English, section, slot)) << slot;
    }
}

INSTANTIATE_TEST_SUITE_P(OwnSets, LanguagePanels,
                         testing::Values(kChoices[2], kChoices[3], kChoices[4], kChoices[5]),
                         [](const testing::TestParamInfo<Choice>& info) {
                             return std::string(TextSetFile(info.param.set));
                         });

// Pins wordings down to their line breaks and closing spaces, such as the two spaces after the
// Korean viewing limit. Tidying such spaces away in a text file breaks this test.
TEST(TextTables, EnglishAndKoreanShowTheGamesOwnWordings) {
    const std::pair<const char*, const char*> english[] = {
        {"Warningbar[2]", "button generation tree is max"},
        {"TreeLvupPanelText", "Select upgrade tree \n Would you like to use dia? "},
        {"Dialogue_0",
         "Press the Create Tree button,\n the base tree is created and the  \n same tree is combined to "
         "grow \n to the next level."},
        {"UpgradeBtn[7]", "Auto Merge Speed Up"},
    };
    for (const auto& [slot, text] : english) EXPECT_EQ(RawText(TextSet::English, "main", slot), text) << slot;
    EXPECT_EQ(RawText(TextSet::Korean, "main", "bar_0countStr"), "연속 시청 제한  ");
    EXPECT_EQ(RawText(TextSet::Korean, "main", "UpgradeBtn[2]"), "나무 생성 타이머 시간 감소");
    EXPECT_EQ(RawText(TextSet::Korean, "minigame", "ItemMaxstr_1"), "회 초과");
}

struct BrokenTable {
    const char* why;
    const char* text;
    bool complete;
    uint32_t line;
};
void PrintTo(const BrokenTable& c, std::ostream* out) { *out << c.why; }

class TextTableFaults : public testing::TestWithParam<BrokenTable> {};

TEST_P(TextTableFaults, NameTheFileAndTheLine) {
    try {
        // A parse that accepts the text runs on into the failure below, and an exception of
        // another type is not caught and fails the test as well.
        TextTable::Parse(GetParam().text, "text/xx.toml", GetParam().complete);
        FAIL() << "accepted " << GetParam().why;
    } catch (const platform::DataFileError& e) {
        EXPECT_EQ(e.File(), "text/xx.toml");
        EXPECT_EQ(e.Line(), GetParam().line) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextTableFaults,
    testing::Values(BrokenTable{"a misspelt slot", "[main]\nExitText = \"a\"\nExtiText = \"b\"\n", false, 3},
                    BrokenTable{"a short array", "[main]\n\nRandomText = [\"a\", \"b\"]\n", false, 3},
                    BrokenTable{"an array for a plain slot", "[main]\nExitText = [\"a\"]\n", false, 2},
                    BrokenTable{"a number", "[minigame]\nLBestText = 3\n", false, 2},
                    BrokenTable{"a text for an array slot", "[main]\nWarningbar = \"x\"\n", false, 2},
                    BrokenTable{"bad TOML", "[main]\nExitText = \"open\n", false, 2},
                    BrokenTable{"English without every slot", "[main]\nExitText = \"a\"\n", true, 0}),
    [](const testing::TestParamInfo<BrokenTable>& info) { return CaseName(info.param.why); });

// Like the case above but without the flag for completeness, since these files are measured
// against the English table and may leave slots out.
struct BrokenOtherSection {
    const char* why;
    const char* text;
    uint32_t line;
};
void PrintTo(const BrokenOtherSection& c, std::ostream* out) { *out << c.why; }

class OtherSectionFaults : public testing::TestWithParam<BrokenOtherSection> {};

// In another language the game's own sections take English's slots, in English's shape.
TEST_P(OtherSectionFaults, NameTheFileAndTheLine) {
    try {
        // Passing the English table selects the check by its slots and shapes: a name it lacks, a
        // list of another length, or a text and a list exchanged must each be refused.
        TextTable::Parse(GetParam().text, "text/xx.toml", TextTable::Of(TextSet::English));
        FAIL() << "accepted " << GetParam().why;
    } catch (const platform::DataFileError& e) {
        EXPECT_EQ(e.File(), "text/xx.toml");
        EXPECT_EQ(e.Line(), GetParam().line) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, OtherSectionFaults,
    testing::Values(BrokenOtherSection{"a misspelt slot", "[gm]\nYes = \"a\"\nOptionTitel = \"b\"\n", 3},
                    BrokenOtherSection{"a short tree list", "[economy]\n\nTreeName = [\"a\", \"b\"]\n", 3},
                    BrokenOtherSection{"a text for a list", "[economy]\nSpecialName = \"Ruby\"\n", 2},
                    BrokenOtherSection{"a list for a text", "[sound]\nSound = [\"a\"]\n", 2}),
    [](const testing::TestParamInfo<BrokenOtherSection>& info) { return CaseName(info.param.why); });

TEST(TextTables, AnotherLanguageMayLeaveSlotsOfTheGamesSectionsToEnglish) {
    // One slot of a section and an empty section are both accepted. Leaving a slot out is allowed,
    // whereas a slot with a wrong name or shape is a fault.
    const TextTable table =
        TextTable::Parse("[gm]\nYes = \"Sí\"\n[sound]\n", "text/xx.toml", TextTable::Of(TextSet::English));
    ASSERT_NE(table.Find("gm", "Yes"), nullptr);
    EXPECT_EQ(table.Find("gm", "Yes")->texts, std::vector<std::string>{"Sí"});
}

TEST(SystemLanguage, DesktopLocaleFollowsGettextPrecedence) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* locale;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG. A LANGUAGE list comes first and gives
    // its first non-empty entry, so ":ar:en" gives "ar", but it is ignored when the locale is "C"
    // and when it is empty.
    const Case cases[] = {
        {{}, ""},
        {{{"LANG", "es_ES.UTF-8"}}, "es_ES.UTF-8"},
        {{{"LC_MESSAGES", "ru_RU"}, {"LANG", "en_US"}}, "ru_RU"},
        {{{"LC_ALL", "ja_JP"}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "en_US"}}, "ja_JP"},
        {{{"LANGUAGE", "ko:en"}, {"LANG", "en_US.UTF-8"}}, "ko"},
        {{{"LANGUAGE", ":ar:en"}, {"LANG", "en_US.UTF-8"}}, "ar"},
        {{{"LANGUAGE", "ko"}, {"LC_ALL", "C"}}, "C"},
        {{{"LANGUAGE", ""}, {"LANG", "vi_VN"}}, "vi_VN"},
    };
    for (const Case& c : cases) {
        // Answers like getenv, with null for an unset variable, so that unset and set but empty
        // stay distinct. The returned pointer stays valid because the case's map lives through the
        // call.
        auto lookup = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(platform::LocaleFromEnvironment(lookup), c.locale);
    }
}

}  // namespace
}  // namespace grovanta
