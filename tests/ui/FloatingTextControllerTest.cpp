/*
 * Checks the small texts that float up from a target: a popup operation makes a copy under the
 * CanvasText object, fills in its text and icon, and the copy rises, fades and removes itself. The
 * cases count that canvas's children to see whether a copy exists, then read its FloatingText. A
 * frame is run before the first popup. Others cover bad amounts, a reloaded scene and calls made
 * by command text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "support/Harness.h"
#include "ui/FloatingTextController.h"

namespace grovanta {
namespace {

platform::SceneObject* TextCanvas(Harness& game) { return game.Engine().FindObject("CanvasText"); }

TEST(FloatingTextController, EachKindShowsItsTextAndItsIcon) {
    struct Case {
        const char* op;
        const char* arg;
        const char* text;
        int icon;
    };
    // The star amount goes through the short number form: 1234 becomes 1.234 with the letter A,
    // while the other two keep their digits.
    const Case cases[] = {{"Btn_PopupText_Dia", "5", "+5", 0},
                          {"Btn_PopupText_Star", "1234", "+ 1.234A", 1},
                          {"Btn_PopupText_Red", "30", "-30%", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // A fresh game per case, since a copy left by the case before would upset the child count
        // of one.
        Harness game;
        game.Frames(1);
        EXPECT_EQ(game.Call(std::string("FloatingTextController.") + c.op, c.arg), "ok");
        ASSERT_EQ(TextCanvas(game)->ChildCount(), 1u);
        auto* text = TextCanvas(game)->GetChild(0)->GetComponent<FloatingText>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->damageText->text, c.text);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(text->iconList[i]->ActiveSelf(), i == c.icon) << "icon " << i;
    }
}

TEST(FloatingTextController, ATextRisesFadesAndRemovesItself) {
    Harness game;
    game.Frames(1);
    game.Call("FloatingTextController.Btn_PopupText_Dia", 3);
    platform::SceneObject* copy = TextCanvas(game)->GetChild(0);
    const float startY = copy->rect.y;
    auto* text = copy->GetComponent<FloatingText>();
    // Together the waits cover 1.75 lifetimes. By the end the copy is gone, so its pointers must
    // not be read and the canvas is asked instead.
    game.Wait(text->lifeSeconds * 0.75);
    EXPECT_LT(copy->rect.y, startY);
    EXPECT_LT(text->damageText->color.a, 1.0f);
    game.Wait(text->lifeSeconds);
    EXPECT_EQ(TextCanvas(game)->ChildCount(), 0u);
}

TEST(FloatingTextController, RisesFromAboveItsTarget) {
    Harness game;
    game.Frames(1);
    auto* ctrl = game.Find<FloatingTextController>();
    // The icon number counts from 1 here, while iconList is indexed from 0.
    ctrl->CreateFloatingText("+1", ctrl->Target, 1);
    const platform::Rect target = ctrl->Target->WorldRect();
    const platform::Rect copy = TextCanvas(game)->GetChild(0)->WorldRect();
    // One world unit up and 0.3 right of the target's centre.
    EXPECT_LT(copy.Center().y, target.Center().y);
    // Screen y grows downwards, so above means a smaller y, and right means a larger x.
    EXPECT_GT(copy.Center().x, target.Center().x);
}

TEST(FloatingTextController, AStarAmountThatIsNotANumberShowsNothing) {
    Harness game;
    game.Frames(1);
    game.Call("FloatingTextController.Btn_PopupText_Star", "lots");
    EXPECT_EQ(TextCanvas(game)->ChildCount(), 0u);
}

TEST(FloatingTextController, WorksAgainAfterTheSceneIsLoadedAgain) {
    Harness game;
    game.Frames(1);
    game.Restart();
    game.Frames(1);
    game.Call("FloatingTextController.Btn_PopupText_Dia", 1);
    EXPECT_EQ(TextCanvas(game)->ChildCount(), 1u);
}

TEST(FloatingTextController, ToolsReachTheCanvasTheTemplateAndCreateFloatingText) {
    Harness game;
    game.Frames(1);
    EXPECT_EQ(game.Get("FloatingTextController.canvas"), "shown");
    EXPECT_EQ(game.Get("FloatingTextController.popupText"), "true");
    // A location by name, and an icon number outside 1..3 that leaves every icon hidden.
    EXPECT_EQ(game.Command("call FloatingTextController.CreateFloatingText \"+ 7\" goldDisplayer 9"), "ok");
    ASSERT_EQ(TextCanvas(game)->ChildCount(), 1u);
    auto* text = TextCanvas(game)->GetChild(0)->GetComponent<FloatingText>();
    EXPECT_EQ(text->damageText->text, "+ 7");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(text->iconList[i]->ActiveSelf()) << "icon " << i;
    EXPECT_EQ(game.Command("call FloatingTextController.CreateFloatingText x nowhere 1"),
              "error: no object named nowhere");
    // Still the one copy from the first call: a target that is not found must leave nothing
    // behind.
    EXPECT_EQ(TextCanvas(game)->ChildCount(), 1u);
}

}  // namespace
}  // namespace grovanta
