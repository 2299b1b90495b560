#pragma once

// The keys of the renderer's texture caches. Every label and picture is looked
// up every frame, so a look-up takes a view of what it draws and builds no
// string; only a texture made anew keeps a key of its own.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/sdl/TextRenderer.h"

namespace grovanta::platform::sdl {

inline size_t MixHash(size_t seed, size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// A text as drawn: the text and every part of its style that changes its pixels.
struct TextKeyView {
    std::string_view text;
    const TextStyle& style;
};

struct TextKey {
    std::string text;
    TextStyle style;
    TextKeyView View() const { return {text, style}; }
};

struct TextKeyHash {
    using is_transparent = void;
    size_t operator()(const TextKeyView& k) const {
        const TextStyle& s = k.style;
        size_t h = std::hash<std::string_view>{}(k.text);
        h = MixHash(h, static_cast<size_t>(s.pixelSize));
        h = MixHash(h, static_cast<size_t>(s.r) << 16 | static_cast<size_t>(s.g) << 8 | s.b);
        h = MixHash(h, static_cast<size_t>(s.wrapWidth));
        h = MixHash(h, static_cast<size_t>(s.align) << 2 | (s.bold ? 1u : 0u) | (s.richText ? 2u : 0u));
        return MixHash(h, std::hash<std::string>{}(s.language));
    }
    size_t operator()(const TextKey& k) const { return (*this)(k.View()); }
};

struct TextKeyEqual {
    using is_transparent = void;
    static bool Same(const TextKeyView& a, const TextKeyView& b) {
        const TextStyle &x = a.style, &y = b.style;
        return a.text == b.text && x.pixelSize == y.pixelSize && x.bold == y.bold && x.r == y.r &&
               x.g == y.g && x.b == y.b && x.wrapWidth == y.wrapWidth && x.align == y.align &&
               x.richText == y.richText && x.language == y.language;
    }
    bool operator()(const TextKey& a, const TextKey& b) const { return Same(a.View(), b.View()); }
    bool operator()(const TextKeyView& a, const TextKey& b) const { return Same(a, b.View()); }
    bool operator()(const TextKey& a, const TextKeyView& b) const { return Same(a.View(), b); }
};

// A picture redrawn at one size: plain, tinted, swept to some degrees, or a
// veil of one colour (no picture). Tints are 0xRRGGBBAA; white is no tint.
struct SizedKeyView {
    std::string_view path;
    int w = 0, h = 0;
    uint32_t tint = 0xFFFFFFFFu;
    int sweepDegrees = 0;  // above 0: a radial fill
    bool veil = false;
    bool operator==(const SizedKeyView&) const = default;
};

struct SizedKey {
    std::string path;
    int w = 0, h = 0;
    uint32_t tint = 0xFFFFFFFFu;
    int sweepDegrees = 0;
    bool veil = false;
    explicit SizedKey(const SizedKeyView& v)
        : path(v.path), w(v.w), h(v.h), tint(v.tint), sweepDegrees(v.sweepDegrees), veil(v.veil) {}
    SizedKeyView View() const { return {path, w, h, tint, sweepDegrees, veil}; }
};

struct SizedKeyHash {
    using is_transparent = void;
    size_t operator()(const SizedKeyView& k) const {
        size_t h = std::hash<std::string_view>{}(k.path);
        h = MixHash(h, static_cast<size_t>(k.w) << 32 | static_cast<uint32_t>(k.h));
        h = MixHash(h, k.tint);
        return MixHash(h, static_cast<size_t>(k.sweepDegrees) << 1 | (k.veil ? 1u : 0u));
    }
    size_t operator()(const SizedKey& k) const { return (*this)(k.View()); }
};

struct SizedKeyEqual {
    using is_transparent = void;
    bool operator()(const SizedKey& a, const SizedKey& b) const { return a.View() == b.View(); }
    bool operator()(const SizedKeyView& a, const SizedKey& b) const { return a == b.View(); }
    bool operator()(const SizedKey& a, const SizedKeyView& b) const { return a.View() == b; }
};

// 0xRRGGBBAA of an SDL colour.
inline uint32_t TintOf(SDL_Color c) {
    return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 |
           static_cast<uint32_t>(c.b) << 8 | c.a;
}

}  // namespace grovanta::platform::sdl
