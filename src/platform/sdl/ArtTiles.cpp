// Board tiles of the forest and the numbered tiles of the sliding-tile minigame.
#include <cmath>
#include <cstdio>

#include "platform/sdl/ArtPainters.h"

namespace grovanta::platform::sdl::art {

namespace {

constexpr int kTileW = 128, kTileH = 64, kTileDepth = 10;

void Rhombus(cairo_t* cr, double cx, double cy, double hw, double hh) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - hh);
    cairo_line_to(cr, cx + hw, cy);
    cairo_line_to(cr, cx, cy + hh);
    cairo_line_to(cr, cx - hw, cy);
    cairo_close_path(cr);
}

// A slab of turf: a grass top in a rim of darker grass, with a band of earth below so the board
// reads as standing ground.
Picture Turf(Rgb grass, Rgb glow, double glowAlpha) {
    Canvas canvas(kTileW, kTileH + kTileDepth);
    cairo_t* cr = canvas.cr();
    double cx = kTileW / 2.0, cy = kTileH / 2.0, hw = kTileW / 2.0 - 1, hh = kTileH / 2.0 - 0.5;
    // Earth sides.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - hw, cy);
    cairo_line_to(cr, cx, cy + hh);
    cairo_line_to(cr, cx + hw, cy);
    cairo_line_to(cr, cx + hw, cy + kTileDepth);
    cairo_line_to(cr, cx, cy + hh + kTileDepth);
    cairo_line_to(cr, cx - hw, cy + kTileDepth);
    cairo_close_path(cr);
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

}  // namespace grovanta::platform::sdl::art
