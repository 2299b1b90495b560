// The main screen's backdrop and the frame pieces around the board: the sky
// with its clouds and far hills, the counter chips of the top bar and the
// inset the lists sit in.
#include <cmath>

#include "platform/sdl/ArtPainters.h"

namespace grovanta::platform::sdl::art {

namespace {

constexpr int kScreenW = 720, kScreenH = 1280;

// A puffy cloud: overlapping circles on a flat base, lit from above.
void Cloud(cairo_t* cr, double x, double y, double size, double alpha) {
    const double puffs[][3] = {
        {-0.9, 0.05, 0.45}, {-0.35, -0.25, 0.6}, {0.3, -0.3, 0.7}, {0.85, 0.0, 0.5}, {0.0, 0.1, 0.55}};
    cairo_save(cr);
    // The shade underneath first, a little lower, then the white body over it.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (auto& p : puffs)
            Circle(cr, x + p[0] * size, y + p[1] * size + (pass == 0 ? size * 0.08 : 0), p[2] * size);
        RoundedRect(cr, x - 1.25 * size, y - 0.05 * size + (pass == 0 ? size * 0.08 : 0), 2.5 * size,
                    0.5 * size, 0.25 * size);
        if (pass == 0) {
            Source(cr, Hex(0xB9DDF0), alpha * 0.8);
        } else {
            cairo_pattern_t* g = cairo_pattern_create_linear(0, y - size, 0, y + 0.45 * size);
            Stop(g, 0, Hex(0xFFFFFF), alpha);
            Stop(g, 1, Hex(0xEEF7FC), alpha);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            continue;
        }
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A band of rolling hills whose crest runs around `crest`, filled down to the bottom.
void Hills(cairo_t* cr, double crest, double amplitude, double wavelength, double phase, Rgb top,
           Rgb bottom) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kScreenH);
    for (int x = 0; x <= kScreenW; x += 8) {
        double t = x / wavelength * 2 * M_PI + phase;
        cairo_line_to(cr, x, crest - amplitude * (0.6 * std::sin(t) + 0.4 * std::sin(2.3 * t + 1.1)));
    }
    cairo_line_to(cr, kScreenW, kScreenH);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, crest - amplitude, 0, crest + 160);
    Stop(g, 0, top);
    Stop(g, 1, bottom);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Small round trees far away on a hill crest.
void FarTrees(cairo_t* cr, double y, uint32_t seed, Rgb colour) {
    Rng rng(seed);
    for (int i = 0; i < 14; ++i) {
        double x = rng.Range(0, kScreenW);
        double r = rng.Range(7, 13);
        double base = y + rng.Range(-6, 10);
        Source(cr, Darker(colour, 0.25));
        cairo_rectangle(cr, x - 1.5, base - r * 0.4, 3, r * 0.9);
        cairo_fill(cr);
        Circle(cr, x, base - r, r);
        Source(cr, colour);
        cairo_fill(cr);
    }
}

}  // namespace

Picture PaintSky() {
    Canvas canvas(kScreenW, kScreenH);
    cairo_t* cr = canvas.cr();
    // The sky runs from a clear blue at the top to a pale haze above the hills.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 640);
    Stop(sky, 0, Hex(0x9FE0FF));
    Stop(sky, 1, Hex(0xE9FAFF));
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    Glow(cr, 610, 150, 190, Hex(0xFFFBE0), 0.55);
    Cloud(cr, 120, 190, 52, 0.92);
    Cloud(cr, 560, 290, 40, 0.85);
    Cloud(cr, 330, 140, 30, 0.7);
    Cloud(cr, 90, 420, 28, 0.6);
    Cloud(cr, 640, 470, 24, 0.55);
    // Far hills, then nearer ones; the board stands on the nearest.
    Hills(cr, 585, 22, 420, 0.4, Hex(0xCFEFC4), Hex(0xB6E3A6));
    FarTrees(cr, 590, 7, Hex(0xA6D894));
    Hills(cr, 640, 18, 300, 2.0, Hex(0xB4E49E), Hex(0x98D482));
    return canvas.Finish();
}

Picture PaintChip() {
    Canvas canvas(112, 60);
    cairo_t* cr = canvas.cr();
    RoundedRect(cr, 3, 6, 106, 52, 26);
    Source(cr, Hex(0x5A3A1E), 0.25);
    cairo_fill(cr);
    RoundedRect(cr, 3, 3, 106, 52, 26);
    FillVertical(cr, 3, 55, {{0, Hex(0xFFFFFF), 0.95}, {1, Hex(0xF6EBD2), 0.95}}, true);
    Source(cr, Hex(0x8A5A2E));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return canvas.Finish(0.5f, 0.5f, 28);
}

Picture PaintPill() {
    Canvas canvas(96, 56);
    cairo_t* cr = canvas.cr();
    RoundedRect(cr, 2, 5, 92, 48, 24);
    Source(cr, Hex(0x000000), 0.22);
    cairo_fill(cr);
    RoundedRect(cr, 2, 2, 92, 48, 24);
    FillVertical(cr, 2, 50, {{0, Hex(0xFFFFFF)}, {1, Hex(0xE4E4E4)}});
    return canvas.Finish(0.5f, 0.5f, 26);
}

Picture PaintInset() {
    Canvas canvas(96, 96);
    cairo_t* cr = canvas.cr();
    RoundedRect(cr, 2, 2, 92, 92, 18);
    Source(cr, Hex(0xEBD3A4));
    cairo_fill(cr);
    // An inner shadow along the top edge, as if the lists sat a little below the panel.
    RoundedRect(cr, 2, 2, 92, 92, 18);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 2, 0, 20);
    Stop(g, 0, Hex(0x6A4424), 0.35);
    Stop(g, 1, Hex(0x6A4424), 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_reset_clip(cr);
    RoundedRect(cr, 2, 2, 92, 92, 18);
    Source(cr, Hex(0xB8905C));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return canvas.Finish(0.5f, 0.5f, 22);
}

}  // namespace grovanta::platform::sdl::art
