/*
 * Raises the alpha of the object's picture by frame time until it is opaque, then plays the
 * object's AudioSource once and loads the countdown. The scale punch begun in Start runs as its
 * own tween, and the fade does not wait for it. The finished flag ends the fading part of Update,
 * while the timer runs in both phases.
 */
#include "ui/LogoAppears.h"

#include <algorithm>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"

namespace grovanta {

using namespace platform;

namespace {
// Frame times summed in floats fall a hair short of the exact total; a logo
// that faded for its two seconds counts as fully shown.
constexpr float kAlmostOpaque = 1 - 1e-5f;
}  // namespace

Color LogoAppears::SpriteColor() const {
    if (auto* s = Object().GetComponent<SpriteRenderer>()) return s->color;
    if (auto* i = Object().GetComponent<Image>()) return i->color;
    // With neither component the fade continues in the color field itself, so it still reaches its
    // end.
    return color;
}

void LogoAppears::SetSpriteColor(Color c) {
    if (auto* s = Object().GetComponent<SpriteRenderer>()) s->color = c;
    if (auto* i = Object().GetComponent<Image>()) i->color = c;
}

std::vector<float> LogoAppears::ColorValues() const { return {color.r, color.g, color.b, color.a}; }

void LogoAppears::Start() {
    TweenOptions options;
    options.time = 1;
    options.delay = 1;
    options.onComplete = [this] { PlaySound(); };
    Tween::PunchScale(*this, Object(), {0.4f, 0.1f}, options);
}

void LogoAppears::Update() {
    float dt = static_cast<float>(GetEngine().DeltaTime());
    if (!finished) {
        color = SpriteColor();
        // At 0.5 per second a picture starting at alpha 0 takes two seconds, one starting at 0.5
        // takes one.
        color.a = std::min(1.f, color.a + dt * kFadePerSecond);
        if (color.a >= kAlmostOpaque) color.a = 1;
        SetSpriteColor(color);
        if (color.a >= 1) {
            if (auto* sound = Object().GetComponent<AudioSource>()) sound->Play();
            finished = true;
            timer = timeToLoad;
        }
    }
    // Before the fade ends this leaves kNever practically unchanged, as a frame's time is lost in
    // so large a float. The frame that loads timeToLoad already counts: 3 with a frame of 0.02
    // leaves 2.98.
    timer -= dt;
}

GROVANTA_REGISTER(LogoAppears) {
    r.Op("PlaySound", &LogoAppears::PlaySound);
    r.ReadOnly("color", &LogoAppears::ColorValues);
    r.Field("finished", &LogoAppears::finished);
    r.Field("loadScene", &LogoAppears::loadScene);
    r.Field("timeToLoad", &LogoAppears::timeToLoad);
    r.Field("timer", &LogoAppears::timer);
}

}  // namespace grovanta
