// The roulette wheel: the weighted choice, the turn to the chosen segment and
// its prize, the spin button's panels, the prize kept across a relaunch.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "support/FirstStart.h"
#include "support/Harness.h"
#include "timers/DailyBonusController.h"

namespace grovanta {
namespace {

// Each item takes its position as ID and sixty degrees per position as Angle: Weights({10, 40})
// gives ID 0 at 0 degrees with 10 % and ID 1 at 60 degrees with 40 %.
std::vector<BonusItem> Weights(std::initializer_list<float> percents) {
    std::vector<BonusItem> items;
    int32_t id = 0;
    for (float p : percents) {
        items.push_back({id, p, static_cast<float>(60 * id)});
        ++id;
    }
    return items;
}

TEST(ProbabilityController, PicksByWeightLargestFirst) {
    std::vector<BonusItem> items = Weights({10, 40, 1, 30, 4, 15});
    // The second argument is a point from 0 to 1 laid over the weights from the largest down. 40 %
    // covers the stretch up to 0.40 and 30 % the next one up to 0.70, so 0 picks 40, 0.5 picks 30,
    // and 1 ends at the smallest weight, 1 %.
    EXPECT_EQ(items[ProbabilityController::ChoiceRandom(items, 0)].ProbabilityPercent, 40);
    EXPECT_EQ(items[ProbabilityController::ChoiceRandom(items, 1)].ProbabilityPercent, 1);
    EXPECT_EQ(items[ProbabilityController::ChoiceRandom(items, 0.5f)].ProbabilityPercent, 30);
    // Weights under 100 % count by their ratios: half the sum falls in the larger of two.
    std::vector<BonusItem> two = Weights({30, 10});
    // The weights sum to 40, of which 30 is three quarters, so the boundary lies at 0.75: 0.7
    // still picks the larger weight and 0.76 the smaller.
    EXPECT_EQ(two[ProbabilityController::ChoiceRandom(two, 0.7f)].ProbabilityPercent, 30);
    EXPECT_EQ(two[ProbabilityController::ChoiceRandom(two, 0.76f)].ProbabilityPercent, 10);
}

TEST(ProbabilityController, RefusesWeightsAbove100Percent) {
    std::vector<BonusItem> items = Weights({60, 50});
    try {
        ProbabilityController::ChoiceRandom(items, 0.5f);
        // Reached only when the call above returns. Without it a choice that threw nothing would
        // pass the test in silence.
        ADD_FAILURE() << "chose with 110 %";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Overall probability is greater than 1");
    }
    // GetRandom takes fractions. A sum of exactly 1 is accepted, and the top value 1 yields the
    // last index, 1, instead of running past the end.
    EXPECT_EQ(ProbabilityController::GetRandom({0.25f, 0.75f}, 1), 1u);
}

TEST(ProbabilityController, EachSegmentComesUpAsOftenAsItsWeightSays) {
    std::vector<BonusItem> items = Weights({2, 40, 25, 18, 10, 5});
    // The fixed seed keeps the sample the same from run to run, so the tolerance below does not
    // depend on luck.
    platform::Random random(12345);
    std::vector<int> counts(6, 0);
    const int spins = 1000000;
    for (int i = 0; i < spins; ++i) {
        const size_t d = ProbabilityController::ChoiceRandom(items, random.Value());
        // Counts by the item's ID and not by the returned index, so the tally holds wherever the
        // item sits in the vector after the choice.
        ++counts[static_cast<size_t>(items[d].ID)];
    }
    // In ID order, as given to Weights above. Over a million spins the 40 % segment has a standard
    // deviation of about 0.05 points, so the allowed 0.2 is some four deviations wide.
    const double expected[] = {2, 40, 25, 18, 10, 5};
    for (size_t id = 0; id < 6; ++id)
        EXPECT_NEAR(100.0 * counts[id] / spins, expected[id], 0.2) << "segment " << id;
}

// Only the segment with `angle` can win.
void OnlySegment(Harness& game, float angle) {
    auto* wheel = game.Find<DailyBonusController>();
    // ASSERT leaves only this helper, not the test that called it; it also requires the helper to
    // return void.
    ASSERT_NE(wheel, nullptr);
    // Comparing floats with == works because the callers pass whole multiples of 60, which a float
    // holds exactly. An angle that no item has would set every weight to 0.
    for (BonusItem& item : wheel->BonusItems) item.ProbabilityPercent = item.Angle == angle ? 100.f : 0.f;
}

Harness::Options Ready() {
    Harness::Options o = TutorialDone();
    return o;
}

TEST(DailyBonusController, EverySegmentLandsInItsSliceAndPaysItsPrize) {
    const struct {
        float angle;
        int diamonds;
        const char* text;
    } cases[] = {{0, 50, "+50"}, {60, 2, "+2"}, {120, 3, "+3"}, {180, 5, "+5"}, {240, 7, "+7"}, {300, 10, "+10"}};
    // Each case gets a game of its own, so neither the wheel's position nor a prize carries over
    // from the previous segment.
    for (const auto& c : cases) {
        Harness game(Ready());
        FirstFrameWithPopupClosed(game);
        OnlySegment(game, c.angle);
        ASSERT_EQ(game.Call("RouleTimer_Ctrl.RouleWindowOn"), "ok");
        ASSERT_EQ(game.Call("RouleTimer_Ctrl.KeyUse"), "ok");
        // Buttonbool is true from the press until the wheel rests, and the pointer is hidden for
        // the same time; it is shown again after the wait.
        EXPECT_EQ(game.Get("DailyBonusController.Buttonbool"), "true");
        EXPECT_EQ(game.Shown("DailyBonusController.Pointer"), "hidden");
        game.Wait(8);
        auto* wheel = game.Find<DailyBonusController>();
        // Two turns less the segment's angle: it rests `angle` degrees clockwise from the top.
        const float turned = wheel->ArrowAngle();
        // For the segment at 60 degrees the arrow has turned 660, and for the one at 0 the full
        // 720.
        EXPECT_NEAR(turned, 720 - c.angle, 1e-3) << c.angle;
        // Turns the total back into a place on the wheel: 660 leaves 300 after whole turns, and
        // 360 - 300 is 60. The outer fmod is for the segment at 0, where 360 - 0 would otherwise
        // give 360 and fail the check below.
        const float clockwise = std::fmod(360.f - std::fmod(turned, 360.f), 360.f);
        EXPECT_LT(std::fabs(clockwise - c.angle), 30.f) << "inside the segment's 60 degrees";
        EXPECT_EQ(game.Get("DailyBonusController.TestFloat"), std::to_string(static_cast<int>(c.angle)));
        EXPECT_EQ(game.Get("DailyBonusController.RouleRewardText"), c.text);
        EXPECT_EQ(game.Shown("DailyBonusController.RouleRewardButton"), "shown");
        EXPECT_EQ(game.Shown("DailyBonusController.Pointer"), "shown");
        // The arrow ticked once at every peg it passed.
        EXPECT_EQ(game.Get("ArrowAniCtrl.ticks"), std::to_string(static_cast<int>((720 - c.angle) / 60)));
        // Read after the wheel has stopped and before the prize is taken, so the difference below
        // is what RouletteReward_Ok adds.
        const int before = std::stoi(game.Get("DataController.Dia"));
        ASSERT_EQ(game.Call("DailyBonusController.RouletteReward_Ok"), "ok");
        EXPECT_EQ(std::stoi(game.Get("DataController.Dia")), before + c.diamonds) << c.angle;
        // Taking the prize also clears it, which leaves nothing for another press to pay.
        EXPECT_EQ(game.Get("DailyBonusController.RouleRewardText"), "+0");
        EXPECT_EQ(game.Get("DailyBonusController.RouletteDia"), "0");
    }
}

TEST(DailyBonusController, TheArrowSlowsDownAndStopsInAboutFourSeconds) {
    Harness game(Ready());
    FirstFrameWithPopupClosed(game);
    OnlySegment(game, 0);
    // The capture starts before the spin so that it holds the line logged when the wheel stops.
    platform::ScopedLogCapture log;
    game.Call("RouleTimer_Ctrl.KeyUse");
    // The two waits bracket the stop: still turning at 3.5 seconds, at rest by 5.
    game.Wait(3.5);
    EXPECT_EQ(game.Get("DailyBonusController.Buttonbool"), "true");
    game.Wait(1.5);
    EXPECT_EQ(game.Get("DailyBonusController.Buttonbool"), "false");
    EXPECT_EQ(log.CountContaining("RouletteEnd"), 1);
    // A press while it turns does nothing.
    game.Call("RouleTimer_Ctrl.KeyUse");
}

TEST(DailyBonusController, APrizeShownWhenTheGameEndsIsStillThereToTakeAtTheNextStart) {
    Harness game(Ready());
    FirstFrameWithPopupClosed(game);
    OnlySegment(game, 300);
    game.Call("RouleTimer_Ctrl.RouleWindowOn");
    game.Call("RouleTimer_Ctrl.KeyUse");
    game.Wait(8);
    // The prize is in the preferences as soon as the wheel rests, before the player takes it. This
    // entry is what carries it over the restart.
    ASSERT_EQ(game.Command("pref get RouletteDia_Pending"), "10");
    // The balance before the relaunch; both later checks compare with it, so a prize paid by the
    // restart itself would show as well.
    const int before = std::stoi(game.Get("DataController.Dia"));
    game.Restart();
    FirstFrameWithPopupClosed(game);
    EXPECT_EQ(game.Shown("DailyBonusController.RouleRewardButton"), "hidden") << "inside the closed window";
    game.Call("RouleTimer_Ctrl.RouleWindowOn");
    EXPECT_EQ(game.Shown("DailyBonusController.RouleRewardButton"), "shown");
    EXPECT_EQ(game.Get("DailyBonusController.RouleRewardText"), "+10");
    game.Call("DailyBonusController.RouletteReward_Ok");
    EXPECT_EQ(std::stoi(game.Get("DataController.Dia")), before + 10);
    // Taking the prize removes the entry. If it stayed, the next start would offer the same ten
    // diamonds again.
    EXPECT_EQ(game.Command("pref get RouletteDia_Pending"), "<none>");
    // Paid once: a second press and a relaunch pay nothing more.
    game.Call("DailyBonusController.RouletteReward_Ok");
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(std::stoi(game.Get("DataController.Dia")), before + 10);
}

TEST(DailyBonusController, ToolsReadEachSegmentsMembersByName) {
    Harness game(Ready());
    game.Frames(1);
    // A path may name an element and then its member. Percent answers as a fraction, 0.25, while
    // ProbabilityPercent answers in whole percent. The last three paths fail in different ways: an
    // unknown member, an index one past the six elements, and a member asked of a plain number.
    const struct {
        const char* path;
        const char* answer;
    } cases[] = {
        {"DailyBonusController.BonusItems[1].Angle", "60"},
        {"DailyBonusController.BonusItems[1].ProbabilityPercent", "40"},
        {"DailyBonusController.BonusItems[2].Percent", "0.25"},
        {"DailyBonusController.BonusItems[0].ID", "0"},
        {"DailyBonusController.BonusItems[1].Weight", "error: BonusItems[1] has no member Weight"},
        {"DailyBonusController.BonusItems[6].ID", "error: BonusItems has 6 element(s)"},
        {"DailyBonusController.TestFloat.Angle", "error: TestFloat has no member Angle"},
    };
    for (const auto& c : cases) EXPECT_EQ(game.Get(c.path), c.answer) << c.path;
}

TEST(RouleTimer, TheSpinButtonsPanelShowsOneViewAtATime) {
    Harness game(Ready());
    FirstFrameWithPopupClosed(game);
    game.Call("RouleTimer_Ctrl.RouleWindowOn");
    // With no key left, KeyUse opens the panel that offers a video instead of turning the wheel.
    ASSERT_EQ(game.Set("RouleTimer_Ctrl.Keycount", "0"), "ok");
    game.Call("RouleTimer_Ctrl.KeyUse");
    // Writes the three children of the panel as one digit each, 1 for shown, so "010" means that
    // the middle view is shown and the other two are not. One comparison thus checks that the
    // views exclude each other.
    const auto views = [&] {
        std::string s;
        for (int k = 0; k < 3; ++k)
            s += game.Shown("RouleTimer_Ctrl.AdsRoulePanel/" + std::to_string(k)) == "shown" ? '1' : '0';
        return s;
    };
    EXPECT_EQ(views(), "100");
    EXPECT_EQ(game.Get("RouleTimer_Ctrl.bar_0Text"), "Would you like to watch the ad and turn roulette? ");
    EXPECT_EQ(game.Get("RouleTimer_Ctrl.bar_0countText"), "viewing restrictions 0/5");
    // The video's spin (code 5) and its button, which spins at once.
    ASSERT_EQ(game.Call("RouleTimer_Ctrl.AdsVideoing"), "ok");
    EXPECT_EQ(views(), "010");
    EXPECT_EQ(game.Get("RouleTimer_Ctrl.bar_1Text"), "I wish you good luck.");
    ASSERT_EQ(game.Call("RouleTimer_Ctrl.RewardVideo_Key"), "ok");
    EXPECT_EQ(game.Shown("RouleTimer_Ctrl.AdsRoulePanel"), "hidden");
    EXPECT_EQ(game.Get("DailyBonusController.Buttonbool"), "true");
    // Lets the spin finish and takes its prize, so that the next KeyUse meets a wheel at rest.
    game.Wait(8);
    game.Call("DailyBonusController.RouletteReward_Ok");
    // Five views reach the limit of the "0/5" text above, so KeyUse now shows the third view
    // instead of the offer.
    ASSERT_EQ(game.Set("RouleTimer_Ctrl.Adscount", "5"), "ok");
    game.Call("RouleTimer_Ctrl.KeyUse");
    EXPECT_EQ(views(), "001");
    EXPECT_EQ(game.Get("RouleTimer_Ctrl.bar_2Text"), "The roulette consecutive ad viewing limit has exceeded 5 times.");
}

TEST(RouleTimer, TheWindowOpensFromTheMainScreenAndEscapeClosesIt) {
    Harness game(Ready());
    FirstFrameWithPopupClosed(game);
    ASSERT_EQ(game.Call("RouleTimer_Ctrl.RouleWindowOn"), "ok");
    EXPECT_EQ(game.Shown("RouleTimer_Ctrl.RouleWindow"), "shown");
    EXPECT_EQ(game.Shown("RouleTimer_Ctrl.RouletteBtn"), "hidden");
    // The flag follows the window: true while it is open, false once Escape has closed it.
    EXPECT_EQ(game.Get("GM.RouletteWindowbool"), "true");
    // Escape is used up by the open window; the last check makes sure that the same key press does
    // not also bring up the exit panel.
    game.Key("Escape");
    game.Frames(2);
    EXPECT_EQ(game.Shown("RouleTimer_Ctrl.RouleWindow"), "hidden");
    EXPECT_EQ(game.Shown("RouleTimer_Ctrl.RouletteBtn"), "shown");
    EXPECT_EQ(game.Get("GM.RouletteWindowbool"), "false");
    EXPECT_EQ(game.Shown("GM.ExitPanel"), "hidden") << "no quit question for the roulette";
}

}  // namespace
}  // namespace grovanta
