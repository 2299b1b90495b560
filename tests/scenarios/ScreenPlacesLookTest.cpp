// Where things stand on the main screen, as a new player meets them: close
// marks inside their windows, one close mark at a time, titles in the middle,
// the new-level popup clear of the create button and under the tutorial, the
// warning markers on what they warn about, and a scrollbar on the long lists.

#include <gtest/gtest.h>

#include <string>

#include "platform/Widgets.h"
#include "scenarios/PlayerSession.h"

namespace grovanta {
namespace {

using platform::Rect;

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// r grown about its centre by k, as a window is at the top of its scale-in.
Rect Scaled(const Rect& r, float k) {
    return {r.x - r.w * (k - 1) / 2, r.y - r.h * (k - 1) / 2, r.w * k, r.h * k};
}

Rect RectAt(Harness& game, const std::string& path) {
    platform::SceneObject* o = session::Object(game, path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->WorldRect() : Rect{};
}

TEST(ScreenPlacesLook, EveryWindowsCloseMarkSitsInsideItsFrame) {
    Harness game(session::Returning());
    session::Settle(game);
    // The frame's wooden rim and rounded corners take about 8 px on every side.
    constexpr float kRim = 8;
    for (const char* box : {"Canvas/Popups/OptionPanel/Box", "Canvas/Popups/Privacybar/Box",
                            "Canvas/Popups/TutoPanel/Dialogue"}) {
        const Rect frame = RectAt(game, box);
        const Rect inner{frame.x + kRim, frame.y + kRim, frame.w - 2 * kRim, frame.h - 2 * kRim};
        EXPECT_TRUE(Inside(RectAt(game, std::string(box) + "/CloseBtn"), inner)) << box;
    }
}

TEST(ScreenPlacesLook, ThePrivacyWindowHidesTheOptionWindowsCloseMark) {
    Harness game(session::Returning());
    session::Settle(game);
    game.Call("GM.OptionWindow_Open");
    game.Call("GM.PrivacyLinkurl");
    game.Frames(30);
    ASSERT_EQ(session::OnScreen(game, "Canvas/Popups/Privacybar/Box"), "shown");
    ASSERT_EQ(session::OnScreen(game, "Canvas/Popups/OptionPanel/Box/CloseBtn"), "shown");
    // The privacy window is drawn after the option window, so what it covers cannot be seen.
    EXPECT_TRUE(Inside(RectAt(game, "Canvas/Popups/OptionPanel/Box/CloseBtn"),
                       RectAt(game, "Canvas/Popups/Privacybar/Box")));
}

TEST(ScreenPlacesLook, WindowTitlesStandInTheMiddleOfTheirWindow) {
    Harness game(session::Returning());
    session::Settle(game);
    for (const char* window : {"Canvas/Popups/OptionPanel/Box", "Canvas/Popups/Privacybar/Box"}) {
        const std::string title =
            std::string(window) +
            (std::string(window).find("Option") != std::string::npos ? "/OptionTitle" : "/PrivacyTitle");
        platform::SceneObject* o = session::Object(game, title);
        ASSERT_NE(o, nullptr) << title;
        EXPECT_NEAR(o->WorldRect().Center().x, RectAt(game, window).Center().x, 0.5f) << title;
        EXPECT_EQ(o->GetComponent<platform::Label>()->align, platform::HAlign::Center) << title;
    }
}

TEST(ScreenPlacesLook, ARowLabelStartsWhereItsTextDoesInEveryLanguage) {
    Harness game(session::Returning());
    session::Settle(game);
    const std::string label = "Canvas/Popups/OptionPanel/Box/Sound/SoundText";
    const struct {
        const char* choice;
        platform::HAlign align;
    } cases[] = {{"LanguageChoice_Arabic", platform::HAlign::Right},
                 {"LanguageChoice_English", platform::HAlign::Left},
                 {"LanguageChoice_Arabic", platform::HAlign::Right},
                 {"LanguageChoice_Japanese", platform::HAlign::Left}};
    for (const auto& c : cases) {
        ASSERT_EQ(game.Call(std::string("Language_Ctrl.") + c.choice), "ok");
        const auto* l = session::Object(game, label)->GetComponent<platform::Label>();
        EXPECT_EQ(l->align, c.align) << c.choice << ": \"" << l->text << "\"";
    }
    // A centred title stays centred in Arabic too.
    EXPECT_EQ(session::Object(game, "Canvas/Popups/OptionPanel/Box/OptionTitle")
                  ->GetComponent<platform::Label>()
                  ->align,
              platform::HAlign::Center);
}

TEST(ScreenPlacesLook, TheNewLevelPopupIsClearOfTheCreateButtonAndUnderTheTutorial) {
    Harness game;  // a first start: the popup for level 1 and the tutorial show together
    game.Frames(40);
    ASSERT_EQ(session::OnScreen(game, "Canvas/Popups/popupAni"), "shown");
    ASSERT_EQ(session::OnScreen(game, "Canvas/Popups/TutoPanel"), "shown");
    // At the top of its scale-in the popup stands a little larger than its rect.
    const Rect popup = Scaled(RectAt(game, "Canvas/Popups/popupAni/NewLevel"), 1.1f);
    EXPECT_FALSE(Overlap(popup, RectAt(game, "Canvas/ActionRow/TreeCoolMakeButton")));
    EXPECT_FALSE(Overlap(popup, RectAt(game, "Canvas/Popups/TutoPanel/Dialogue")));
    // Children are drawn in order: the tutorial panel after the popup is drawn over it.
    EXPECT_LT(session::Object(game, "Canvas/Popups/popupAni")->SiblingIndex(),
              session::Object(game, "Canvas/Popups/TutoPanel")->SiblingIndex());
}

TEST(ScreenPlacesLook, EachWarningMarkerIsPinnedOnTheControlItWarnsAbout) {
    Harness game(session::Returning());
    session::Settle(game);
    const char* const controls[] = {"Canvas/ActionRow/TreeCoolMakeButton", "Canvas/ForestView/TreeCount/Icon",
                                    "Canvas/ActionRow/BlueItemButton", "Canvas/ActionRow/AutoItemButton"};
    const Rect bar = RectAt(game, "Canvas/ForestView/Warningbar");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(controls[i]);
        const Rect marker = RectAt(game, "Canvas/warningPopupPoint/Marker_" + std::to_string(i));
        const Rect control = RectAt(game, controls[i]);
        EXPECT_TRUE(Overlap(marker, control));
        // Its centre on or just outside the control's corner, never out in the open.
        const platform::Vec2 c = marker.Center();
        EXPECT_TRUE(c.x >= control.x && c.x <= control.x + control.w + marker.w / 2 &&
                    c.y >= control.y - marker.h / 2 && c.y <= control.y + control.h);
        EXPECT_FALSE(Overlap(marker, bar));
    }
    // Drawn with the controls, under the windows: the item prompt a warning may open covers them.
    EXPECT_LT(session::Object(game, "Canvas/warningPopupPoint")->SiblingIndex(),
              session::Object(game, "Canvas/Popups")->SiblingIndex());
}

TEST(ScreenPlacesLook, LongListsShowAScrollbarBesideTheirRows) {
    Harness game(session::Returning());
    session::Settle(game);
    for (const char* view : {"scrollview_A", "scrollview_B", "scrollview_D"}) {
        SCOPED_TRACE(view);
        const std::string path = std::string("Canvas/TabArea/") + view;
        platform::SceneObject* scroll = session::Object(game, path + "/Scroll View");
        ASSERT_NE(scroll, nullptr);
        auto* rect = scroll->GetComponent<platform::ScrollRect>();
        ASSERT_NE(rect, nullptr);
        ASSERT_NE(rect->verticalScrollbar, nullptr) << "no sign that the list scrolls";
        ASSERT_GT(rect->MaxScroll(), 0) << "a list this test expects to be longer than its view";
        const Rect bar = rect->verticalScrollbar->Object().WorldRect();
        EXPECT_TRUE(Inside(bar, RectAt(game, path)));
        // In a lane of its own: no row runs under it.
        for (size_t i = 0; i < rect->content->ChildCount(); ++i) {
            const Rect row = rect->content->GetChild(i)->WorldRect();
            EXPECT_LE(row.x + row.w, bar.x) << rect->content->GetChild(i)->name;
        }
        EXPECT_LT(rect->verticalScrollbar->size, 1);
    }
}

}  // namespace
}  // namespace grovanta
