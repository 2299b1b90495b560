// The rewarded video on screen: a short clip the game draws itself over
// everything, a sponsor's card, a progress bar with the seconds left, and a
// close button once it has played.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/AdNetworks.h"
#include "platform/sdl/SceneRenderer.h"

namespace grovanta::platform::sdl {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Mixes each channel towards white by `light`, which runs from 0 (the colour as given) to 1
// (white). A channel of 100 at 0.5 gives 100 + 155 * 0.5 = 177.5, cut to 177.
SDL_Color Rgb(uint32_t rgb, float light = 0) {
    auto channel = [&](int shift) {
        const float c = static_cast<float>((rgb >> shift) & 0xFF);
        return static_cast<Uint8>(std::clamp(c + (255 - c) * light, 0.f, 255.f));
    };
    return {channel(16), channel(8), channel(0), 255};
}

}  // namespace

void SceneRenderer::DrawAdVideo(const AdNetworks::Playing& video) {
    // Back to the full frame, so a clip set for an earlier object can't cut into the video.
    SetClip({0, 0, kWidth, kHeight});
    const float t = static_cast<float>(video.elapsed);
    // The sky of the clip: the sponsor's colour, lighter towards the top.
    constexpr int kBands = 16;
    // Bands are 80 px high and one pixel taller when filled, so neighbours overlap and leave no
    // seam. Band 0 is lightened by 0.55, band 8 (y = 640) by 0.275.
    for (int i = 0; i < kBands; ++i) {
        const float y = static_cast<float>(kHeight) * i / kBands;
        Fill({0, y, static_cast<float>(kWidth), static_cast<float>(kHeight) / kBands + 1},
             Rgb(video.colour, 0.55f * (1 - static_cast<float>(i) / kBands)));
    }
    // A sun that breathes, and leaves that drift up past it.
    const PictureTexture& sun = PictureFor("UI/Circle");
    // One beat per second of play: the size swings between 282 and 318 px around a fixed centre at
    // (360, 300).
    const float pulse = 1 + 0.06f * static_cast<float>(std::sin(2 * kPi * t));
    const float size = 300 * pulse;
    if (sun.texture)
        Copy(sun.texture, nullptr, {(kWidth - size) / 2, 300 - size / 2, size, size}, {255, 236, 150, 255});
    const PictureTexture& leaf = PictureFor("Icon/Leaf");
    for (int i = 0; leaf.texture && i < 5; ++i) {
        // Each leaf runs a fifth of a cycle ahead of the one before. Phase 0 to 1 lifts it from y
        // = 620 to 60 and turns it once; at 0.5 it is at y = 340, turned 180 degrees.
        const float phase = std::fmod(t * 0.35f + i * 0.2f, 1.f);
        const float x = 80 + i * 130 + 30 * static_cast<float>(std::sin(2 * kPi * (phase + i * 0.3)));
        const float y = 620 - phase * 560;
        Copy(leaf.texture, nullptr, {x, y, 72, 72}, {255, 255, 255, 255}, nullptr, phase * 360);
    }

    // The sponsor's card.
    const PictureTexture& panel = PictureFor("UI/Panel");
    const SDL_FRect card{60, 700, 600, 280};
    if (panel.texture) DrawNineSlice(panel, card, 1, {255, 255, 255, 255});
    TextStyle name;
    name.pixelSize = 58;
    name.bold = true;
    const SDL_Color ink = Rgb(video.colour);
    name.r = ink.r, name.g = ink.g, name.b = ink.b;
    name.language = "en";
    // Centres by the texture's own width, with `y` as the top edge: a 200 px text starts at x =
    // 260. The style already holds the colour, so it is copied with plain white.
    auto centred = [&](const std::string& text, const TextStyle& style, float y) {
        if (const TextTexture* tex = TextFor(text, style))
            Copy(tex->texture, nullptr,
                 {(kWidth - tex->w) / 2.f, y, static_cast<float>(tex->w), static_cast<float>(tex->h)},
                 {255, 255, 255, 255});
    };
    centred(video.sponsor, name, card.y + 60);
    TextStyle line = name;
    line.pixelSize = 30;
    line.bold = false;
    line.r = 0x5A, line.g = 0x3A, line.b = 0x1E;
    centred(video.tagline, line, card.y + 150);

    TextStyle small;
    small.pixelSize = 24;
    small.bold = true;
    small.r = small.g = small.b = 255;
    small.language = "en";
    if (const TextTexture* tex = TextFor("Sponsored", small))
        Copy(tex->texture, nullptr, {28, 52, static_cast<float>(tex->w), static_cast<float>(tex->h)},
             {255, 255, 255, 255});

    // How far it has played, and what is left.
    const float progress = video.duration > 0 ? static_cast<float>(video.elapsed / video.duration) : 1.f;
    const SDL_FRect track{60, 1170, 600, 18};
    Fill(track, {0, 0, 0, 90});
    // Clamped because play time may pass the duration; a duration of zero counts as fully played.
    // 7.5 of 30 seconds fills 150 of the 600 px.
    Fill({track.x, track.y, track.w * std::clamp(progress, 0.f, 1.f), track.h}, {255, 255, 255, 255});
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time is up.
    const int left = static_cast<int>(std::ceil(std::max(0.0, video.duration - video.elapsed)));
    TextStyle status = small;
    status.pixelSize = 28;
    const std::string seconds = std::to_string(left) + " s";
    if (video.pays)
        centred(video.finished ? "Reward earned!" : "Reward in " + seconds, status, 1110);
    else
        centred(video.finished ? "No reward for this video" : "Ends in " + seconds, status, 1110);

    if (video.finished) {
        const Rect& r = AdNetworks::kCloseButton;
        const PictureTexture& close = PictureFor("Icon/Close");
        if (close.texture) Copy(close.texture, nullptr, {r.x, r.y, r.w, r.h}, {255, 255, 255, 255});
    }
}

}  // namespace grovanta::platform::sdl
