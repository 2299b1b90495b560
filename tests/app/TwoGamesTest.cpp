#include <gtest/gtest.h>

#include <memory>

#include "core/BigIntegerCtrl_global.h"
#include "core/DataController.h"
#include "economy/DiaTransfer.h"
#include "economy/GM.h"
#include "forest/DragAndDrop.h"
#include "platform/Engine.h"
#include "support/Harness.h"
#include "ui/FloatingTextController.h"
#include "ui/Language_Ctrl.h"

namespace grovanta {
namespace {

// The controllers a game finds through their Instance() or a shared pointer:
// while `game` is the running one, each is `game`'s own and stands in its
// scene, and a reward's rising text goes up in its own screen.
void ExpectOwnControllers(Harness& game) {
    platform::Engine* engine = &game.Engine();
    ASSERT_EQ(platform::Engine::Current(), engine);
    EXPECT_EQ(GM::Instance(), game.Find<GM>());
    EXPECT_EQ(DataController::Instance(), game.Find<DataController>());
    EXPECT_EQ(DragAndDrop::Instance(), game.Find<DragAndDrop>());
    EXPECT_EQ(Language_Ctrl::Instance(), game.Find<Language_Ctrl>());
    EXPECT_EQ(&DiaTransfer::Instance()->GetEngine(), engine);
    for (platform::SceneObject* o = &GM::Instance()->Object(); o; o = o->Parent())
        EXPECT_EQ(o->GetEngine(), engine) << o->name;
    auto* numbers = game.Find<BigIntegerCtrl_global>();
    ASSERT_NE(numbers, nullptr);
    EXPECT_TRUE(numbers->IsActiveAndEnabled());
    const size_t texts = game.Engine().FindComponents<FloatingText>().size();
    EXPECT_EQ(game.Call("FloatingTextController.Btn_PopupText_Dia", 5), "ok");
    EXPECT_EQ(game.Engine().FindComponents<FloatingText>().size(), texts + 1);
}

// A game started while another still runs (a tool's second game, a relaunch
// built before the old one is gone) builds controllers of its own instead of
// taking, or moving into its scene, the first game's.
TEST(TwoGames, ASecondGameBuildsItsOwnControllersAndTheFirstKeepsItsOwn) {
    Harness first;
    first.Frames(1);
    GM* firstGm = first.Find<GM>();
    ASSERT_NE(firstGm, nullptr);
    {
        Harness second;
        second.Frames(1);
        ExpectOwnControllers(second);
        EXPECT_NE(second.Find<GM>(), firstGm);
        EXPECT_EQ(firstGm->Object().Parent()->GetEngine(), &first.Engine());
    }
    // The second game's teardown left the first one running, on its own controllers.
    ExpectOwnControllers(first);
    EXPECT_EQ(first.Find<GM>(), firstGm);
    EXPECT_EQ(first.Set("DataController.gold", "1234"), "ok");
    first.Frames(2);
    EXPECT_EQ(first.Get("DataController.gold"), "1234");
}

TEST(TwoGames, TheOlderGameGoingFirstLeavesTheNewerOneRunning) {
    auto older = std::make_unique<Harness>();
    older->Frames(1);
    Harness newer;
    newer.Frames(1);
    older.reset();
    ExpectOwnControllers(newer);
    EXPECT_EQ(newer.Set("DataController.gold", "99"), "ok");
    newer.Frames(2);
    EXPECT_EQ(newer.Get("DataController.gold"), "99");
}

}  // namespace
}  // namespace grovanta
