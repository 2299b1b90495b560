// The first two families: sprouts growing into young broadleaf trees, then blossoming trees.
#include <algorithm>
#include <cmath>

#include "platform/sdl/ArtPainters.h"

namespace grovanta::platform::sdl::art {

namespace {

Rgb SaplingGreen(int step) { return Hsv(84 + 5.5 * step, 0.62 + 0.02 * step, 0.86 - 0.035 * step); }

void DirtMound(cairo_t* cr, const TreeFrame& f, double halfWidth) {
    GroundShadow(cr, f.baseX, f.baseY + 1, halfWidth * 1.25, halfWidth * 0.35);
    cairo_new_path(cr);
    cairo_move_to(cr, f.baseX - halfWidth, f.baseY + 1);
    cairo_curve_to(cr, f.baseX - halfWidth * 0.6, f.baseY - halfWidth * 0.42, f.baseX + halfWidth * 0.6,
                   f.baseY - halfWidth * 0.42, f.baseX + halfWidth, f.baseY + 1);
    cairo_close_path(cr);
    FillLit(cr, Hex(0x9A6A3C), f.baseY - halfWidth * 0.4, f.baseY, 2 * f.u);
    // A few crumbs of soil so the mound is earth, not a brown lump.
    Source(cr, Hex(0x6E4524), 0.7);
    for (int i = -1; i <= 1; ++i) Circle(cr, f.baseX + i * halfWidth * 0.42, f.baseY - halfWidth * (i ? 0.1 : 0.2), 1.6 * f.u);
    cairo_fill(cr);
}

// Levels 1 to 3: a green stem that sprouts more leaves each level.
void DrawSprout(cairo_t* cr, const TreeFrame& f, int step) {
    Rgb leaf = SaplingGreen(step);
    double h = f.height;
    double mound = 16 + step * 3;
    DirtMound(cr, f, mound);
    double topX = f.baseX + 3 * f.u, topY = f.baseY - h * 0.58;
    Rgb stem = step < 2 ? Darker(leaf, 0.15) : Hex(0x8A6A3A);
    double width = 3.2 + step * 1.4;
    auto stemPath = [&] {
        cairo_move_to(cr, f.baseX, f.baseY - mound * 0.25);
        cairo_curve_to(cr, f.baseX - 5, f.baseY - h * 0.25, topX + 4, f.baseY - h * 0.4, topX, topY);
    };
    Source(cr, Ink(stem));
    cairo_set_line_width(cr, width + 2.6 * f.u);
    stemPath();
    cairo_stroke(cr);
    Source(cr, stem);
    cairo_set_line_width(cr, width);
    stemPath();
    cairo_stroke(cr);
    struct LeafAt {
        double along, angle, length;
    };
    // Leaves come in pairs at the top and then climb down the stem as it grows.
    static constexpr LeafAt kLeaves[] = {
        {1.0, -2.45, 0.46}, {1.0, -0.65, 0.48}, {0.62, -2.9, 0.38}, {0.72, -0.2, 0.38},
        {1.0, -1.55, 0.42}, {0.4, 0.1, 0.3},    {0.45, -3.2, 0.3},
    };
    int count = step == 0 ? 2 : step == 1 ? 4 : 7;
    for (int i = count - 1; i >= 0; --i) {
        const LeafAt& l = kLeaves[i];
        double x = f.baseX + (topX - f.baseX) * l.along, y = f.baseY - mound * 0.25 - (f.baseY - mound * 0.25 - topY) * l.along;
        Rgb c = i % 2 ? leaf : Lighter(leaf, 0.08);
        DrawLeafShape(cr, x, y, h * l.length, l.angle, c, 2 * f.u);
    }
    if (step == 2) {
        // A bud at the tip: next level it opens into a crown.
        Circle(cr, topX, topY - 3, 5 * f.u);
        FillLit(cr, Lighter(leaf, 0.2), topY - 8, topY + 2, 1.8 * f.u);
    }
}

// Little sprigs of fresh leaves on a crown: one more every level, the family's ornament.
void LeafSprigs(cairo_t* cr, const std::vector<Blob>& blobs, int count, Rgb crown, double u, uint32_t seed) {
    auto spots = Scatter(blobs, count, 9 * u, 16 * u, seed);
    Rgb fresh = Lighter(Hsv(80, 0.7, 0.85), 0.15);
    for (size_t i = 0; i < spots.size(); ++i) {
        double turn = (i % 3) * 0.5 - 0.5;
        for (int k = -1; k <= 1; ++k) {
            LeafPath(cr, spots[i].x, spots[i].y + 3 * u, 7.5 * u, 2.8 * u, -M_PI / 2 + turn + k * 0.75);
            Source(cr, k ? fresh : Lighter(fresh, 0.2));
            cairo_fill_preserve(cr);
            Source(cr, Ink(crown), 0.6);
            cairo_set_line_width(cr, 0.9 * u);
            cairo_stroke(cr);
        }
    }
}

// Round berries in little clusters of three.
void Berries(cairo_t* cr, const std::vector<Blob>& blobs, int clusters, Rgb colour, double u, uint32_t seed) {
    for (const Spot& s : Scatter(blobs, clusters, 10 * u, 22 * u, seed)) {
        for (int k = 0; k < 3; ++k) {
            double x = s.x + (k - 1) * 3.6 * u, y = s.y + (k == 1 ? -3 : 1) * u;
            Circle(cr, x, y, 3.2 * u);
            FillLit(cr, colour, y - 3 * u, y + 3 * u, 1.1 * u, 0.4, 0.2);
            Circle(cr, x - 1 * u, y - 1.2 * u, 0.9 * u);
            Source(cr, Hex(0xFFFFFF), 0.8);
            cairo_fill(cr);
        }
    }
}

// A small butterfly resting on the crown, wings open.
void Butterfly(cairo_t* cr, double x, double y, double u, Rgb wing) {
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, x + side * 5 * u, y - 3 * u, 5 * u, 4 * u);
        FillLit(cr, wing, y - 7 * u, y + 1 * u, 1.1 * u);
        Ellipse(cr, x + side * 4 * u, y + 3 * u, 3.4 * u, 2.8 * u);
        FillLit(cr, Darker(wing, 0.1), y, y + 6 * u, 1.1 * u);
    }
    Ellipse(cr, x, y, 1.3 * u, 5 * u);
    Source(cr, Hex(0x3A2A1A));
    cairo_fill(cr);
}

