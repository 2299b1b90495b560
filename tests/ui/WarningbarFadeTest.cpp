/*
 * Checks the bar of short warnings: which one shows, in which language, with which marker, and for
 * how long. ShowWarning takes effect at once, so the tests read the result without running a
 * frame; only fading needs time to pass. Where nothing is shown, the warning and the marker both
 * read as -1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forest/WarningbarShown.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "support/Harness.h"
#include "ui/Warnings.h"

namespace grovanta {
namespace {

float Alpha(Harness& game) { return std::stof(game.Get("WarningbarFade.alpha")); }

TEST(Warningbar, StartsHidden) {
    Harness game;
    game.Frames(1);
    EXPECT_EQ(ShownWarning(game), -1);
    EXPECT_EQ(ShownMarker(game), -1);
}

TEST(Warningbar, ShowsExactlyTheWarningAskedForInEnglish) {
    // The order matters: a warning's number is its index here and also the name of its child under
    // Warningbar.
    const char* texts[] = {
        "not enough trees created.", "The holding tree is max.", "button generation tree is max",
        "No blue potion items.",     "No Auto potion items.",    "No Red potion items.",
        "non-deployable location.",  "Auto item is in use.",     "Max Tree Level"};
    Harness game;
    game.Frames(1);
    for (int n = 0; n < 9; ++n) {
        // Each call follows the last with no wait, so a new warning has to replace the one still
        // on show.
        ShowWarning(n);
        EXPECT_EQ(ShownWarning(game), n);
        EXPECT_EQ(game.Get("WarningbarFade.Warningbar/" + std::to_string(n)), texts[n]);
    }
}

TEST(Warningbar, KoreanPlayersReadKoreanWarnings) {
    Harness::Options o;
    // Stored before the game starts, so the language is already chosen when the warning is asked
    // for.
    o.prefill = [](platform::PreferenceStore& p) { p.SetInt("LanguageCode_SAVE", 23); };
    Harness game(o);
    game.Frames(1);
    ShowWarning(6);
    EXPECT_EQ(game.Get("WarningbarFade.Warningbar/6"), "배치가 불가능한 위치 입니다.");
}

TEST(Warningbar, FadesOutByItselfAfterAboutTwoSeconds) {
    Harness game;
    game.Frames(1);
    ShowWarning(0, 0);
    // The checks fall at 1.0 s (fully opaque), 1.8 s (fading but still shown) and 2.1 s (gone,
    // marker included).
    game.Wait(1.0);
    EXPECT_EQ(ShownWarning(game), 0);
    EXPECT_FLOAT_EQ(Alpha(game), 1);
    game.Wait(0.8);
    EXPECT_EQ(ShownWarning(game), 0);
    EXPECT_LT(Alpha(game), 1);
    game.Wait(0.3);
    EXPECT_EQ(ShownWarning(game), -1);
    EXPECT_EQ(ShownMarker(game), -1);
}

TEST(Warningbar, ANewWarningGetsItsFullTime) {
    Harness game;
    game.Frames(1);
    ShowWarning(0);
    game.Wait(1.5);
    ShowWarning(3, 2);
    EXPECT_FLOAT_EQ(Alpha(game), 1);
    // Now 3.0 s after the first warning but only 1.5 s after the second. Had the first one's timer
    // gone on, the bar would be hidden by now; the second goes at 2.1 s of its own.
    game.Wait(1.5);
    EXPECT_EQ(ShownWarning(game), 3);
    EXPECT_EQ(ShownMarker(game), 2);
    game.Wait(0.6);
    EXPECT_EQ(ShownWarning(game), -1);
}

TEST(Warningbar, AWarningWithoutMarkerHidesTheMarkerOfTheOneBefore) {
    Harness game;
    game.Frames(1);
    ShowWarning(1, 1);
    EXPECT_EQ(ShownMarker(game), 1);
    ShowWarning(6);
    EXPECT_EQ(ShownMarker(game), -1);
}

TEST(Warningbar, AnUnknownWarningIsLoggedAndChangesNothing) {
    Harness game;
    game.Frames(1);
    ShowWarning(2);
    // Has to exist before the two bad calls, as it counts what is logged from here on.
    platform::ScopedLogCapture capture;
    ShowWarning(9);
    // The marker asked for here is valid, yet it must not appear: a bad number drops the whole
    // request. The 9 above is one past the last warning, 8.
    ShowWarning(-1, 0);
    EXPECT_EQ(ShownWarning(game), 2);
    EXPECT_EQ(ShownMarker(game), -1);
    EXPECT_EQ(capture.CountContaining("there is no warning"), 2);
}

TEST(Warningbar, ResetHidesEveryWarning) {
    Harness game;
    game.Frames(1);
    ShowWarning(4);
    WarningbarReset();
    // Read without a frame in between, so the reset has to hide the warning at once and not fade
    // it.
    EXPECT_EQ(ShownWarning(game), -1);
}

}  // namespace
}  // namespace grovanta
