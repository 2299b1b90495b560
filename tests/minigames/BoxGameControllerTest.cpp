#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/BoxStackerSupport.h"
#include "minigames/boxstacker/BoxGameController.h"
#include "minigames/boxstacker/SoundController.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/EventSystem.h"
#include "platform/Log.h"

namespace grovanta {
namespace {

using namespace boxstacker_test;

TEST(BoxGameController, AFreshGameStartsFromNothingWithItsPoolMade) {
    Harness game(Player());
    game.Frames(1);
    Enter(game);
    EXPECT_EQ(game.Get("BoxGameController.CurrentScore"), "0");
    EXPECT_EQ(game.Get("BoxGameController.highestPoint"), "0");
    EXPECT_EQ(game.Get("BoxGameController.scanning"), "false");
    EXPECT_EQ(game.Get("BoxGameController.extraLifeState"), "false");
    EXPECT_EQ(game.Get("BoxGameController.poolSize"), "80");
    EXPECT_EQ(game.Get("BoxGameController.boxObjects[0]"), "hidden");
    EXPECT_EQ(game.Shown("BoxGameController.heightScanner"), "hidden");
    EXPECT_EQ(game.Shown("BoxGameController.gameOverCanvas"), "hidden");
    EXPECT_EQ(game.Shown("BoxGameController.tapToDropText"), "shown");
    EXPECT_EQ(game.Get("BoxGameController.PlayScoreText"), "0");
    EXPECT_EQ(game.Get("BoxGameController.PlayBestText"), "Best: 0");
    EXPECT_EQ(game.Get("DiaMiniCtrl.MainPlaybool"), "false");
}

// A careful player's first boxes: each scores once, the first time it touches
// the ground or the pile, and resting on the pile scores nothing more.
TEST(BoxGameController, EachBoxScoresOnceOnItsFirstTouch) {
    Harness game(Player());
    game.Frames(1);
    Enter(game);
    ASSERT_TRUE(DropAt(game, 0));
    EXPECT_EQ(game.Shown("BoxGameController.tapToDropText"), "hidden");
    EXPECT_EQ(game.Get("BoxGameController.boxObjects[0]"), "shown");
    game.Wait(1.5);
    EXPECT_EQ(game.Get("BoxGameController.CurrentScore"), "1");
    EXPECT_EQ(game.Get("BoxGameController.PlayScoreText"), "1");
    // The box rests on the ground, its centre half a box above it.
    EXPECT_NEAR(Number(game, "BoxGameController.highestPoint"), 0.55f, 0.05f);
    game.Wait(3);
    EXPECT_EQ(game.Get("BoxGameController.CurrentScore"), "1");
    ASSERT_TRUE(DropAt(game, PileTopX(game)));
    game.Wait(1.5);
    EXPECT_EQ(game.Get("BoxGameController.CurrentScore"), "2");
    EXPECT_NEAR(Number(game, "BoxGameController.highestPoint"), 1.65f, 0.08f);
    EXPECT_FALSE(GameOverShown(game));
}

TEST(BoxGameController, TwoTapsWithinASecondDropOneBox) {
    Harness game(Player());
    game.Frames(1);
    Enter(game);
    game.Tap(kFieldX, kFieldY);
    EXPECT_EQ(game.Get("BoxSpawner.waiting"), "true");
    game.Frames(20);
    game.Tap(kFieldX, kFieldY);
    // Many presses queued at once are taken one a frame, and the first holds the rest off.
    for (int i = 0; i < 5; ++i) {
        game.Down(kFieldX, kFieldY);
        game.Up(kFieldX, kFieldY);
    }
    game.Frames(12);
    EXPECT_EQ(BoxesInPlay(game).size(), 1u);
    game.Wait(1);
    EXPECT_EQ(game.Get("BoxSpawner.waiting"), "false");
    game.Tap(kFieldX, kFieldY);
    EXPECT_EQ(BoxesInPlay(game).size(), 2u);
}

// The dropper turns at the edge of its swing, and stands still in the frame it turns.
TEST(BoxSpawner, TurnsAtTheEdgeOfItsSwingAndStandsStillThatFrame) {
    Harness game(Player());
    game.Frames(1);
    Enter(game);
    const float edge = Number(game, "BoxSpawner.maxWidth");
    // A whole box stays on screen: 4.5 m to the screen's edge, less half a 1.3 m box.
    EXPECT_NEAR(edge, 3.85f, 1e-4f);
    float last = Number(game, "BoxSpawner.x");
    int turnFrame = -1;
    for (int i = 0; i < 120 && turnFrame < 0; ++i) {
        game.Frames(1);
        const float x = Number(game, "BoxSpawner.x");
        if (x == last) turnFrame = i;
        last = x;
    }
    ASSERT_GE(turnFrame, 0);
    EXPECT_GE(last, edge);
    EXPECT_EQ(game.Get("BoxSpawner.movingRight"), "false");
    game.Frames(1);
    EXPECT_LT(Number(game, "BoxSpawner.x"), last);
}

TEST(BoxGameController, TheViewClimbsUntilTheDropperIsFourAboveTheHighestBox) {
    Harness game(Player());
    game.Frames(1);
    Enter(game);
    ASSERT_EQ(game.Set("BoxGameController.highestPoint", "10"), "ok");
    game.Wait(3);
    const float y = Number(game, "BoxSpawner.y");
    EXPECT_GE(y, 14.0f);
    EXPECT_LT(y, 14.0f + 5.0f / 60 + 1e-3f);
    game.Wait(1);
    EXPECT_EQ(Number(game, "BoxSpawner.y"), y);
}

// A box let go well away from the ground falls past it into the zone below.
TEST(BoxGameController, ABoxThatMissesEndsTheGameInTheZoneBelow) {
    Harness game(Player());
    game.Frames(1);
    Enter(game);
    platform::ScopedLogCapture log;
    ASSERT_TRUE(DropAt(game, 3.5f, 0.3f));
    for (int i = 0; i < 8 * 60 && !GameOverShown(game); ++i) game.Frames(1);
    ASSERT_TRUE(GameOverShown(game));
    EXPECT_EQ(log.CountContaining("Activate_Gameover"), 1);
    EXPECT_EQ(game.Get("BoxGameController.boxSpawner"), "hidden");
    EXPECT_EQ(game.Get("BoxGameController.CurrentScore"), "0");
    EXPECT_EQ(game.Get("BoxGameController.CurrentScoreText"), "0");
    EXPECT_EQ(game.Shown("BoxGameController.LobbyCenBtn"), "shown");
    EXPECT_EQ(game.Shown("BoxGameController.AdsBtn"), "hidden");
    EXPECT_EQ(game.Get("DiaMiniCtrl.MiniDia"), "0");
    // The box that fell is tagged for an extra life to take away, and leaves play 2 s later.
    EXPECT_EQ(BoxesInPlay(game).size(), 1u);
    EXPECT_EQ(BoxesInPlay(game)[0]->tag, "OutOfBounds");
    game.Wait(2.1);
    EXPECT_EQ(BoxesInPlay(game).size(), 0u);
    // A game ends once.
    game.Call("BoxGameController.GameOver");
    EXPECT_EQ(log.CountContaining("Activate_Gameover"), 1);
}

// A box that lands on the pile and then slides off scores its point and ends the game.
TEST(BoxGameController, ABoxThatTouchesAndFallsOffCountsAndEndsTheGame) {
    Harness game(Player());
    game.Frames(1);
    Enter(game);
    // Let go over the ground's very edge: it catches a corner, tips and falls.
    ASSERT_TRUE(DropAt(game, 1.7f, 0.1f));
    for (int i = 0; i < 8 * 60 && !GameOverShown(game); ++i) game.Frames(1);
    ASSERT_TRUE(GameOverShown(game));
    EXPECT_EQ(game.Get("BoxGameController.CurrentScore"), "1");
    EXPECT_EQ(game.Get("DiaMiniCtrl.MiniDia"), "1");
}

TEST(BoxGameController, TheGameOverScreenOffersTheVideoFromTwoPoints) {
    const struct {
        int score;
        bool video;
    } cases[] = {{0, false}, {1, false}, {2, true}, {7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        Harness game(Player());
        game.Frames(1);
        Enter(game);
        ASSERT_EQ(game.Set("BoxGameController.CurrentScore", std::to_string(c.score)), "ok");
        game.Call("BoxGameController.GameOver");
        game.Frames(1);
        EXPECT_EQ(game.Shown("BoxGameController.AdsBtn"), c.video ? "shown" : "hidden");
        EXPECT_EQ(game.Shown("BoxGameController.LobbyCenBtn"), c.video ? "hidden" : "shown");
        // The way home is on the screen whatever the score.
        EXPECT_TRUE(game.Engine().FindObject("HomeBtn")->ActiveInHierarchy());
        EXPECT_EQ(game.Get("DiaMiniCtrl.MiniDia"), std::to_string(c.score));
    }
}

TEST(BoxGameController, ANewBestShowsTheBadgeAndIsKept) {
    Harness game(Player());
    game.Frames(1);
    Enter(game);
    ASSERT_EQ(game.Set("BoxGameController.BoxBestScore", "20"), "ok");
    ASSERT_EQ(game.Set("BoxGameController.CurrentScore", "12"), "ok");
    game.Call("BoxGameController.GameOver");
    EXPECT_EQ(game.Shown("BoxGameController.NewBest"), "hidden");
    EXPECT_EQ(game.Get("BoxGameController.BestScoreText"), "20");
    game.Call("BoxGameController.REGAME");
    game.Frames(3);
    ASSERT_EQ(game.Get("BoxGameController.CurrentScore"), "0");
    ASSERT_EQ(game.Set("BoxGameController.CurrentScore", "25"), "ok");
    game.Call("BoxGameController.GameOver");
    EXPECT_EQ(game.Shown("BoxGameController.NewBest"), "shown");
    EXPECT_EQ(game.Get("BoxGameController.BestScoreText"), "25");
    EXPECT_EQ(game.Get("BoxGameController.PlayBestText"), "Best: 25");
    EXPECT_EQ(game.Command("pref get Box_BestScore"), "25");
    EXPECT_EQ(game.Get("DiaMiniCtrl.BoxCurrentScore_DiaMini"), "25");
}

TEST(BoxGameController, TheVideoDoublesTheScoreButNotTheBest) {
    Harness game(Player());
    game.Frames(1);
    Enter(game);
    EXPECT_EQ(game.Get("BoxMiniAdManager.videoLoaded"), "true");
    ASSERT_EQ(game.Set("BoxGameController.CurrentScore", "7"), "ok");
    game.Call("BoxGameController.GameOver");
    game.Call("BoxGameController.AdsViewBtn");
    game.Wait(4);
    EXPECT_EQ(game.Get("BoxGameController.CurrentScore"), "14");
    EXPECT_EQ(game.Get("BoxGameController.CurrentScoreText"), "14");
    EXPECT_EQ(game.Get("DiaMiniCtrl.MiniDia"), "14");
    EXPECT_EQ(game.Get("BoxGameController.BoxBestScore"), "7");
    EXPECT_EQ(game.Get("DiaMiniCtrl.Achievebool"), "true");
    EXPECT_EQ(game.Get("DiaMiniCtrl.Adsbool"), "false");
    EXPECT_EQ(game.Get("DiaMiniCtrl.MainComebackbool"), "true");
    EXPECT_EQ(game.Shown("BoxGameController.LobbyCenBtn"), "shown");
    EXPECT_EQ(game.Shown("BoxGameController.AdsBtn"), "hidden");
}

TEST(BoxGameController, WithoutAVideoTheButtonDoublesNothing) {
    Harness::Options o = Player();
    o.settings["adsPrimary"] = "empty";
    Harness game(o);
    game.Frames(1);
    Enter(game);
    game.Wait(1);
    EXPECT_EQ(game.Get("BoxMiniAdManager.videoLoaded"), "false");
    ASSERT_EQ(game.Set("BoxGameController.CurrentScore", "7"), "ok");
    game.Call("BoxGameController.GameOver");
    platform::ScopedLogCapture log;
    game.Call("BoxGameController.AdsViewBtn");
    game.Wait(4);
    EXPECT_EQ(log.CountContaining("Ad is Not Loaded"), 1);
    EXPECT_EQ(game.Get("BoxGameController.CurrentScore"), "7");
    EXPECT_EQ(game.Get("DiaMiniCtrl.MiniDia"), "7");
    // The press said why it did nothing, and the notice has gone by itself.
    EXPECT_EQ(game.Get("Notice.text"), "No video available right now");
    EXPECT_EQ(game.Shown("Notice.gameObject"), "hidden");
}

// An extra life at the very start: the scanner sinks to the floor, finds
// nothing, and the view comes back up over the ground.
TEST(BoxGameController, AnExtraLifeAtTheStartEndsItsSearchOverTheGround) {
    Harness game(Player());
    game.Frames(1);
    Enter(game);
    game.Call("BoxGameController.GiveExtraLife");
    EXPECT_EQ(game.Get("BoxGameController.scanning"), "true");
    EXPECT_EQ(game.Get("BoxGameController.extraLifeState"), "true");
    EXPECT_EQ(game.Shown("BoxGameController.heightScanner"), "shown");
    int frames = 0;
    while (game.Get("BoxGameController.scanning") == "true" && frames < 10 * 60) {
        game.Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 10 * 60);
    EXPECT_EQ(game.Get("BoxGameController.highestPoint"), "0");
    EXPECT_EQ(game.Shown("BoxGameController.heightScanner"), "hidden");
    game.Wait(2);
    EXPECT_GE(Number(game, "BoxSpawner.y"), 4.0f);
    EXPECT_EQ(game.Shown("BoxGameController.boxSpawner"), "shown");
}

// After a miss, the extra life takes the fallen box away, with its point if
// it scored, and the scanner finds the top of the pile that stayed.
TEST(BoxGameController, AnExtraLifeTakesTheFallenBoxAwayAndFindsThePile) {
    Harness game(Player());
    game.Frames(1);
    Enter(game);
    ASSERT_TRUE(DropAt(game, 0));
    game.Wait(1.2);
    ASSERT_TRUE(DropAt(game, 1.75f, 0.08f));
    for (int i = 0; i < 8 * 60 && !GameOverShown(game); ++i) game.Frames(1);
    ASSERT_TRUE(GameOverShown(game));
    const int score = std::stoi(game.Get("BoxGameController.CurrentScore"));
    int fallenScored = 0;
    for (platform::SceneObject* o : BoxesInPlay(game))
        if (o->tag == "OutOfBounds" && o->GetComponent<Box>()->collidedState) ++fallenScored;
    game.Call("BoxGameController.GiveExtraLife");
    EXPECT_EQ(game.Get("BoxGameController.CurrentScore"), std::to_string(score - fallenScored));
    EXPECT_EQ(BoxesInPlay(game).size(), 1u);
    EXPECT_FALSE(GameOverShown(game));
    for (int i = 0; i < 10 * 60 && game.Get("BoxGameController.scanning") == "true"; ++i) game.Frames(1);
    EXPECT_EQ(game.Get("BoxGameController.scanning"), "false");
    // The scanner met the box on the ground (its top is 1.1 m up) or sank to the floor.
    EXPECT_LE(Number(game, "BoxGameController.highestPoint"), 1.7f);
}

TEST(SoundController, PlaysTheGamesSoundsAndASpawnAtAPitchNearOne) {
    Harness game(Player(7));
    game.Frames(1);
    Enter(game);
    auto* silent = dynamic_cast<platform::SilentAudio*>(&game.Engine().Audio());
    ASSERT_NE(silent, nullptr);
    auto played = [&](const char* clip) {
        int n = 0;
        for (const std::string& call : silent->Calls())
            if (call.rfind(std::string("Play ") + clip, 0) == 0) ++n;
        return n;
    };
    EXPECT_EQ(played("BoxStart"), 1);
    for (int drop = 0; drop < 3; ++drop) {
        ASSERT_TRUE(DropAt(game, PileTopX(game)));
        const float pitch = Number(game, "SoundController.spawnPitch");
        EXPECT_GE(pitch, 0.9f);
        EXPECT_LE(pitch, 1.1f);
        game.Wait(1.2);
    }
    EXPECT_EQ(played("BoxDrop"), 3);
    EXPECT_GE(played("BoxThud"), 1);
}

TEST(SoundController, IsSilentWhileTheSoundSwitchIsOff) {
    Harness::Options o = Player();
    o.prefill = [](platform::PreferenceStore& p) {
        p.SetInt("ReviewYesCheck", 1);
        p.SetInt("soundMuteCheck", 1);
    };
    Harness game(o);
    game.Frames(1);
    Enter(game);
    auto* sounds = game.Find<SoundController>();
    ASSERT_NE(sounds, nullptr);
    for (platform::AudioSource* source :
         {sounds->startGameSound, sounds->gameOverSound, sounds->boxSpawnSound, sounds->boxCollideSound,
          sounds->extraLifeSound})
        EXPECT_TRUE(source->Mute()) << source->clip;
}

TEST(UIScreenDisplay, FadesTheGameOverScreenInAndLetsThePlayFieldBeWhileHidden) {
    Harness game(Player());
    game.Frames(1);
    Enter(game);
    EXPECT_EQ(game.Get("UIScreenDisplay.alpha"), "0");
    game.Call("BoxGameController.GameOver");
    game.Frames(1);
    const float first = Number(game, "UIScreenDisplay.alpha");
    EXPECT_NEAR(first, 0.1f, 1e-5f);
    game.Wait(1);
    EXPECT_EQ(game.Get("UIScreenDisplay.alpha"), "1");
    // Taps on the game-over screen's dim go nowhere else.
    EXPECT_NE(game.Engine().Events().Raycast({kFieldX, 200}), nullptr);
    game.Call("BoxGameController.GiveExtraLife");
    game.Wait(1);
    EXPECT_EQ(game.Get("UIScreenDisplay.alpha"), "0");
    EXPECT_EQ(game.Engine().Events().Raycast({kFieldX, kFieldY}), nullptr);
}

}  // namespace
}  // namespace grovanta