// Black lenticels across a birch's white bark.
void BirchMarks(cairo_t* cr, const TreeFrame& f, double topY) {
    Source(cr, Hex(0x2E2A26), 0.85);
    const double h = f.baseY - topY;
    for (int i = 0; i < 5; ++i) {
        const double y = f.baseY - h * (0.18 + 0.16 * i), half = (3.2 - 0.3 * i) * f.u;
        const double x = f.baseX + (i % 2 ? 1.2 : -1.6) * f.u;
        cairo_rectangle(cr, x - half, y, half * (i % 2 ? 1.3 : 1.0), 1.8 * f.u);
    }
    cairo_fill(cr);
}

// Round coin leaves that catch the light, an aspen's flutter.
void CoinLeaves(cairo_t* cr, const std::vector<Blob>& blobs, Rgb crown, double u, uint32_t seed) {
    for (const Spot& s : Scatter(blobs, 9, 6 * u, 11 * u, seed)) {
        Circle(cr, s.x, s.y, 3.4 * u);
        Source(cr, Lighter(crown, 0.45));
        cairo_fill_preserve(cr);
        Source(cr, Ink(crown), 0.7);
        cairo_set_line_width(cr, 0.9 * u);
        cairo_stroke(cr);
    }
}

// The young trees, levels 4 to 10, as the list names them: each its own crown shape, bark and
// green, so neighbours differ at a glance and not only in their ornaments. A slim birch with
// white bark and a pale crown, a broad dark beech on grey bark, a tall blue-green aspen (not
// gold: that is the special trees' colour), a light linden, a broad maple, a tall vase of an
// elm and a wide, deep green oak.
struct YoungLook {
    Rgb crown, bark;
    double aspect, crownShare;
    int blobs;
};

// Steps 3 to 9 of the family, in order.
const YoungLook& YoungTreeLook(int step) {
    static const YoungLook kLooks[] = {
        {Hsv(78, 0.45, 0.93), Hex(0xEDE7DA), 0.72, 0.6, 4},    // birch
        {Hsv(112, 0.68, 0.6), Hex(0x8C8B7C), 1.22, 0.64, 7},   // beech
        {Hsv(152, 0.5, 0.72), Hex(0xC2C0AE), 0.58, 0.8, 6},    // aspen
        {Hsv(92, 0.62, 0.8), Hex(0x8B5A2B), 0.95, 0.72, 7},    // linden
        {Hsv(126, 0.7, 0.6), Hex(0x7E5230), 1.18, 0.7, 8},     // maple
        {Hsv(104, 0.6, 0.66), Hex(0x8B5A2B), 0.8, 0.78, 9},    // elm
        {Hsv(118, 0.72, 0.48), Hex(0x6E4424), 1.3, 0.68, 10},  // great oak
    };
    return kLooks[std::clamp(step, 3, 9) - 3];
}

}  // namespace

