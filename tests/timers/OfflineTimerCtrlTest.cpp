/*
 * Runs a whole game under a Harness with a chosen clock and prefilled preferences, then reads
 * panels, fields, stored keys and log lines to pin down the offer made for time spent away. The
 * first frame settles whether there is an offer, from the age of OfflineTimerStr or from an amount
 * kept in OfflineRewardPending. The amounts follow about a second later and are stored, so an open
 * offer outlives a restart. Closing a panel pays, and the tests measure that as a difference in
 * gold.
 */
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "platform/Log.h"
#include "support/CaseName.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using platform::DateTime;

const DateTime kNow{2024, 3, 1, 12, 0, 0};

// A returning player whose last offline period began `away` seconds ago,
// with one level-1 tree standing, whose row pays 10 leaves a second.
Harness::Options Away(int64_t away, std::function<void(platform::PreferenceStore&)> more = {}) {
    Harness::Options o;
    o.now = kNow;
    // Captures by copy, because Away has returned and its parameters are gone by the time a
    // Harness can run this.
    o.prefill = [=](platform::PreferenceStore& p) {
        p.SetInt("ReviewYesCheck", 1);
        p.SetInt("Seedling_isPurchased", 1);
        // The start is counted back from kNow: 14400 gives 08:00 on the same day, while -3600
        // gives 13:00, an hour ahead of the clock.
        p.SetString("OfflineTimerStr", kNow.AddSeconds(-away).ToText());
        // Runs last so that a test can overwrite the keys set above, as the one with an unparsable
        // start does. The check matters because calling an empty std::function throws.
        if (more) more(p);
    };
    return o;
}

std::string Gold(Harness& game) { return game.Get("DataController.gold"); }

TEST(OfflineTimerCtrl, AFirstRunStartsThePeriodAndOffersNothing) {
    Harness::Options o;
    o.now = kNow;
    Harness game(o);
    game.Wait(2);
    EXPECT_EQ(game.Command("pref get OfflineTimerStr"), kNow.ToText());
    EXPECT_EQ(game.Shown("OfflineTimerCtrl.gameObject/0"), "hidden");
    EXPECT_EQ(game.Get("OfflineTimerCtrl.Fullbool"), "false");
}

