// Small texts on coloured faces must read: the language buttons' names and the
// potion counts stand out from the face under them by a contrast ratio of at
// least 4.5 (the usual bar for body text), and a two-digit count fits its badge.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Widgets.h"
#include "platform/sdl/ArtBook.h"
#include "platform/sdl/TextRenderer.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using platform::Color;
using platform::Label;
using platform::SceneObject;
using platform::sdl::PaintPicture;

// Relative luminance of an sRGB colour, channels 0..1.
double Luminance(double r, double g, double b) {
    auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The colour in the middle of a picture's face (a button face is centred 5 px above its middle
// in 88 px; for a badge the middle), un-premultiplied.
double FaceLuminance(const std::string& sprite) {
    const platform::sdl::Picture p = PaintPicture(sprite);
    const int x = p.width / 2, y = p.height / 2 - p.height / 18;
    const uint32_t argb = p.argbPremultiplied[static_cast<size_t>(y) * p.width + x];
    const double a = (argb >> 24) / 255.0;
    EXPECT_GT(a, 0.8) << sprite << " is see-through in its middle";
    return Luminance(((argb >> 16) & 0xFF) / 255.0 / a, ((argb >> 8) & 0xFF) / 255.0 / a,
                     (argb & 0xFF) / 255.0 / a);
}

double LabelLuminance(const Label& label) { return Luminance(label.color.r, label.color.g, label.color.b); }

TEST(CountsAndCaptionsRead, LanguageNamesStandOutOnTheGreyAndTheLitFace) {
    Harness game;
    game.Frames(1);
    SceneObject* buttons = game.Engine().FindObject("LanguageButtons");
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(buttons->ChildCount(), 8u);
    for (size_t i = 0; i < buttons->ChildCount(); ++i) {
        SceneObject* button = buttons->GetChild(i);
        SCOPED_TRACE(button->name);
        const Label* name = button->Find("Name")->GetComponent<Label>();
        // Every face the name can stand on: the button's own, and its lit marker's over it.
        std::vector<std::string> faces{button->GetComponent<platform::Image>()->sprite};
        for (size_t k = 0; k < button->ChildCount(); ++k)
            if (auto* lit = button->GetChild(k)->GetComponent<platform::Image>())
                faces.push_back(lit->sprite);
        for (const std::string& face : faces)
            EXPECT_GE(Contrast(LabelLuminance(*name), FaceLuminance(face)), 4.5) << face;
    }
}

TEST(CountsAndCaptionsRead, WhiteCaptionsOnGreyButtonsReadAsLargeText) {
    // Bold captions of 24 px and more are large text, for which 3:1 is the bar.
    Harness game;
    game.Frames(1);
    const struct {
        const char* object;
        const char* label;
    } captions[] = {{"AdsPanel_0", "NoBtn/Text"}, {"ExitPanel", "Box/NoBtn/Text"}};
    for (const auto& c : captions) {
        SCOPED_TRACE(c.object);
        SceneObject* o = game.Engine().FindObject(c.object);
        ASSERT_NE(o, nullptr);
        SceneObject* text = o->Find(c.label);
        ASSERT_NE(text, nullptr);
        const Label* label = text->GetComponent<Label>();
        ASSERT_TRUE(label->bold && label->fontSize >= 24);
        const auto* face = text->Parent()->GetComponent<platform::Image>();
        ASSERT_EQ(face->sprite, "UI/ButtonGrey");
        EXPECT_GE(Contrast(LabelLuminance(*label), FaceLuminance(face->sprite)), 3.0);
    }
}

TEST(CountsAndCaptionsRead, PotionCountsOfTwoDigitsFitTheirBadgeAndStandOutOnIt) {
    std::string error;
    auto text = platform::sdl::TextRenderer::Create(error);
    ASSERT_TRUE(text) << error;
    Harness game;
    game.Frames(1);
    const struct {
        const char* button;
        const char* widest;  // the widest count it shows in play
    } potions[] = {{"RedItemButton", "x99"}, {"BlueItemButton", "x99"}, {"AutoItemButton", "99/99"}};
    for (const auto& p : potions) {
        SCOPED_TRACE(p.button);
        SceneObject* button = game.Engine().FindObject(p.button);
        ASSERT_NE(button, nullptr);
        SceneObject* count = button->Find("CountText");
        ASSERT_NE(count, nullptr);
        const Label* label = count->GetComponent<Label>();
        const auto* badge = count->GetComponent<platform::Image>();
        ASSERT_NE(badge, nullptr) << "the count stands right on the amber face";
        EXPECT_GE(Contrast(LabelLuminance(*label), FaceLuminance(badge->sprite)), 4.5);
        // Inside the button's face: 5 px of rim at the sides, 9 px of sunk edge below.
        const platform::Rect b = button->WorldRect(), c = count->WorldRect();
        EXPECT_TRUE(c.x >= b.x && c.x + c.w <= b.x + b.w - 3 && c.y + c.h <= b.y + b.h - 9)
            << "the badge runs off the button's face";
        // "x11" at full size, and the widest count at the size the label may shrink to, fit the badge
        // inside its rounded ends (half the badge's height less a little).
        platform::sdl::TextStyle style;
        style.bold = label->bold;
        const float room = c.w - c.h / 2;
        style.pixelSize = static_cast<int>(label->fontSize);
        EXPECT_LE(text->Measure("x11", style).x, room);
        style.pixelSize = static_cast<int>(label->minFontSize);
        EXPECT_LE(text->Measure(p.widest, style).x, room);
        EXPECT_LE(text->Measure(p.widest, style).y, c.h);
    }
}

}  // namespace
}  // namespace grovanta
