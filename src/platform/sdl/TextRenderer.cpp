/*
 * Turns a styled string into one ARGB picture and keeps recent pictures in a least-recently-used
 * cache. On a cache miss Render has Lay decode the text and place its runs, then Draw renders each
 * run, finds its ink and blends it into a single surface. Measure goes through Render first, while
 * Covers needs only the layout. Lay stores size and boldness in the shared metrics_ before each
 * layout, so runs are measured with the same fonts that Draw picks later.
 */
#include "platform/sdl/TextRenderer.h"

#include <algorithm>
#include <cstdio>

namespace grovanta::platform::sdl {

namespace {

// Direction and script are state kept on the TTF_Font itself, so this has to run before each
// measuring or drawing of a run; otherwise the font would shape with the settings of whatever run
// used it last.
void PrepareFont(TTF_Font* font, const TextRun& run) {
    TTF_SetFontDirection(font, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, run.scriptTag);
}

// Packs as 0xRRGGBBAA: 0x5A, 0x3A, 0x1E with alpha 255 gives 0x5A3A1EFF. The casts come before the
// shifts because a uint8_t promotes to signed int, which a red of 128 or more shifted by 24 would
// overflow.
uint32_t StyleRgba(const TextStyle& s) {
    return static_cast<uint32_t>(s.r) << 24 | static_cast<uint32_t>(s.g) << 16 |
           static_cast<uint32_t>(s.b) << 8 | s.a;
}

// Each style field that affects the picture must be in the key, or a changed style would get an
// old picture back. "Hi" in 24 px opaque black with defaults and language "en" gives
// "24|0|000000ff|0|0|1|en|Hi".
std::string CacheKey(const std::string& utf8, const TextStyle& s) {
    char head[96];
    std::snprintf(head, sizeof head, "%d|%d|%08x|%d|%d|%d|%s|", s.pixelSize, s.bold ? 1 : 0, StyleRgba(s),
                  s.wrapWidth, static_cast<int>(s.align), s.richText ? 1 : 0, s.language.c_str());
    return head + utf8;
}

// Straight-alpha "over", tinted by the run's colour alpha; runs may overlap by a pixel of
// overhang, so copying would cut the neighbour's edge.
void Compose(SDL_Surface* dst, SDL_Surface* src, int dx, int dy, uint8_t alpha) {
    for (int y = 0; y < src->h; ++y) {
        int ty = dy + y;
        // Rows and columns outside the target are skipped, since a tall face or an overhang can
        // place part of a piece beyond the picture.
        if (ty < 0 || ty >= dst->h) continue;
        auto* s =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            uint32_t sp = s[x];
            // Scales the glyph's coverage by the run's alpha, rounding: coverage 128 at alpha 128
            // gives 16511 / 255 = 64. Skipping a zero result also keeps outA above zero for the
            // division below.
            uint32_t sa = ((sp >> 24) * alpha + 127) / 255;
            if (sa == 0) continue;
            uint32_t dp = d[tx];
            uint32_t da = dp >> 24;
            uint32_t outA = sa + da * (255 - sa) / 255;
            // Weights both colours by their alpha and divides by outA, because the target holds
            // straight alpha. White at sa 128 over opaque black gives outA 255 and a channel of
            // 128.
            auto channel = [&](int shift) {
                uint32_t sc = sp >> shift & 0xFF, dc = dp >> shift & 0xFF;
                return (sc * sa + dc * da * (255 - sa) / 255) / outA;
            };
            d[tx] = outA << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
        }
    }
}

}  // namespace

// Lets the layout ask about fonts without knowing SDL2_ttf. The answers hold for the pixelSize and
// bold set last, so both must be set before a layout starts.
struct TextRenderer::Metrics : RunMetrics {
    FontSet& fonts;
    int pixelSize = 24;
    bool bold = false;

    explicit Metrics(FontSet& f) : fonts(f) {}

    // Measures the run as a whole, prepared just as DrawRun prepares it, so shaping counts in the
    // width. A missing font, an empty run or a failed measurement counts as 0.
    int Width(const TextRun& run) override {
        TTF_Font* font = fonts.Get(run.face, bold, pixelSize);
        if (!font || run.text.empty()) return 0;
        PrepareFont(font, run);
        int w = 0, h = 0;
        std::string utf8 = EncodeUtf8(run.text);
        return TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0 ? w : 0;
    }

    bool Provides(FontFace face, char32_t cp) override {
        TTF_Font* font = fonts.Get(face, bold, pixelSize);
        return font && TTF_GlyphIsProvided32(font, cp) != 0;
    }
};

