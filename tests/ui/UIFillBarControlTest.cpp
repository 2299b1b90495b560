/*
 * Checks that a fill bar finds its image and caption among the objects below it and writes its own
 * values into them on every frame. The children are built first and the control is added last; a
 * frame then lets it find them, and values set on the control show up after the next frame.
 */
#include <gtest/gtest.h>

#include "platform/Widgets.h"
#include "ui/EffectsTestSupport.h"
#include "ui/UIFillBarControl.h"

namespace grovanta {
namespace {

using platform::Image;
using platform::Label;
using platform::SceneObject;

TEST(UIFillBarControl, ShowsItsFillAndCaptionEveryFrame) {
    Harness game;
    SceneObject* bar = AddPanel(game, "Bar", {10, 10, 300, 40});
    auto* fill = bar->CreateChild("FillImage")->AddComponent<Image>();
    auto* text = bar->CreateChild("FillText")->AddComponent<Label>();
    bar->AddComponent<UIFillBarControl>();
    game.Frames(1);
    EXPECT_EQ(game.Set("UIFillBarControl.fillAmount", "0.25"), "ok");
    EXPECT_EQ(game.Set("UIFillBarControl.label", "3/12"), "ok");
    game.Frames(1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
    EXPECT_EQ(text->text, "3/12");
    // Something else writing the image is overruled on the next frame.
    fill->fillAmount = 0.9f;
    game.Frames(1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
}

TEST(UIFillBarControl, TakesTheLastMatchingChildAndIgnoresOthers) {
    Harness game;
    SceneObject* bar = AddPanel(game, "Bar", {10, 10, 300, 40});
    auto* first = bar->CreateChild("FillImage")->AddComponent<Image>();
    auto* other = bar->CreateChild("Background")->AddComponent<Image>();
    // Sits one level deeper than the first FillImage, so the search has to go below the direct
    // children and let a later match replace an earlier one.
    auto* last = bar->CreateChild("Inner")->CreateChild("FillImage")->AddComponent<Image>();
    auto* control = bar->AddComponent<UIFillBarControl>();
    control->fillAmount = 0.5f;
    game.Frames(1);
    EXPECT_EQ(control->fillImage, last);
    EXPECT_EQ(control->fillText, nullptr);
    EXPECT_FLOAT_EQ(last->fillAmount, 0.5f);
    // An image nobody writes to stays at 1, so these two show that the 0.5 went to the chosen
    // image alone.
    EXPECT_FLOAT_EQ(first->fillAmount, 1.f);
    EXPECT_FLOAT_EQ(other->fillAmount, 1.f);
}

}  // namespace
}  // namespace grovanta
