#pragma once

// What the renderer's source files share: the look's constants and small rect helpers.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/Geometry.h"
#include "platform/sdl/ArtBook.h"
#include "platform/sdl/TextRenderer.h"

namespace grovanta::platform::sdl::render {

// A held button darkens by this much, and sinks by kSinkPixels.
constexpr float kPressedShade = 0.82f;
// A button that is not usable: its face at this shade and opacity.
constexpr float kDisabledShade = 0.78f;
constexpr float kDisabledAlpha = 0.5f;
constexpr float kSinkPixels = 2;
// Labels lighter than this get a drop shadow of this strength.
constexpr float kShadowFromLuminance = 0.75f;
constexpr float kShadowAlpha = 0.45f;
// Tinted copies are made only of pictures up to this size, and only this many at once.
constexpr long kMaxTintedPixels = 320 * 320;
constexpr size_t kMaxTintedCopies = 160;
constexpr size_t kMaxVeils = 6;
// Text textures not drawn for this many frames are let go.
constexpr uint64_t kTextIdleFrames = 180;

inline uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

inline SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) out = {a.x, a.y, 0, 0};
    return out;
}

inline SDL_Rect Outer(const Rect& r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

// The point where a ray from the centre at `angle` (radians, 0 = up, clockwise) leaves the rect.
inline SDL_FPoint RayToEdge(const SDL_FRect& r, double angle) {
    double dx = std::sin(angle), dy = -std::cos(angle);
    double hw = r.w / 2, hh = r.h / 2;
    double t = std::min(std::fabs(dx) > 1e-9 ? hw / std::fabs(dx) : 1e30,
                        std::fabs(dy) > 1e-9 ? hh / std::fabs(dy) : 1e30);
    return {static_cast<float>(r.x + hw + dx * t), static_cast<float>(r.y + hh + dy * t)};
}

// The opaque middle of a picture: grown out from the centre along its middle row and
// column, then shrunk until every pixel inside is fully opaque. Empty if the centre is not.
inline SDL_Rect OpaqueInside(const Picture& p) {
    auto alpha = [&](int x, int y) {
        return p.argbPremultiplied[static_cast<size_t>(y) * p.width + x] >> 24;
    };
    int cx = p.width / 2, cy = p.height / 2;
    if (p.width < 4 || p.height < 4 || alpha(cx, cy) != 255) return {};
    int x0 = cx, x1 = cx, y0 = cy, y1 = cy;
    while (x0 > 0 && alpha(x0 - 1, cy) == 255) --x0;
    while (x1 + 1 < p.width && alpha(x1 + 1, cy) == 255) ++x1;
    while (y0 > 0 && alpha(cx, y0 - 1) == 255) --y0;
    while (y1 + 1 < p.height && alpha(cx, y1 + 1) == 255) ++y1;
    auto solid = [&] {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (alpha(x, y) != 255) return false;
        return true;
    };
    // Rounded corners: step in from every side until the rect holds no soft pixel.
    for (int tries = 0; tries < 64 && x0 < x1 && y0 < y1; ++tries) {
        if (solid()) return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        x0 += 2, x1 -= 2, y0 += 2, y1 -= 2;
    }
    return {};
}

inline bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace grovanta::platform::sdl::render