std::unique_ptr<TextRenderer> TextRenderer::Create(std::string& error) {
    auto fonts = FontSet::Create(error);
    if (!fonts) return nullptr;
    return std::unique_ptr<TextRenderer>(new TextRenderer(std::move(fonts)));
}

// metrics_ keeps a reference to *fonts_, which works because fonts_ is declared first in the class
// and so is initialised first.
TextRenderer::TextRenderer(std::unique_ptr<FontSet> fonts)
    : fonts_(std::move(fonts)), metrics_(std::make_unique<Metrics>(*fonts_)) {}

TextRenderer::~TextRenderer() {
    // Entries hold raw surface pointers, so the list does not free them by itself. Further down,
    // metrics_ goes before the fonts it refers to.
    for (auto& e : lru_) SDL_FreeSurface(e.surface);
    index_.clear();
    lru_.clear();
    metrics_.reset();
    fonts_.reset();
}

TextLayout TextRenderer::Lay(const std::string& utf8, const TextStyle& style) {
    // Sizes below 1 are raised to 1 here and again wherever a font is fetched for this style; the
    // two must agree or runs would be drawn at another size than measured.
    metrics_->pixelSize = std::max(1, style.pixelSize);
    metrics_->bold = style.bold;
    std::vector<StyledChar> chars;
    if (style.richText) {
        chars = ParseRichText(utf8, StyleRgba(style));
    } else {
        // Plain text gives each code point the style's colour and leaves tags in as ordinary
        // characters.
        for (char32_t cp : DecodeUtf8(utf8)) chars.push_back({cp, StyleRgba(style)});
    }
    LayoutOptions options;
    options.wrapWidth = style.wrapWidth;
    options.cjkFace = ChooseCjkFace(chars, style.language);
    options.rtlWhenUndecided = style.language == "ar";
    return LayOutText(chars, options, *metrics_);
}

SDL_Point TextRenderer::Measure(const std::string& utf8, const TextStyle& style) {
    // Line boxes depend on the ink of the scripts used, so measuring is drawing; the picture is
    // cached and the Render that usually follows is free.
    if (SDL_Surface* surface = Render(utf8, style)) return {surface->w, surface->h};
    // Reached when Render has no surface to give. The height is then the Latin face's times the
    // number of lines: two lines of 30 px make 60.
    TTF_Font* latin = fonts_->Get(FontFace::Latin, style.bold, std::max(1, style.pixelSize));
    TextLayout layout = Lay(utf8, style);
    return {layout.width, latin ? TTF_FontHeight(latin) * static_cast<int>(layout.lines.size()) : 0};
}

// Looks at the fonts the layout really chose, not at all fonts. `missing` is appended to, not
// cleared, and takes at most eight entries per call; a character that occurs twice is listed
// twice.
bool TextRenderer::Covers(const std::string& utf8, const TextStyle& style, std::string* missing) {
    TextLayout layout = Lay(utf8, style);
    bool all = true;
    int listed = 0;
    for (auto& line : layout.lines) {
        for (auto& placed : line.runs) {
            TTF_Font* font = fonts_->Get(placed.run.face, style.bold, std::max(1, style.pixelSize));
            for (char32_t cp : placed.run.text) {
                // Control characters need no glyph. Without a font, every other character of the
                // run counts as missing.
                if (cp < 0x20 || (font && TTF_GlyphIsProvided32(font, cp))) continue;
                all = false;
                if (missing && listed++ < 8) {
                    char code[16];
                    std::snprintf(code, sizeof code, "%sU+%04X", missing->empty() ? "" : " ",
                                  static_cast<unsigned>(cp));
                    *missing += code;
                }
            }
        }
    }
    return all;
}

namespace {

// One run drawn on its own, with where its ink sits against its baseline.
struct Piece {
    SDL_Surface* argb = nullptr;
    int x = 0;
    int ascent = 0;  // baseline row inside the surface
    int inkUp = 0, inkDown = 0;
    bool latin = false;
    uint8_t alpha = 255;
};

// Draws in opaque colour; the run's own alpha is applied once, later, by Compose. The caller owns
// the surface, which is null when drawing or converting fails.
SDL_Surface* DrawRun(TTF_Font* font, const TextRun& run) {
    PrepareFont(font, run);
    std::string utf8 = EncodeUtf8(run.text);
    SDL_Color colour{static_cast<uint8_t>(run.rgba >> 24), static_cast<uint8_t>(run.rgba >> 16),
                     static_cast<uint8_t>(run.rgba >> 8), 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, utf8.c_str(), colour);
    // FindInk and Compose read pixels as 32-bit values with alpha in the top byte, so any other
    // format is converted first.
    if (!glyphs || glyphs->format->format == SDL_PIXELFORMAT_ARGB8888) return glyphs;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyphs);
    return argb;
}