// The time away at a start -> whether the offer comes.
struct AwayCase {
    const char* name;
    int64_t away;
    bool offered;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of AwayCase;
// without it a failure prints the struct's raw bytes.
void PrintTo(const AwayCase& c, std::ostream* out) { *out << c.name; }

class OfflineOffer : public ::testing::TestWithParam<AwayCase> {};

TEST_P(OfflineOffer, ComesAfterAWholePeriodOnly) {
    const AwayCase& c = GetParam();
    // Declared before the game so that lines logged while it starts are captured too.
    platform::ScopedLogCapture log;
    Harness game(Away(c.away));
    game.Frames(1);
    EXPECT_EQ(game.Get("OfflineTimerCtrl.Fullbool"), c.offered ? "true" : "false");
    EXPECT_EQ(game.Shown("OfflineTimerCtrl.gameObject/0"), c.offered ? "shown" : "hidden");
    // The time away is logged with its sign and not clamped to zero: a start at 13:00 against a
    // clock at 12:00 gives -3600.
    EXPECT_EQ(log.CountContaining("OfflineTimer + " + std::to_string(c.away)), 1);
    // An offer restarts the period at once; no offer leaves it as it was.
    EXPECT_EQ(game.Command("pref get OfflineTimerStr"),
              (c.offered ? kNow : kNow.AddSeconds(-c.away)).ToText());
}

// 14399 and 14400 sit on either side of the limit (4 x 3600), so an offer needs at least that many
// seconds, not more than that. The names contain spaces, which gtest does not accept in a
// parameter name, hence CaseName.
INSTANTIATE_TEST_SUITE_P(Times, OfflineOffer,
                         ::testing::Values(AwayCase{"one second short of four hours", 14399, false},
                                           AwayCase{"four hours", 14400, true},
                                           AwayCase{"three days", 259200, true},
                                           AwayCase{"a device clock set back an hour", -3600, false}),
                         [](const auto& info) { return CaseName(info.param.name); });

// The time away counts the part of a second the device clock has past the
// stored start's whole second.
TEST(OfflineTimerCtrl, TheTimeAwayCountsThePartOfASecond) {
    // A second has 10,000,000 ticks, so 9,000,000 adds 0.9. 14399.9 must still be refused:
    // rounding it to 14400 before the comparison would make the offer too early.
    const struct {
        int64_t away;
        int32_t ticks;
        const char* logged;
        bool offered;
    } cases[] = {{14399, 9'000'000, "OfflineTimer + 14399.9", false},
                 {14400, 5'000'000, "OfflineTimer + 14400.5", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        platform::ScopedLogCapture log;
        Harness::Options o = Away(c.away);
        // Moves the clock alone. The prefill works from kNow, not from o.now, so the stored start
        // stays on its whole second.
        o.now.tick = c.ticks;
        Harness game(o);
        game.Frames(1);
        EXPECT_EQ(log.CountContaining(c.logged), 1);
        EXPECT_EQ(game.Get("OfflineTimerCtrl.Fullbool"), c.offered ? "true" : "false");
    }
}

// Income of 1,500 leaves a second: 1,800,000 for the offer, 5,400,000 with the video.
Harness::Options AwayWithIncome() {
    // 20000 seconds is past the 14400 needed. The payout does not grow with it: the offer is a
    // fixed 1,200 seconds of income.
    return Away(20000, [](platform::PreferenceStore& p) {
        p.SetString("Gold", "0");
        p.SetString("TileList", "1.1.1");
        p.SetInt("ObjChildCount", 1);
    });
}

TEST(OfflineTimerCtrl, TheOfferPaysTwentyMinutesOfIncomeOnceTheAmountsAreSet) {
    Harness game(AwayWithIncome());
    game.Frames(1);
    const std::string perSec = game.Call("DataController.GetGoldPerSec");
    // The amounts come a second after the panel: the take button waits.
    game.Call("OfflineTimerCtrl.OffPanel_Off");
    EXPECT_EQ(game.Shown("OfflineTimerCtrl.gameObject/0"), "shown");
    game.Wait(1.1);
    const std::string bigB = game.Get("OfflineTimerCtrl.BigB");
    EXPECT_EQ(game.Get("OfflineTimerCtrl.BigA"), perSec);
    EXPECT_EQ(bigB, std::to_string(std::stoll(perSec) * 1200));
    EXPECT_EQ(game.Get("OfflineTimerCtrl.offText_0"),
              "Total: " + game.Call("BigIntegerCtrl_global.ChangeMoney", perSec) + " x 1,200");
    EXPECT_EQ(game.Get("OfflineTimerCtrl.offText_1"), game.Call("BigIntegerCtrl_global.ChangeMoney", bigB));
    // Read after the waits, so that whatever the gold gained during them stays out of the
    // difference.
    const long long before = std::stoll(Gold(game));
    game.Call("OfflineTimerCtrl.OffPanel_Off");
    EXPECT_EQ(std::stoll(Gold(game)) - before, std::stoll(bigB));
    EXPECT_EQ(game.Shown("OfflineTimerCtrl.gameObject/0"), "hidden");
    EXPECT_EQ(game.Command("pref get OfflineRewardPending"), "<none>");
}

TEST(OfflineTimerCtrl, TheVideoTriplesTheOffer) {
    Harness game(AwayWithIncome());
    game.Frames(1);
    game.Wait(1.1);
    const long long bigB = std::stoll(game.Get("OfflineTimerCtrl.BigB"));
    game.Call("OfflineTimerCtrl.OffAdsBtn");
    game.Wait(3.5);
    EXPECT_EQ(game.Shown("OfflineTimerCtrl.gameObject/1"), "shown");
    EXPECT_EQ(game.Get("OfflineTimerCtrl.offText_2"),
              game.Call("BigIntegerCtrl_global.ChangeMoney", std::to_string(3 * bigB)));
    // The reward panel is already showing here, yet the full triple amount is still expected from
    // closing it: 3 x 1,800,000 = 5,400,000. Showing the panel must not pay.
    const long long before = std::stoll(Gold(game));
    game.Call("OfflineTimerCtrl.AdsRewardPanel_Off");
    EXPECT_EQ(std::stoll(Gold(game)) - before, 3 * bigB);
    EXPECT_EQ(game.Shown("OfflineTimerCtrl.gameObject/0"), "hidden");
    EXPECT_EQ(game.Shown("OfflineTimerCtrl.gameObject/1"), "hidden");
}

TEST(OfflineTimerCtrl, AnOfferLeftOpenIsKeptAcrossARestartUntilTaken) {
    Harness game(AwayWithIncome());
    game.Frames(1);
    game.Wait(1.1);
    const std::string bigB = game.Get("OfflineTimerCtrl.BigB");
    EXPECT_EQ(game.Command("pref get OfflineRewardPending"), bigB);
    const std::string periodStart = game.Command("pref get OfflineTimerStr");
    // One minute is far too short for a new offer, so a panel after the restart can come only from
    // the kept one. It also makes the present time differ from periodStart, which would expose a
    // period wrongly started again.
    game.Clock().Advance(60);
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Get("OfflineTimerCtrl.Fullbool"), "true");
    EXPECT_EQ(game.Shown("OfflineTimerCtrl.gameObject/0"), "shown");
    // Checked after a single frame, without the one-second wait: the kept amount is read back, not
    // worked out anew.
    EXPECT_EQ(game.Get("OfflineTimerCtrl.BigB"), bigB);
    EXPECT_EQ(game.Command("pref get OfflineTimerStr"), periodStart);
    // Taken with the video: three times the kept amount.
    game.Call("OfflineTimerCtrl.AdsRewardPanel_On");
    const long long before = std::stoll(Gold(game));
    game.Call("OfflineTimerCtrl.AdsRewardPanel_Off");
    EXPECT_EQ(std::stoll(Gold(game)) - before, 3 * std::stoll(bigB));
    // A second start shows that taking the offer also cleared it; otherwise the same amount could
    // be taken again.
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Shown("OfflineTimerCtrl.gameObject/0"), "hidden");
}

