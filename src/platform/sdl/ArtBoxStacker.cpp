// The box stacker's pictures: the cartons in their colours, the ground pillar
// they stand on, the sky and clouds of the climb, the dropper's hook, the
// height scanner's beam and the hill at the foot of the pillar.
#include <cmath>

#include "platform/sdl/ArtPainters.h"

namespace grovanta::platform::sdl::art {

namespace {

// Drawn at twice the size they show at 80 px a metre, so they stay crisp.
constexpr int kBoxW = 208, kBoxH = 176;

const uint32_t kBoxColours[] = {0xD9A35B, 0xE8605A, 0x5AA7E8, 0x6CC46A,
                                0xB07CE0, 0xF2C94C, 0x4FC9C0, 0xF08FB5};
constexpr int kBoxColourCount = sizeof kBoxColours / sizeof kBoxColours[0];

Picture BoxPicture(int k) {
    Canvas canvas(kBoxW, kBoxH);
    cairo_t* cr = canvas.cr();
    const Rgb base = Hex(kBoxColours[k % kBoxColourCount]);
    const double m = 4;  // the outline stays inside the collider's edge
    RoundedRect(cr, m, m, kBoxW - 2 * m, kBoxH - 2 * m, 14);
    FillLit(cr, base, m, kBoxH - m, 6, 0.3, 0.22);
    // The lid's flaps meet in a seam down the middle, taped over.
    Source(cr, Darker(base, 0.25), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, m + 8, 40);
    cairo_line_to(cr, kBoxW - m - 8, 40);
    cairo_stroke(cr);
    cairo_rectangle(cr, kBoxW / 2.0 - 16, m + 3, 32, kBoxH - 2 * m - 6);
    Source(cr, Lighter(base, 0.45), 0.9);
    cairo_fill(cr);
    // A label with a "this way up" mark, so a turned box shows it has turned.
    RoundedRect(cr, 26, 78, 56, 56, 8);
    Source(cr, Hex(0xFFF6E0), 0.95);
    cairo_fill_preserve(cr);
    Source(cr, Darker(base, 0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Polygon(cr, {{54, 88}, {68, 104}, {60, 104}, {60, 124}, {48, 124}, {48, 104}, {40, 104}});
    Source(cr, Darker(base, 0.4));
    cairo_fill(cr);
    return canvas.Finish();
}

// A stone pillar with a grass cap: 2.6 m wide, 6 m deep, its top at its pivot.
Picture GroundPicture() {
    const int w = 208, h = 480;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 6, 14, w - 12, h - 14);
    FillVertical(cr, 14, h, {{0, Hex(0xA88A6A)}, {1, Hex(0x6E5640)}}, true);
    Source(cr, Hex(0x4E3A28));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    Rng rng(11);
    for (int row = 0; row < 9; ++row) {
        const double y = 40 + row * 50;
        for (int col = 0; col < 3; ++col) {
            const double x = 14 + col * 64 + (row % 2) * 30 + rng.Range(-4, 4);
            if (x + 50 > w - 10) continue;
            RoundedRect(cr, x, y, 52, 38, 8);
            Source(cr, Hex(0x8E7356), 0.55);
            cairo_fill(cr);
        }
    }
    // The grass cap overhangs a little and is what the first box lands on.
    RoundedRect(cr, 0, 0, w, 30, 12);
    FillLit(cr, Hex(0x74BF62), 0, 30, 5, 0.35, 0.15);
    return canvas.Finish(0.5f, 0.0f);
}

Picture SkyPicture() {
    Canvas canvas(360, 640);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, 360, 640);
    FillVertical(cr, 0, 640, {{0, Hex(0x6CC6F5)}, {0.6, Hex(0x9FE0FF)}, {1, Hex(0xE9FAFF)}});
    Glow(cr, 290, 90, 110, Hex(0xFFFBE0), 0.5);
    return canvas.Finish();
}

Picture CloudPicture() {
    Canvas canvas(240, 120);
    cairo_t* cr = canvas.cr();
    const double puffs[][3] = {{60, 70, 34}, {100, 52, 44}, {150, 56, 40}, {186, 74, 28}, {120, 80, 36}};
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (auto& p : puffs) Circle(cr, p[0], p[1] + (pass == 0 ? 6 : 0), p[2]);
        Source(cr, pass == 0 ? Hex(0xBFE3F5) : Hex(0xFFFFFF), pass == 0 ? 0.7 : 0.95);
        cairo_fill(cr);
    }
    return canvas.Finish();
}

// The dropper's claw over the held box: a bar on a cable from above.
Picture HookPicture() {
    const int w = 160, h = 420;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, w / 2.0 - 4, 0, 8, h - 60);
    Source(cr, Hex(0x5A4A3A));
    cairo_fill(cr);
    RoundedRect(cr, 20, h - 64, w - 40, 26, 10);
    FillLit(cr, Hex(0xFFB43A), h - 64, h - 38, 4);
    for (double x : {24.0, w - 36.0}) {
        RoundedRect(cr, x, h - 44, 12, 44, 5);
        FillLit(cr, Hex(0xE0962A), h - 44, h, 3);
    }
    return canvas.Finish(0.5f, 1.0f);
}

Picture ScanPicture() {
    Canvas canvas(360, 24);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, 360, 24);
    FillVertical(cr, 0, 24, {{0, Hex(0x38CFFF), 0}, {0.5, Hex(0x38CFFF), 0.85}, {1, Hex(0x38CFFF), 0}});
    return canvas.Finish();
}

// The hill the pillar rises from, as wide as the screen.
Picture HillPicture() {
    const int w = 720, h = 360;
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= w; x += 8) {
        const double t = (x - w / 2.0) / (w / 2.0);
        cairo_line_to(cr, x, 70 + 60 * t * t + 8 * std::sin(x / 37.0));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    FillVertical(cr, 60, h, {{0, Hex(0x9ADB86)}, {1, Hex(0x6FB85E)}});
    // Round bushes along the crest, away from the pillar's foot.
    Rng rng(5);
    for (int i = 0; i < 10; ++i) {
        const double x = i < 5 ? rng.Range(20, 250) : rng.Range(470, 700);
        const double t = (x - w / 2.0) / (w / 2.0);
        const double r = rng.Range(12, 20);
        Circle(cr, x, 70 + 60 * t * t + 8 * std::sin(x / 37.0) - r * 0.4, r);
        Source(cr, Hex(0x5FA84F));
        cairo_fill(cr);
    }
    return canvas.Finish(0.5f, 0.2f);
}

}  // namespace

Picture PaintBoxStacker(const std::string& name) {
    if (name.size() == 5 && name.compare(0, 4, "Box_") == 0 && name[4] >= '0' &&
        name[4] < '0' + kBoxColourCount)
        return BoxPicture(name[4] - '0');
    if (name == "Ground") return GroundPicture();
    if (name == "Sky") return SkyPicture();
    if (name == "Cloud") return CloudPicture();
    if (name == "Hook") return HookPicture();
    if (name == "Scan") return ScanPicture();
    if (name == "Hill") return HillPicture();
    return {};
}

}  // namespace grovanta::platform::sdl::art
