// Every window the main screen opens says what it is for, in each of the six
// text sets: none comes up as an empty box or in another language.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Widgets.h"
#include "scenarios/PlayerSession.h"

namespace grovanta {
namespace {

// The words of the windows in one language, as its text file has them.
struct Words {
    // Joined to "Language_Ctrl." to make the operation that switches the language, and put in the
    // failure trace to name the row.
    const char* choice;
    const char* yes;
    const char* no;
    const char* adsItem;
    const char* adsMinigame;
    const char* adsDia;
    const char* optionTitle;
    const char* exit;
    const char* privacyTitle;
    const char* tutorial;
};
// Each row fills the fields of Words in their order, so a new field needs a value at the same
// place in all six rows. The texts are compared whole: a line break or a space beside it counts.
// The Arabic, Japanese, Russian and Spanish rows expect the privacy title in English.
const Words kWords[] = {
    {"LanguageChoice_Korean", "확인", "취소", "광고를 시청하고 아이템을 받으 시겠습니까?",
     "광고를 시청하고 미니게임을 하시겠습니까?", "다이아를 사용하시겠습니까?", "옵션",
     "정말로 게임을 종료 하시겠습니까?", "개인정보 처리방침",
     "나무 생성 버튼을 누르면 기본 나무가 생성이 되고 \n같은 나무를 합치면 다음 단계로 성장 합니다."},
    {"LanguageChoice_English", "OK", "Cancel", "Would you like to watch the ad and \n receive the item?",
     "Would you like to watch your ad and \n play a minigame?", "Would you like to use a dia?", "Option",
     "Are you sure you want to quit the game?", "Privacy Policy",
     "Press the Create Tree button,\n the base tree is created and the  \n same tree is combined to grow \n "
     "to "
     "the next level."},
    {"LanguageChoice_Arabic", "موافق", "إلغاء", "هل ترغب في مشاهدة الإعلان \nوالحصول على العنصر؟",
     "هل ترغب في مشاهدة الإعلان \nولعب لعبة مصغرة؟", "هل ترغب في استخدام ضياء؟", "الإعدادات",
     "هل أنت متأكد أنك تريد إنهاء اللعبة؟", "Privacy Policy",
     "اضغط على زر إنشاء شجرة \nلتظهر شجرة أساسية، \nوادمج شجرتين متماثلتين \nلتنمو إلى المستوى التالي."},
    {"LanguageChoice_Japanese", "OK", "キャンセル", "広告を見て\nアイテムを受け取りますか？",
     "広告を見て\nミニゲームをプレイしますか？", "Diaを使用することですか？", "設定",
     "本当にゲームを終了しますか？", "Privacy Policy",
     "木の生成ボタンを押すと基本の木が生まれ、\n同じ木どうしを合わせると\n次のレベルに成長します。"},
    {"LanguageChoice_Russian", "ОК", "Отмена", "Хотите посмотреть рекламу \nи получить предмет?",
     "Хотите посмотреть рекламу \nи сыграть в мини-игру?", "Хотите использовать бриллиант?", "Настройки",
     "Вы уверены, что хотите выйти из игры?", "Privacy Policy",
     "Нажмите кнопку создания дерева, \nи появится базовое дерево. \nОбъединяйте одинаковые деревья, "
     "\nчтобы они росли до следующего уровня."},
    {"LanguageChoice_Spanish", "Aceptar", "Cancelar", "¿Quieres ver el anuncio \ny recibir el objeto?",
     "¿Quieres ver el anuncio \ny jugar un minijuego?", "¿Te gustaría usar un diamante?", "Ajustes",
     "¿Estás seguro de que quieres abandonar el juego?", "Privacy Policy",
     "Pulsa el botón de crear árbol \ny aparecerá un árbol básico. \nUne dos árboles iguales para que "
     "\ncrezcan al siguiente nivel."},
};

// A label under the window and the words it shows.
struct Line {
    const char* label;
    // A pointer to a field rather than a text, so one table of windows serves every language:
    // &Words::yes gives "Aceptar" with the Spanish row and "OK" with the English one.
    const char* Words::*text;
};
struct Window {
    // An operation may carry one argument after a space.
    const char* open;  // an operation, or "key Escape"
    // The full path from the scene's root, while the labels below are looked up from this object.
    const char* window;
    std::vector<Line> lines;
};

// Shared by the windows that ask a question; the option, privacy and tutorial windows list neither
// button.
const Line kYes{"YesBtn/Text", &Words::yes}, kNo{"NoBtn/Text", &Words::no};

// Ad panels 0 to 2 expect the same sentence about an item, while 3 and 4 have their own.
const Window kWindows[] = {
    {"GM.AdsPanelOpen 0",
     "Canvas/Popups/AdsPanel/AdsPanel_0",
     {{"AdsPanelTextbar_0", &Words::adsItem}, kYes, kNo}},
    {"GM.AdsPanelOpen 1",
     "Canvas/Popups/AdsPanel/AdsPanel_1",
     {{"AdsPanelTextbar_1", &Words::adsItem}, kYes, kNo}},
    {"GM.AdsPanelOpen 2",
     "Canvas/Popups/AdsPanel/AdsPanel_2",
     {{"AdsPanelTextbar_2", &Words::adsItem}, kYes, kNo}},
    {"GM.AdsPanelOpen 3",
     "Canvas/Popups/AdsPanel/AdsPanel_3",
     {{"AdsPanelTextbar_3", &Words::adsMinigame}, kYes, kNo}},
    {"GM.AdsPanelOpen 4",
     "Canvas/Popups/AdsPanel/AdsPanel_4",
     {{"AdsPanelTextbar_4", &Words::adsDia}, kYes, kNo}},
    {"GM.OptionWindow_Open", "Canvas/Popups/OptionPanel/Box", {{"OptionTitle", &Words::optionTitle}}},
    {"key Escape", "Canvas/Popups/ExitPanel/Box", {{"ExitText", &Words::exit}, kYes, kNo}},
    {"GM.PrivacyLinkurl", "Canvas/Popups/Privacybar/Box", {{"PrivacyTitle", &Words::privacyTitle}}},
    {"GM.TutoOpen", "Canvas/Popups/TutoPanel/Dialogue", {{"TutoSentence", &Words::tutorial}}},
};

// Six languages by nine windows make 54 games. A failed ASSERT ends the whole run, leaving later
// pairs unchecked, while a failed EXPECT goes on to the next label.
TEST(NoEmptyWindow, EveryWindowOfTheMainScreenSaysWhatItIsForInEachLanguage) {
    for (const Words& words : kWords) {
        for (const Window& w : kWindows) {
            SCOPED_TRACE(std::string(words.choice) + " " + w.open);
            // A new game for each pair, so no window or language is left over from the pair
            // before.
            Harness game(session::Returning());
            session::Settle(game);
            // The language is chosen before the window opens, so the window has to come up in it.
            game.Call(std::string("Language_Ctrl.") + words.choice);
            const std::string open = w.open;
            // Taken out before the split below, which would otherwise call an operation named
            // "key" with the argument "Escape".
            if (open == "key Escape") {
                game.Key("Escape");
                game.Frames(1);
            } else {
                // "GM.AdsPanelOpen 3" has its space at index 15, so "GM.AdsPanelOpen" is called
                // with "3"; "GM.TutoOpen" has none and is called whole.
                const size_t space = open.find(' ');
                if (space == std::string::npos)
                    game.Call(open);
                else
                    game.Call(open.substr(0, space), open.substr(space + 1));
            }
            game.Frames(2);
            platform::SceneObject* o = session::Object(game, w.window);
            ASSERT_NE(o, nullptr);
            ASSERT_TRUE(o->ActiveInHierarchy());
            for (const Line& line : w.lines) {
                platform::SceneObject* holder = o->Find(line.label);
                ASSERT_NE(holder, nullptr) << line.label;
                // The right words on a hidden label would not reach the player, so being shown is
                // checked apart from the text.
                EXPECT_TRUE(holder->ActiveInHierarchy()) << line.label;
                auto* label = holder->GetComponent<platform::Label>();
                ASSERT_NE(label, nullptr) << line.label;
                // Reads the field that line.text points to in this language's row.
                EXPECT_EQ(label->text, words.*line.text) << line.label;
            }
        }
    }
}

}  // namespace
}  // namespace grovanta
