/*
 * Checks how a logo fades in, plays its sound, counts down and punches its size. AddLogo builds
 * the object on a running game, and each test then steps the clock with Frames and Wait and reads
 * the image's alpha, the object's scale or the component's own fields. The starting alpha decides
 * how long the fade lasts.
 */
#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/Widgets.h"
#include "ui/EffectsTestSupport.h"
#include "ui/LogoAppears.h"
#include "ui/SoundTestSupport.h"

namespace grovanta {
namespace {

using platform::SceneObject;

struct Logo {
    SceneObject* object;
    platform::Image* image;
    LogoAppears* logo;
};

Logo AddLogo(Harness& game, float startAlpha) {
    SceneObject* o = AddPanel(game, "kr_Logo", {160, 300, 400, 200});
    auto* image = o->AddComponent<platform::Image>();
    image->color = {1, 1, 1, startAlpha};
    auto* sound = o->AddComponent<platform::AudioSource>();
    sound->clip = "Chime";
    sound->loop = false;
    auto* logo = o->AddComponent<LogoAppears>();
    logo->timeToLoad = 3;
    return {o, image, logo};
}

TEST(LogoAppears, FadesInOverTwoSecondsThenPlaysItsSoundOnce) {
    Harness game;
    game.Frames(1);
    Logo l = AddLogo(game, 0);
    game.Frames(1);
    game.Wait(1);
    EXPECT_NEAR(l.image->color.a, 0.5f, 0.01f);
    EXPECT_FALSE(l.logo->finished);
    EXPECT_EQ(Sound(game).StartCount("Chime"), 0);
    game.Wait(1);
    EXPECT_EQ(l.image->color.a, 1.f);
    EXPECT_TRUE(l.logo->finished);
    EXPECT_EQ(Sound(game).StartCount("Chime"), 1);
    game.Wait(2);
    EXPECT_EQ(l.image->color.a, 1.f);
    EXPECT_EQ(Sound(game).StartCount("Chime"), 1);
}

// The fade has a fixed rate, not a fixed length: at half a unit of alpha per second, going from
// 0.5 to 1 takes one second, so at 0.95 s it is still just short.
TEST(LogoAppears, ALogoAlreadyHalfVisibleTakesOneSecond) {
    Harness game;
    Logo l = AddLogo(game, 0.5f);
    game.Frames(1);
    game.Wait(0.95);
    EXPECT_FALSE(l.logo->finished);
    game.Wait(0.05);
    EXPECT_TRUE(l.logo->finished);
}

TEST(LogoAppears, TimerCountsDownFromTheLoadTimeOnceShownAndLoadsNothing) {
    Harness game;
    Logo l = AddLogo(game, 0.9f);
    EXPECT_EQ(l.logo->timer, LogoAppears::kNever);
    game.Frames(1);
    game.Wait(0.3);
    ASSERT_TRUE(l.logo->finished);
    game.Wait(1);
    // From 0.9 the fade needs 0.2 s, so the 0.3 s wait has already used about 0.1 s of the
    // countdown; one more second takes 1.1 off the 3.
    EXPECT_NEAR(l.logo->timer, 3 - 1.1f, 0.05f);
    game.Wait(5);
    EXPECT_LT(l.logo->timer, 0);
    EXPECT_EQ(game.Command("scene"), "Play_01");
}

TEST(LogoAppears, PunchesOnceAfterASecondAndComesBackToItsSize) {
    Harness game;
    Logo l = AddLogo(game, 0);
    game.Frames(1);
    game.Wait(0.95);
    EXPECT_EQ(l.object->scale, platform::Vec2(1, 1)) << "still waiting for the punch";
    float widest = 1;
    // Sampled every frame because the scale returns to 1, and a single look afterwards would miss
    // the peak.
    for (int i = 0; i < 60; ++i) {
        game.Frames(1);
        widest = std::max(widest, l.object->scale.x);
    }
    EXPECT_GT(widest, 1.2f);
    EXPECT_LE(widest, 1.4f + 1e-4f);
    game.Wait(0.2);
    EXPECT_EQ(l.object->scale, platform::Vec2(1, 1));
}

}  // namespace
}  // namespace grovanta
