#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/RichText.h"

namespace grovanta::platform::sdl {

// The font files a text can be drawn from. SDL2_ttf has no glyph fallback, so every run of a
// text is given exactly one of these.
enum class FontFace { Latin, Korean, Japanese, Arabic };

enum class Script { Common, Latin, Cyrillic, Greek, Hangul, Han, Kana, Arabic };

Script ScriptOf(char32_t cp);

// A stretch of one line drawn in one call: one font, one direction, one colour.
struct TextRun {
    std::u32string text;
    FontFace face = FontFace::Latin;
    const char* scriptTag = "Latn";  // ISO 15924, as HarfBuzz wants it
    bool rtl = false;
    uint32_t rgba = 0x000000FF;
    int bidiLevel = 0;
};

struct PlacedRun {
    TextRun run;
    int x = 0;
    int width = 0;
};

// Runs in visual order, left to right.
struct LayoutLine {
    std::vector<PlacedRun> runs;
    int width = 0;
    bool rtl = false;  // the paragraph this line belongs to reads right to left
};

struct TextLayout {
    std::vector<LayoutLine> lines;
    int width = 0;
};

// What the layout needs to know about fonts: how wide a run is and whether a face has a glyph.
class RunMetrics {
public:
    virtual ~RunMetrics() = default;
    virtual int Width(const TextRun& run) = 0;
    virtual bool Provides(FontFace face, char32_t cp) = 0;
};

struct LayoutOptions {
    int wrapWidth = 0;  // 0: lines break only at "\n"
    FontFace cjkFace = FontFace::Korean;
    bool rtlWhenUndecided = false;  // direction of a paragraph with no letter to decide it
};

// Japanese when asked for or when the text has kana; Korean otherwise, so Hangul and Han
// without a hint come out in the Korean cut of the CJK font.
FontFace ChooseCjkFace(const std::vector<StyledChar>& text, const std::string& language);

// Splits into paragraphs at "\n", wraps them at the width, assigns fonts and bidi levels, and
// orders each line's runs visually.
TextLayout LayOutText(const std::vector<StyledChar>& text, const LayoutOptions& options, RunMetrics& metrics);

}  // namespace grovanta::platform::sdl