void DrawSaplingTree(cairo_t* cr, const TreeFrame& f, int step) {
    if (step < 3) {
        DrawSprout(cr, f, step);
        return;
    }
    const YoungLook& look = YoungTreeLook(step);
    Rgb green = look.crown;
    RoundTree t = PlanRoundTree(f, look.aspect, look.blobs, 11 + step, look.crownShare);
    DrawRoundTreeTrunk(cr, f, t, look.bark, step % 2 ? 2 : -2);
    if (step == 3) BirchMarks(cr, f, t.cy + t.ry * 0.5);
    DrawCrown(cr, t.blobs, green, 2.6 * f.u);
    if (step == 5) CoinLeaves(cr, t.blobs, green, f.u, 50);
    LeafSprigs(cr, t.blobs, step - 2, green, f.u, 40 + step);
    // One more kind of ornament every level or two, so neighbours are told apart at a glance:
    // level 7 bears red berries, 8 a butterfly, 9 berries and the butterfly, 10 a nest as well.
    if (step >= 6) Berries(cr, t.blobs, step - 4, step == 8 ? Hex(0xFF8A2A) : Hex(0xE8383A), f.u, 60 + step);
    if (step == 7 || step == 8) Butterfly(cr, t.cx - t.rx * 0.45, t.cy - t.ry * 0.5, 1.7 * f.u, Hex(0xFFB02A));
    if (step == 9) {
        // The last of the family carries a little nest with a blue egg.
        double nx = t.cx + t.rx * 0.35, ny = t.cy + t.ry * 0.2;
        Ellipse(cr, nx, ny, 11 * f.u, 5 * f.u);
        FillLit(cr, Hex(0xB07A40), ny - 5, ny + 5, 1.6 * f.u);
        Circle(cr, nx, ny - 4 * f.u, 3.6 * f.u);
        FillLit(cr, Hex(0x8FD7F0), ny - 8, ny, 1.2 * f.u);
    }
}

void DrawBlossomTree(cairo_t* cr, const TreeFrame& f, int step) {
    // From apple-white through the pinks to violet.
    static constexpr uint32_t kBlossom[] = {0xFFEAF1, 0xFFD2E2, 0xFFC2D8, 0xFFA5C6, 0xFF86B6,
                                            0xF57BC8, 0xE487E0, 0xCB8EF0, 0xB08CF8, 0x9A83F2};
    Rgb crown = Hex(kBlossom[step]);
    Rgb flower = step < 2 ? Hex(0xFF9EC0) : Lighter(crown, 0.65);
    RoundTree t = PlanRoundTree(f, 1.2, 6 + step / 2, 70 + step, 0.68);
    DrawRoundTreeTrunk(cr, f, t, Hex(0x6E4030), step % 2 ? 4 : -4);
    DrawCrown(cr, t.blobs, crown, 2.6 * f.u);
    double r = 5.2 * f.u;
    auto spots = Scatter(t.blobs, 4 + 2 * step, r + 2, r * 2.3, 90 + step);
    for (size_t i = 0; i < spots.size(); ++i) {
        DrawFlower(cr, spots[i].x, spots[i].y, r, i % 3 ? flower : Hex(0xFFFFFF), Hex(0xFFD84A), i * 0.7);
    }
    // Petals drifting down, more as the family grows.
    Rng rng(300 + step);
    for (int i = 0; i < step; ++i) {
        double x = f.baseX + rng.Range(-t.rx, t.rx);
        double y = t.cy + t.ry + rng.Range(4, f.baseY - t.cy - t.ry - 4);
        Ellipse(cr, x, y, 3.2 * f.u, 2 * f.u);
        Source(cr, Ink(crown), 0.6);
        cairo_set_line_width(cr, f.u);
        cairo_stroke_preserve(cr);
        Source(cr, Lighter(crown, 0.2));
        cairo_fill(cr);
    }
}

}  // namespace grovanta::platform::sdl::art
