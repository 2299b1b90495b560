// Effects: the level-up burst, the merge burst and the little leaf that rises from an earning tree.
#include <cmath>
#include <string_view>

#include "platform/sdl/ArtPainters.h"

namespace grovanta::platform::sdl::art {

namespace {

// Paints the effect pictures, one function for each, chosen by exact name in PaintEffect. Every
// painter makes its own Canvas, lays the soft glow down first, draws the sharper shapes over it
// and hands the pixels out through Finish. The scatter comes from an Rng with a fixed seed, so
// adding, dropping or reordering a draw changes whatever is painted after it.
const double kPi = 3.14159265358979323846;

// A warm glow with sixteen rays round its middle.
void GlowRays(cairo_t* cr, Rng& rng) {
    Glow(cr, 128, 128, 124, Hex(0xFFE27A), 0.85);
    for (int i = 0; i < 16; ++i) {
        // A ray is a thin triangle with its base at radius 22 and its tip 70 to 110 from the
        // middle, so the longest ends by 238 on the 256 canvas.
        double a = i * 2 * kPi / 16;
        double len = 70 + rng.Range(0, 40);
        cairo_move_to(cr, 128 + 22 * std::cos(a - 0.08), 128 + 22 * std::sin(a - 0.08));
        cairo_line_to(cr, 128 + len * std::cos(a), 128 + len * std::sin(a));
        cairo_line_to(cr, 128 + 22 * std::cos(a + 0.08), 128 + 22 * std::sin(a + 0.08));
        cairo_close_path(cr);
        Source(cr, Hex(0xFFF3B0), 0.8);
        cairo_fill(cr);
    }
}

Picture LevelUp() {
    Canvas canvas(256, 256);
    cairo_t* cr = canvas.cr();
    Rng rng(17);
    GlowRays(cr, rng);
    StarPath(cr, 128, 128, 44, 20, 5, -kPi / 2);
    FillLit(cr, Hex(0xFFC93C), 84, 172, 3);
    for (int i = 0; i < 10; ++i)
        Sparkle(cr, rng.Range(30, 226), rng.Range(30, 226), rng.Range(6, 12), Hex(0xFFFFFF));
    return canvas.Finish();
}

// The rays without the star, to stand behind a picture (the new-level popup's tree)
// that would otherwise hide all but the star's points.
Picture Rays() {
    Canvas canvas(256, 256);
    cairo_t* cr = canvas.cr();
    // Seed and draw order match LevelUp, which keeps the rays of both pictures the same.
    Rng rng(17);
    GlowRays(cr, rng);
    for (int i = 0; i < 10; ++i)
        Sparkle(cr, rng.Range(30, 226), rng.Range(30, 226), rng.Range(6, 12), Hex(0xFFFFFF));
    return canvas.Finish();
}

Picture MergeBurst() {
    Canvas canvas(192, 192);
    cairo_t* cr = canvas.cr();
    Glow(cr, 96, 96, 90, Hex(0xB8F5A0), 0.7);
    Rng rng(29);
    for (int i = 0; i < 12; ++i) {
        // Dots sit 30 degrees apart and shift by at most 0.2 rad (about 11.5 degrees), so
        // neighbours can't swap places.
        double a = i * 2 * kPi / 12 + rng.Range(-0.2, 0.2);
        double d = rng.Range(40, 78);
        Circle(cr, 96 + d * std::cos(a), 96 + d * std::sin(a), rng.Range(5, 11));
        Source(cr, Mix(Hex(0xFFFFFF), Hex(0x8BE36B), rng.Next()), 0.9);
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i)
        Sparkle(cr, rng.Range(24, 168), rng.Range(24, 168), rng.Range(7, 13), Hex(0xFFFFFF));
    return canvas.Finish();
}

Picture RisingLeaf() {
    Canvas canvas(64, 64);
    cairo_t* cr = canvas.cr();
    Glow(cr, 32, 32, 30, Hex(0xC9FF9E), 0.5);
    LeafPath(cr, 14, 50, 44, 20, -kPi / 4);
    FillLit(cr, Hex(0x57C23A), 10, 54, 2);
    // The vein runs about 37 of the leaf's 44 length, stopping short of the tip.
    cairo_move_to(cr, 14, 50);
    cairo_line_to(cr, 40, 24);
    Source(cr, Hex(0x2F7A22), 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    return canvas.Finish();
}

}  // namespace

Picture PaintEffect(const std::string& name) {
    if (name == "LevelUp") return LevelUp();
    if (name == "MergeBurst") return MergeBurst();
    if (name == "Leaf") return RisingLeaf();
    if (name == "Rays") return Rays();
    return {};
}

}  // namespace grovanta::platform::sdl::art
