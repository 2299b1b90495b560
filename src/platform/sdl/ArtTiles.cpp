// Board tiles of the forest and the numbered tiles of the sliding-tile minigame.
#include <cmath>
#include <cstdio>

#include "platform/sdl/ArtPainters.h"

namespace grovanta::platform::sdl::art {

namespace {

constexpr int kTileW = 128, kTileH = 64, kTileDepth = 10;

// A slab of turf: a grass top in a rim of darker grass, with a band of earth below so the board
// reads as standing ground.
Picture Turf(Rgb grass, Rgb glow, double glowAlpha) {
    Canvas canvas(kTileW, kTileH + kTileDepth);
    cairo_t* cr = canvas.cr();
    double cx = kTileW / 2.0, cy = kTileH / 2.0, hw = kTileW / 2.0 - 1, hh = kTileH / 2.0 - 0.5;
    // Earth sides.
    TileSides(cr, cx, cy, hw, hh, kTileDepth);
    cairo_pattern_t* side = cairo_pattern_create_linear(cx - hw, 0, cx + hw, 0);
    Stop(side, 0, Hex(0xA8743F));
    Stop(side, 0.5, Hex(0x946232));
    Stop(side, 0.5001, Hex(0x7E5229));
    Stop(side, 1, Hex(0x6E4722));
    cairo_set_source(cr, side);
    cairo_fill(cr);
    cairo_pattern_destroy(side);
    // Rim, then the lighter face inset within it.
    Rhombus(cr, cx, cy, hw, hh);
    Source(cr, Darker(grass, 0.22));
    cairo_fill(cr);
    Rhombus(cr, cx, cy - 0.5, hw - 6, hh - 3);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, cy - hh, 0, cy + hh);
    Stop(face, 0, Lighter(grass, 0.12));
    Stop(face, 1, Darker(grass, 0.05));
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // Tufts of grass: the same few strokes on every tile, so the board looks calm.
    Source(cr, Darker(grass, 0.16), 0.8);
    cairo_set_line_width(cr, 1.6);
    static constexpr double kTufts[][2] = {{-30, -4}, {18, -12}, {26, 9}, {-8, 12}, {-2, -16}};
    for (auto& t : kTufts) {
        double x = cx + t[0], y = cy + t[1];
        cairo_move_to(cr, x - 3, y + 2);
        cairo_line_to(cr, x - 1, y - 3);
        cairo_move_to(cr, x + 1, y + 2);
        cairo_line_to(cr, x + 3, y - 3);
        cairo_stroke(cr);
    }
    if (glowAlpha > 0) {
        Rhombus(cr, cx, cy, hw - 2, hh - 1);
        Source(cr, glow, glowAlpha);
        cairo_fill_preserve(cr);
        Source(cr, Lighter(glow, 0.5), 0.95);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    return canvas.Finish(0.5f, static_cast<float>(cy / (kTileH + kTileDepth)));
}

}  // namespace

Picture PaintBoardTile(const std::string& name) {
    if (name == "Tile") return Turf(Hex(0x86CF72), {}, 0);
    if (name == "TileAlt") return Turf(Hex(0x74BF62), {}, 0);
    if (name == "TileGreen") return Turf(Hex(0x86CF72), Hex(0x7CFF6A), 0.45);
    if (name == "TileRed") return Turf(Hex(0x86CF72), Hex(0xFF5A4A), 0.55);
    return {};
}

Picture PaintSlidingTile(int k) {
    // Warm to cool as the numbers grow, each clearly its own colour; the highest ones gold.
    static constexpr uint32_t kColours[kSlidingTiles] = {0xFFF1C9, 0xFFE08A, 0xFFB86B, 0xFF8E5E, 0xFF6B6B,
                                                         0xF2609E, 0xC86BE0, 0x8C7CF0, 0x5A9CF5, 0x3CC3E0,
                                                         0x3CCB9A, 0x7ACB4A, 0xFFC928};
    constexpr int kSize = 128;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    Rgb c = Hex(kColours[k]);
    RoundedRect(cr, 5, 7, kSize - 10, kSize - 10, 18);
    Source(cr, Darker(c, 0.35));
    cairo_fill(cr);
    RoundedRect(cr, 5, 3, kSize - 10, kSize - 12, 18);
    FillLit(cr, c, 3, kSize - 9, 2.5, 0.3, 0.1);
    char text[8];
    std::snprintf(text, sizeof text, "%d", 1 << (k + 1));
    cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    double size = k < 6 ? 56 : k < 9 ? 46 : 36;
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    double tx = (kSize - ext.width) / 2 - ext.x_bearing, ty = (kSize - 6 - ext.height) / 2 - ext.y_bearing;
    // Dark digits on the pale tiles, white with a soft shadow on the rest.
    bool pale = k < 2;
    cairo_move_to(cr, tx + 1.5, ty + 2.5);
    cairo_text_path(cr, text);
    Source(cr, Darker(c, 0.5), pale ? 0.15 : 0.45);
    cairo_fill(cr);
    cairo_move_to(cr, tx, ty);
    cairo_text_path(cr, text);
    Source(cr, pale ? Hex(0x7A5A3A) : Hex(0xFFFFFF));
    cairo_fill(cr);
    return canvas.Finish();
}

namespace {

// The empty cell of the sliding-tile board: a soft sunken square.
Picture SlideCell() {
    constexpr int kSize = 128;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    RoundedRect(cr, 5, 5, kSize - 10, kSize - 10, 18);
    Source(cr, Hex(0x6B4E36), 0.35);
    cairo_fill(cr);
    RoundedRect(cr, 9, 11, kSize - 18, kSize - 18, 15);
    Source(cr, Hex(0xFFF6E0), 0.28);
    cairo_fill(cr);
    return canvas.Finish();
}

// The upgrade item's marker on a tile: a white circle with a pointing arrow.
Picture SlideFinger() {
    constexpr int kSize = 64;
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.cr();
    cairo_arc(cr, 32, 32, 28, 0, 2 * M_PI);
    Source(cr, Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    Source(cr, Hex(0x4CB050));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_move_to(cr, 32, 14);
    cairo_line_to(cr, 46, 32);
    cairo_line_to(cr, 37, 32);
    cairo_line_to(cr, 37, 50);
    cairo_line_to(cr, 27, 50);
    cairo_line_to(cr, 27, 32);
    cairo_line_to(cr, 18, 32);
    cairo_close_path(cr);
    Source(cr, Hex(0x4CB050));
    cairo_fill(cr);
    return canvas.Finish();
}

// The frame round the chosen stage.
Picture SlideChoice() {
    constexpr int kW = 262, kH = 182;
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    RoundedRect(cr, 4, 4, kW - 8, kH - 8, 20);
    Source(cr, Hex(0xFFC928));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    return canvas.Finish();
}

// A stage's background: a sky of its own colours with soft shapes, so each
// of the six is told apart at a glance.
Picture StageBackground(int n) {
    static constexpr uint32_t kTop[kStageBackgrounds] = {0xFFE7B8, 0xBDEBFF, 0xC9F2C2,
                                                         0xF7C8E8, 0x2E3B6E, 0xFFD1A6};
    static constexpr uint32_t kBottom[kStageBackgrounds] = {0xF4B97A, 0x5AB4E8, 0x6FC36A,
                                                            0xB77BD6, 0x101830, 0xD9663A};
    constexpr int kW = 360, kH = 640;
    Canvas canvas(kW, kH);
    cairo_t* cr = canvas.cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kH);
    Stop(sky, 0, Hex(kTop[n]));
    Stop(sky, 1, Hex(kBottom[n]));
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Stage by stage: dots, waves, hills, hearts-like bubbles, stars, sun rings.
    for (int i = 0; i < 14; ++i) {
        const double x = std::fmod(37.0 * i * (n + 1) + 23 * n, kW), y = std::fmod(53.0 * i + 91 * n, kH);
        const double r = 8 + (i * 7 + n * 5) % 26;
        if (n == 4) {
            cairo_arc(cr, x, y, r / 6, 0, 2 * M_PI);
            Source(cr, Hex(0xFFFFFF), 0.8);
        } else {
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            Source(cr, Hex(0xFFFFFF), 0.16);
        }
        cairo_fill(cr);
    }
    if (n == 2 || n == 5) {
        cairo_move_to(cr, 0, kH);
        for (int x = 0; x <= kW; x += 20)
            cairo_line_to(cr, x, kH - 90 - 40 * std::sin((x + 60.0 * n) / 60.0));
        cairo_line_to(cr, kW, kH);
        cairo_close_path(cr);
        Source(cr, Darker(Hex(kBottom[n]), 0.2), 0.7);
        cairo_fill(cr);
    }
    return canvas.Finish();
}

}  // namespace

Picture PaintSlidePicture(const std::string& name) {
    if (name == "Cell") return SlideCell();
    if (name == "Finger") return SlideFinger();
    if (name == "Choice") return SlideChoice();
    return {};
}

Picture PaintStageBackground(int n) {
    return n >= 0 && n < kStageBackgrounds ? StageBackground(n) : Picture{};
}

}  // namespace grovanta::platform::sdl::art
