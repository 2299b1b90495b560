// What the player sees on the buttons of the main screen's windows and the
// shop: a button's text and icons stand in the middle of its face, not sunk
// onto its lower edge.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Widgets.h"
#include "scenarios/PlayerSession.h"

namespace grovanta {
namespace {

// A button picture's face is centred 5 px above the middle of its rect (4 px
// above the face, 14 px of sunk edge and shadow below).
constexpr float kFaceRise = 5;

void ExpectCentredOnFaces(platform::SceneObject* o, const std::string& path, int& checked) {
    auto* image = o->GetComponent<platform::Image>();
    const bool faced = o->GetComponent<platform::Button>() && image &&
                       (image->sprite == "UI/ButtonGreen" || image->sprite == "UI/ButtonAmber" ||
                        image->sprite == "UI/ButtonGrey");
    if (faced) {
        const float faceMiddle = o->WorldRect().Center().y - kFaceRise;
        for (const char* part : {"Text", "Lock/Icon"}) {
            platform::SceneObject* p = o->Find(part);
            if (!p) continue;
            ++checked;
            EXPECT_NEAR(p->WorldRect().Center().y, faceMiddle, 1.5f) << path << "/" << part;
        }
    }
    for (size_t i = 0; i < o->ChildCount(); ++i)
        ExpectCentredOnFaces(o->GetChild(i), path + "/" + o->GetChild(i)->name, checked);
}

TEST(ButtonFacesLook, TextsAndLocksSitInTheMiddleOfTheButtonsFace) {
    Harness game(session::Returning());
    session::Settle(game);
    int checked = 0;
    for (const char* root : {"Canvas/Popups/AdsPanel", "Canvas/Popups/ExitPanel", "Canvas/Popups/OptionPanel",
                             "Canvas/TabArea/scrollview_C"})
        ExpectCentredOnFaces(session::Object(game, root), root, checked);
    EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace grovanta
