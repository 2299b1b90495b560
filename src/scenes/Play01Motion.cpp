// The main screen's windows spring open: each window's box gets a scale-in,
// added once every builder has made its part of the screen.

#include <string>

#include "platform/DataFile.h"
#include "scenes/Play01.h"
#include "ui/PopupScaleIn.h"

namespace grovanta {

using namespace platform;

namespace {

// The box of each window, as "window/box"; an empty box name means the window is its own box.
struct PopupBox {
    const char* window;
    const char* box;
};
constexpr PopupBox kBoxes[] = {
    {"ExitPanel", "Box"},       {"Privacybar", "Box"},      {"TreeLvupPanel", "Box"},
    {"TutoPanel", "Dialogue"},  {"popupAni", "NewLevel"},   {"AdsPanel", "AdsPanel_0"},
    {"AdsPanel", "AdsPanel_1"}, {"AdsPanel", "AdsPanel_2"}, {"AdsPanel", "AdsPanel_3"},
    {"AdsPanel", "AdsPanel_4"}, {"OptionPanel", ""},
};

}  // namespace

void BuildPlay01Motion(Play01& s) {
    if (!s.popups) return;
    DataFile data = DataFile::Load("scene/effects.toml");
    const toml::table& look = data.RequireTable("PopupScaleIn");
    const float from = static_cast<float>(data.RequireNumber(look, "fromScale"));
    const float seconds = static_cast<float>(data.RequireNumber(look, "seconds"));
    for (const PopupBox& p : kBoxes) {
        SceneObject* window = s.popups->Find(p.window);
        SceneObject* box = window && *p.box ? window->Find(p.box) : window;
        if (!box) continue;
        auto* pop = box->AddComponent<PopupScaleIn>();
        pop->fromScale = from;
        pop->seconds = seconds;
        // The option window carries its own dim, which stays over the whole screen.
        if (!*p.box) pop->steady = window->Find("Dim");
    }
}

}  // namespace grovanta
