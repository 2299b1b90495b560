#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/sdl/FontSet.h"
#include "platform/sdl/TextLayout.h"

namespace grovanta::platform::sdl {

struct TextStyle {
    enum class Align { Left, Center, Right };

    int pixelSize = 24;
    bool bold = false;
    uint8_t r = 0, g = 0, b = 0, a = 255;
    int wrapWidth = 0;  // 0: no wrapping, only "\n" breaks lines
    Align align = Align::Left;
    bool richText = true;  // false: "<color=...>" is shown as it is written
    std::string language;  // "ko", "en", "ar", "ja", "ru", "es": picks the CJK cut, and the
                           // direction of a line with no letters
};

// Draws labels: rich-text colours, script runs each in its own font, Arabic shaped right to
// left, word wrapping. Lines are aligned inside the picture, which is as wide as the widest
// line, so the caller aligns the picture in its rect by the same rule.
class TextRenderer {
  public:
    static constexpr size_t kCacheEntries = 512;

    static std::unique_ptr<TextRenderer> Create(std::string& error);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // ARGB8888 with straight alpha. Owned here and cached by (text, style); it stays valid until
    // kCacheEntries other texts have been drawn, so upload it at once. Null for a text with
    // nothing to draw.
    SDL_Surface* Render(const std::string& utf8, const TextStyle& style);

    // True when each character has a glyph in the font picked for its run; the first few that
    // do not are listed in `missing` as U+XXXX.
    bool Covers(const std::string& utf8, const TextStyle& style, std::string* missing = nullptr);

    // The size Render gives (it draws and caches the text, as the renderer wants it next anyway);
    // for a text with nothing to draw, the box its lines would take.
    SDL_Point Measure(const std::string& utf8, const TextStyle& style);

    size_t CachedCount() const { return lru_.size(); }

  private:
    struct Entry {
        std::string key;
        SDL_Surface* surface;
    };
    struct Metrics;

    explicit TextRenderer(std::unique_ptr<FontSet> fonts);
    TextLayout Lay(const std::string& utf8, const TextStyle& style);
    SDL_Surface* Draw(const TextLayout& layout, const TextStyle& style);

    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<Metrics> metrics_;
    std::list<Entry> lru_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace grovanta::platform::sdl
