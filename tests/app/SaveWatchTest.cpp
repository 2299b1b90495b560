#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/SaveWatch.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using platform::MemoryPreferenceStore;

// An int in a table of stored values; nothing when it is not there.
std::optional<int32_t> IntIn(const platform::PreferenceCache& values, const std::string& key) {
    const int32_t* value = values.Find<int32_t>(key);
    return value ? std::optional<int32_t>(*value) : std::nullopt;
}

// Nothing in this engine writes by itself: a refused write can only reach
// the store by the watch's own retries.
TEST(SaveWatch, ARefusedWriteIsTriedAgainOnItsTimerWithNoOtherWrite) {
    MemoryPreferenceStore prefs;
    platform::VirtualDeviceClock clock{platform::DateTime{2026, 1, 1, 0, 0, 0}};
    platform::Engine engine{platform::EngineServices{&prefs, &clock, 7}};
    SaveWatch watch(SaveWatch::Tuning{5, 6});
    platform::ScopedLogCapture log;
    auto frame = [&](double dt) {
        engine.Step(dt);
        watch.AfterFrame(engine, prefs, dt);
    };

    prefs.RefuseCommits(true);
    prefs.SetInt("Dia", 9);
    EXPECT_TRUE(prefs.WritesRefused());
    frame(1);
    prefs.RefuseCommits(false);  // room again, and nobody writes
    for (int i = 0; i < 3; ++i) frame(1);
    EXPECT_FALSE(prefs.Committed().Has("Dia")) << "not before the retry is due";
    frame(1);
    EXPECT_EQ(IntIn(prefs.Committed(), "Dia"), 9) << "at the fifth second";
    EXPECT_EQ(IntIn(prefs.Durable(), "Dia"), 9);
    EXPECT_FALSE(prefs.WritesRefused());
    // The scene has no notice: the watch asks for none until one can be seen.
    EXPECT_EQ(log.CountContaining("no notice"), 0);
}

TEST(SaveWatch, ReadsItsTimesFromTheSceneData) {
    const SaveWatch::Tuning tuning = SaveWatch::LoadTuning();
    EXPECT_EQ(tuning.retrySeconds, 5);
    EXPECT_EQ(tuning.noticeSeconds, 6);
}

// The player is told once an episode of refused saves, however long it
// lasts and however many writes it refuses, and told again when it ends.
TEST(SaveWatch, ThePlayerIsToldOnceAnEpisodeAndWhenSavingWorksAgain) {
    Harness game;
    game.Frames(2);
    ASSERT_EQ(game.Shown("Notice.gameObject"), "hidden");
    for (int episode = 0; episode < 2; ++episode) {
        SCOPED_TRACE(episode);
        game.Prefs().RefuseCommits(true);
        game.Set("DataController.Dia", std::to_string(50 + episode));
        game.Frames(1);
        EXPECT_EQ(game.Shown("Notice.gameObject"), "shown");
        EXPECT_EQ(game.Get("Notice.text"), "Progress cannot be saved until there is room on the disk");
        game.Wait(6.1);
        EXPECT_EQ(game.Shown("Notice.gameObject"), "hidden");
        // Every second's income is refused too, and a press, but no second message.
        game.Set("DataController.gold", "777");
        game.Wait(20);
        EXPECT_EQ(game.Shown("Notice.gameObject"), "hidden");
        EXPECT_NE(IntIn(game.Prefs().Committed(), "DiaCount_"), 50 + episode);

        game.Prefs().RefuseCommits(false);
        game.Wait(1.1);
        EXPECT_EQ(game.Get("Notice.text"), "Progress is saved again");
        EXPECT_EQ(game.Shown("Notice.gameObject"), "shown");
        EXPECT_EQ(IntIn(game.Prefs().Committed(), "DiaCount_"), 50 + episode);
        EXPECT_EQ(IntIn(game.Prefs().Durable(), "DiaCount_"), 50 + episode);
        game.Wait(6.1);
        EXPECT_EQ(game.Shown("Notice.gameObject"), "hidden");
    }
}

// A trouble that ends before it is seen is not news: a save the disk
// refused and the next one took, within one frame, says nothing.
TEST(SaveWatch, ARefusalThatEndsWithinItsFrameSaysNothing) {
    Harness game;
    game.Frames(2);
    game.Prefs().RefuseCommits(true);
    game.Prefs().SetInt("Seen", 1);
    game.Prefs().RefuseCommits(false);
    game.Prefs().SetInt("Seen", 2);
    game.Frames(2);
    EXPECT_EQ(game.Shown("Notice.gameObject"), "hidden");
    EXPECT_EQ(IntIn(game.Prefs().Committed(), "Seen"), 2);
}

}  // namespace
}  // namespace grovanta
