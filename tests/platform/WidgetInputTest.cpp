// Sliders, scrollbars and scroll views answer the pointer and the wheel as
// they are drawn, through the engine's input queue and event system.
#include <gtest/gtest.h>

#include <string>

#include "platform/Widgets.h"
#include "support/UiSceneTest.h"

namespace grovanta::platform {
namespace {

class WidgetInput : public testing::UiSceneTest {
  protected:
    void Frame() { engine.Step(1.0 / 60); }
    void Drag(Vec2 from, Vec2 to) {
        Input& in = engine.GetInput();
        in.QueuePointerDown(from);
        Frame();
        for (int i = 1; i <= 4; ++i) {
            in.QueuePointerMove(from + (to - from) * (i / 4.f));
            Frame();
        }
        in.QueuePointerUp(to);
        Frame();
    }
};

TEST_F(WidgetInput, SliderFollowsThePointerAlongItsRect) {
    Slider* slider = nullptr;
    Build([&] {
        slider = Ui(canvas, "Slider", {100, 100, 400, 40})->AddComponent<Slider>();
        slider->maxValue = 100;
    });
    Drag({150, 120}, {400, 120});
    EXPECT_NEAR(slider->value, 75, 0.5);
    Drag({400, 120}, {900, 120});  // past the end: held at the maximum
    EXPECT_EQ(slider->value, 100);
    slider->interactable = false;
    Drag({300, 120}, {120, 120});
    EXPECT_EQ(slider->value, 100);
}

struct ScrollSetup {
    ScrollRect* scroll = nullptr;
    Scrollbar* bar = nullptr;
};

TEST_F(WidgetInput, ScrollViewScrollsByDragAndWheelWithinItsContent) {
    ScrollSetup s;
    Build([&] {
        SceneObject* view = Ui(canvas, "View", {0, 800, 720, 400});
        s.scroll = view->AddComponent<ScrollRect>();
        s.scroll->content = Ui(view, "Content", {0, 0, 720, 1600});
        s.scroll->content->AddComponent<Image>();
    });
    Drag({360, 1100}, {360, 900});
    EXPECT_FLOAT_EQ(s.scroll->content->rect.y, -200);
    engine.GetInput().QueuePointerMove({360, 1000});
    engine.GetInput().QueueWheel(-3);  // towards the player: further down the list
    Frame();
    EXPECT_FLOAT_EQ(s.scroll->content->rect.y, -200 - 3 * s.scroll->wheelStep);
    engine.GetInput().QueueWheel(100);
    Frame();
    EXPECT_FLOAT_EQ(s.scroll->content->rect.y, 0);
    // A wheel over something else leaves the list alone.
    engine.GetInput().QueuePointerMove({360, 100});
    engine.GetInput().QueueWheel(-3);
    Frame();
    EXPECT_FLOAT_EQ(s.scroll->content->rect.y, 0);
}

TEST_F(WidgetInput, ScrollbarSetByTheGameMovesTheContent) {
    ScrollSetup s;
    Build([&] {
        SceneObject* view = Ui(canvas, "View", {0, 0, 720, 400});
        s.scroll = view->AddComponent<ScrollRect>();
        s.scroll->content = Ui(view, "Content", {0, 0, 720, 1200});
        s.bar = Ui(canvas, "Bar", {700, 0, 20, 400})->AddComponent<Scrollbar>();
        s.scroll->verticalScrollbar = s.bar;
    });
    Frame();
    EXPECT_FLOAT_EQ(s.bar->value, 1);
    EXPECT_NEAR(s.bar->size, 1.f / 3, 1e-4);
    s.scroll->ScrollBy(800);  // the bottom
    Frame();
    EXPECT_FLOAT_EQ(s.bar->value, 0);
    // Showing the top again, as a window that opens at its first line does.
    s.bar->value = 1;
    Frame();
    EXPECT_FLOAT_EQ(s.scroll->content->rect.y, 0);
    // Dragging the handle down half the free track shows the middle.
    Drag({710, 100}, {710, 100 + 400 * (2.f / 3) / 2});
    EXPECT_NEAR(s.scroll->content->rect.y, -400, 1);
}

TEST_F(WidgetInput, ButtonInsideAScrollViewClicksOnlyWhenNotDragged) {
    int clicks = 0;
    ScrollRect* scroll = nullptr;
    Build([&] {
        SceneObject* view = Ui(canvas, "View", {0, 0, 720, 400});
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = Ui(view, "Content", {0, 0, 720, 1200});
        SceneObject* row = Ui(scroll->content, "Row", {0, 100, 720, 100});
        row->AddComponent<Image>();
        row->AddComponent<Button>()->onClick.push_back([&] { ++clicks; });
    });
    engine.GetInput().QueuePointerDown({360, 150});
    Frame();
    engine.GetInput().QueuePointerUp({360, 150});
    Frame();
    EXPECT_EQ(clicks, 1);
    Drag({360, 150}, {360, 60});
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(scroll->content->rect.y, 0);
}

}  // namespace
}  // namespace grovanta::platform
