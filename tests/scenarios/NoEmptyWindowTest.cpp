// Every window the main screen opens says something: none comes up as an
// empty box, in any of the six text sets.

#include <gtest/gtest.h>

#include <string>

#include "platform/Widgets.h"
#include "scenarios/PlayerSession.h"

namespace grovanta {
namespace {

// Whether a label shown under `o` has a text of its own.
bool SaysSomething(const platform::SceneObject* o) {
    if (!o->ActiveInHierarchy()) return false;
    if (auto* label = o->GetComponent<platform::Label>(); label && !label->text.empty()) return true;
    for (size_t i = 0; i < o->ChildCount(); ++i)
        if (SaysSomething(o->GetChild(i))) return true;
    return false;
}

TEST(NoEmptyWindow, EveryWindowOfTheMainScreenShowsAText) {
    const struct {
        const char* open;  // an operation, or "key Escape"
        const char* window;
    } windows[] = {
        {"GM.AdsPanelOpen 0", "Canvas/Popups/AdsPanel/AdsPanel_0"},
        {"GM.AdsPanelOpen 1", "Canvas/Popups/AdsPanel/AdsPanel_1"},
        {"GM.AdsPanelOpen 2", "Canvas/Popups/AdsPanel/AdsPanel_2"},
        {"GM.AdsPanelOpen 3", "Canvas/Popups/AdsPanel/AdsPanel_3"},
        {"GM.AdsPanelOpen 4", "Canvas/Popups/AdsPanel/AdsPanel_4"},
        {"GM.OptionWindow_Open", "Canvas/Popups/OptionPanel/Box"},
        {"key Escape", "Canvas/Popups/ExitPanel/Box"},
        {"GM.PrivacyLinkurl", "Canvas/Popups/Privacybar/Box"},
        {"GM.TutoOpen", "Canvas/Popups/TutoPanel/Dialogue"},
    };
    const char* languages[] = {"LanguageChoice_Korean",   "LanguageChoice_English", "LanguageChoice_Arabic",
                               "LanguageChoice_Japanese", "LanguageChoice_Russian", "LanguageChoice_Spanish"};
    for (const char* language : languages) {
        for (const auto& w : windows) {
            SCOPED_TRACE(std::string(language) + " " + w.open);
            Harness game(session::Returning());
            session::Settle(game);
            game.Call(std::string("Language_Ctrl.") + language);
            const std::string open = w.open;
            if (open == "key Escape") {
                game.Key("Escape");
                game.Frames(1);
            } else {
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
            EXPECT_TRUE(SaysSomething(o)) << w.window << " opened empty";
        }
    }
}

}  // namespace
}  // namespace grovanta