TEST(OfflineTimerCtrl, AGameEndedBeforeTheAmountWasSetOffersItAgain) {
    Harness game(AwayWithIncome());
    game.Frames(1);
    const std::string periodStart = game.Command("pref get OfflineTimerStr");
    EXPECT_EQ(game.Command("pref get OfflineRewardPending"), "");
    // Restarts before the one-second wait, while no amount is set. The period began again at the
    // first offer, so the time away is now close to zero and cannot be what brings the panel back.
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.Shown("OfflineTimerCtrl.gameObject/0"), "shown");
    game.Wait(1.1);
    // BigB reads 0 when there is no offer, so this shows that the amount was worked out after the
    // restart.
    EXPECT_NE(game.Get("OfflineTimerCtrl.BigB"), "0");
    EXPECT_EQ(game.Command("pref get OfflineRewardPending"), game.Get("OfflineTimerCtrl.BigB"));
    EXPECT_EQ(game.Command("pref get OfflineTimerStr"), periodStart);
}

TEST(OfflineTimerCtrl, AStoredStartThatDoesNotParseStartsAPeriodWithoutAnOffer) {
    platform::ScopedLogCapture log;
    // The text replaces the valid start that Away stored just before, leaving the game nothing to
    // measure from.
    Harness game(Away(0, [](platform::PreferenceStore& p) { p.SetString("OfflineTimerStr", "last week"); }));
    game.Frames(1);
    EXPECT_EQ(game.Shown("OfflineTimerCtrl.gameObject/0"), "hidden");
    EXPECT_EQ(game.Command("pref get OfflineTimerStr"), kNow.ToText());
    EXPECT_EQ(log.CountContaining("\"last week\""), 1);
}

// A whole amount that is not negative is accepted as text, int or float. Anything else makes no
// offer, but its value is copied to OfflineRewardPending.unread, so it is not lost.
TEST(OfflineTimerCtrl, APendingAmountOfAnotherTypeIsReadOrKeptAside) {
    // How the amount is stored, whether the offer comes back, its amount, the copy kept.
    struct Case {
        const char* name;
        std::function<void(platform::PreferenceStore&)> store;
        bool offered;
        const char* amount;
        const char* copy;
    };
    const Case cases[] = {
        {"Digits", [](platform::PreferenceStore& p) { p.SetString("OfflineRewardPending", "700"); }, true,
         "700", "<none>"},
        {"AnInt", [](platform::PreferenceStore& p) { p.SetInt("OfflineRewardPending", 700); }, true, "700",
         "<none>"},
        {"AWholeFloat", [](platform::PreferenceStore& p) { p.SetFloat("OfflineRewardPending", 700.0f); },
         true, "700", "<none>"},
        {"AFraction", [](platform::PreferenceStore& p) { p.SetFloat("OfflineRewardPending", 0.5f); }, false,
         "0", "0.5"},
        {"ANegativeInt", [](platform::PreferenceStore& p) { p.SetInt("OfflineRewardPending", -4); }, false,
         "0", "-4"},
        {"Letters", [](platform::PreferenceStore& p) { p.SetString("OfflineRewardPending", "lots"); }, false,
         "0", "lots"},
    };
    for (const Case& c : cases) {
        // Made afresh for each case, so the count below covers that case alone.
        platform::ScopedLogCapture log;
        // A minute away: only a pending offer can show.
        Harness game(Away(60, c.store));
        game.Frames(1);
        EXPECT_EQ(game.Shown("OfflineTimerCtrl.gameObject/0"), c.offered ? "shown" : "hidden") << c.name;
        EXPECT_EQ(game.Get("OfflineTimerCtrl.BigB"), c.amount) << c.name;
        EXPECT_EQ(game.Command("pref get OfflineRewardPending.unread"), c.copy) << c.name;
        // Reading 700 from an int or a float is silent; a line is logged just for a value that
        // cannot be used.
        EXPECT_EQ(log.CountContaining("key \"OfflineRewardPending\" holds"), c.offered ? 0 : 1) << c.name;
    }
}

}  // namespace
}  // namespace grovanta