// Scans for the first and last rows with a pixel that is not fully transparent. With ascent 20 and
// ink in rows 5 to 24, inkUp is 15 and inkDown is 5; a piece without ink gets 0 for both.
void FindInk(Piece& piece) {
    SDL_Surface* s = piece.argb;
    int top = -1, bottom = -1;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if (row[x] >> 24) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
        }
    }
    piece.inkUp = top < 0 ? 0 : piece.ascent - top;
    piece.inkDown = bottom < 0 ? 0 : bottom + 1 - piece.ascent;
}

}  // namespace

// A line keeps the Latin face's box, so labels of one size line up across languages; Noto's
// CJK and Arabic faces declare much taller boxes than their ink needs, so only ink that really
// reaches beyond the Latin box makes a line taller.
SDL_Surface* TextRenderer::Draw(const TextLayout& layout, const TextStyle& style) {
    int size = std::max(1, style.pixelSize);
    TTF_Font* latin = fonts_->Get(FontFace::Latin, style.bold, size);
    if (!latin || layout.width <= 0) return nullptr;
    struct Line {
        std::vector<Piece> pieces;
        int up = 0, down = 0, left = 0;
    };
    // Works in two passes: the picture's height is known only once each run is drawn and its ink
    // measured, so the pieces wait here until the surface can be made.
    std::vector<Line> lines;
    int height = 0;
    for (auto& laid : layout.lines) {
        Line& line = lines.emplace_back();
        line.up = TTF_FontAscent(latin);
        line.down = TTF_FontHeight(latin) - line.up;
        // In a picture 200 wide, a line of 120 starts at 0, 80 or 40 for left, right or centre.
        line.left = style.align == TextStyle::Align::Left    ? 0
                    : style.align == TextStyle::Align::Right ? layout.width - laid.width
                                                             : (layout.width - laid.width) / 2;
        for (auto& placed : laid.runs) {
            TTF_Font* font = fonts_->Get(placed.run.face, style.bold, size);
            if (!font || placed.run.text.empty()) continue;
            Piece piece;
            piece.argb = DrawRun(font, placed.run);
            if (!piece.argb) continue;  // nothing but spaces
            piece.x = placed.x;
            piece.ascent = TTF_FontAscent(font);
            piece.latin = placed.run.face == FontFace::Latin;
            piece.alpha = placed.run.rgba & 0xFF;
            FindInk(piece);
            // Other faces may raise the line, with one spare pixel beyond their ink: a Latin
            // ascent of 20 and an inkUp of 23 make `up` 24.
            if (!piece.latin) {
                line.up = std::max(line.up, piece.inkUp + 1);
                line.down = std::max(line.down, piece.inkDown + 1);
            }
            line.pieces.push_back(piece);
        }
        height += line.up + line.down;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, layout.width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        std::fprintf(stderr, "text: cannot make a %dx%d surface: %s\n", layout.width, height, SDL_GetError());
    if (out) SDL_FillRect(out, nullptr, 0);
    int top = 0;
    // Runs even without an output surface, because the pieces still have to be freed.
    for (auto& line : lines) {
        for (auto& piece : line.pieces) {
            // Subtracting each piece's own ascent puts all baselines of the line on row top +
            // line.up, whatever their fonts.
            if (out) Compose(out, piece.argb, line.left + piece.x, top + line.up - piece.ascent, piece.alpha);
            SDL_FreeSurface(piece.argb);
        }
        top += line.up + line.down;
    }
    return out;
}

SDL_Surface* TextRenderer::Render(const std::string& utf8, const TextStyle& style) {
    std::string key = CacheKey(utf8, style);
    if (auto it = index_.find(key); it != index_.end()) {
        // splice moves the node without invalidating its iterator, so index_ needs no update.
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->surface;
    }
    SDL_Surface* surface = Draw(Lay(utf8, style), style);
    // A null result is not cached, so such a text is laid out anew on each call.
    if (!surface) return nullptr;
    lru_.push_front({key, surface});
    index_[key] = lru_.begin();
    // Evicts from the back, so the surface about to be returned at the front survives. The index
    // entry goes first, while the node still holds its key.
    while (lru_.size() > kCacheEntries) {
        index_.erase(lru_.back().key);
        SDL_FreeSurface(lru_.back().surface);
        lru_.pop_back();
    }
    return surface;
}

}  // namespace grovanta::platform::sdl
