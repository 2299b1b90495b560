// The third and fourth families: conifers, then fruit trees.
#include <algorithm>
#include <cmath>

#include "platform/sdl/ArtPainters.h"

namespace grovanta::platform::sdl::art {

namespace {

// Canvas y grows downward, so apex is the smaller number and base the larger. All three values are
// in canvas units.
struct Tier {
    double apex, base, halfWidth;
};

// Leaves the closed outline as cairo's current path and paints nothing, so the caller decides
// whether to fill, stroke or clip it. It runs clockwise from the apex: down the right side, along
// the hem from right to left, then back up the left side as a mirror image.
void TierPath(cairo_t* cr, double cx, const Tier& t) {
    double h = t.base - t.apex;
    // A half-width of 60 gives 5 scallops, each 24 wide; narrow tiers still get 3.
    int scallops = std::max(3, static_cast<int>(t.halfWidth / 11));
    cairo_new_path(cr);
    cairo_move_to(cr, cx, t.apex);
    cairo_curve_to(cr, cx + t.halfWidth * 0.3, t.apex + h * 0.35, cx + t.halfWidth * 0.75, t.apex + h * 0.75,
                   cx + t.halfWidth, t.base - h * 0.05);
    double step = t.halfWidth * 2 / scallops;
    for (int i = 0; i < scallops; ++i) {
        double x0 = cx + t.halfWidth - i * step, x1 = x0 - step;
        // The ends sit 0.05h above the base and the control points 0.1h below it, so each scallop
        // dips to about 0.06h under the base.
        cairo_curve_to(cr, x0 - step * 0.1, t.base + h * 0.1, x1 + step * 0.1, t.base + h * 0.1, x1,
                       t.base - h * 0.05);
    }
    cairo_curve_to(cr, cx - t.halfWidth * 0.75, t.apex + h * 0.75, cx - t.halfWidth * 0.3, t.apex + h * 0.35,
                   cx, t.apex);
    cairo_close_path(cr);
}

void Bauble(cairo_t* cr, double x, double y, double r, Rgb c, double u) {
    Circle(cr, x, y, r);
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.4, r * 0.1, x, y, r);
    Stop(g, 0, Lighter(c, 0.6));
    Stop(g, 0.6, c);
    Stop(g, 1, Darker(c, 0.25));
    cairo_set_source(cr, g);
    // The path has to survive the fill because the outline below strokes the same circle. The
    // pattern can be destroyed at once, since the context holds its own reference.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Source(cr, Ink(c));
    cairo_set_line_width(cr, 1.2 * u);
    cairo_stroke(cr);
}

}  // namespace

void DrawConiferTree(cairo_t* cr, const TreeFrame& f, int step) {
    // Mint green darkening to blue spruce; tiers every second level, ornaments every level.
    Rgb needles = Hsv(138 + 5 * step, 0.62, 0.74 - 0.025 * step);
    Rgb bark = Hex(0x7A4A2A);
    int tiers = 3 + step / 2;
    double cx = f.baseX;
    double bottom = f.baseY - f.height * 0.13, top = f.baseY - f.height;
    // Tiers start one pitch apart and are 1.6 pitches tall, so the last apex lands at bottom -
    // (tiers - 1 + 1.6) * pitch, which is exactly top. Changing the 1.6 below means changing the
    // 0.6 here.
    double pitch = (bottom - top) / (tiers + 0.6);
    // The second limit keeps a wide tree inside its canvas.
    double maxHalf = std::min(f.height * 0.42, f.canvasW / 2.0 - 6 * f.u);
    DrawTreeShadow(cr, f, maxHalf * 0.8);
    // The trunk ends inside the lowest tier, which is painted later and hides its upper end.
    DrawTrunk(cr, f, bottom - pitch, 8 + f.height * 0.05, 6 + f.height * 0.03, bark);
    std::vector<Tier> shape;
    for (int i = 0; i < tiers; ++i) {
        double base = bottom - i * pitch;
        // Width shrinks with i but never to nothing: with 3 tiers the top one keeps 1.4 / 3.4,
        // about 41%, of maxHalf, plus the fixed 4.
        shape.push_back({base - pitch * 1.6, base, maxHalf * (1 - i / (tiers + 0.4)) + 4});
    }
    Rng rng(500 + step);
    // Painted from the bottom up, so each tier overlaps the one below it. The cones and baubles
    // draw from the one rng inside this loop, so an extra draw shifts the positions of those that
    // follow.
    for (int i = 0; i < tiers; ++i) {
        const Tier& t = shape[i];
        TierPath(cr, cx, t);
        cairo_pattern_t* g = cairo_pattern_create_linear(cx - t.halfWidth, t.apex, cx + t.halfWidth, t.base);
        Stop(g, 0, Lighter(needles, 0.28));
        Stop(g, 0.5, needles);
        Stop(g, 1, Darker(needles, 0.28));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        Source(cr, Ink(needles));
        cairo_set_line_width(cr, 2.4 * f.u);
        cairo_stroke(cr);
        // Snow covers 18% of the tier's height at step 3 and 54% at step 9, just under the 55%
        // cap.
        if (step >= 3) {
            // Snow settles deeper on the crown each level from here.
            double depth = (t.base - t.apex) * std::min(0.55, 0.18 + 0.06 * (step - 3));
            // The stroke above used up the path, so it is built again as a clip that trims the
            // snow's square corners to the tier. The restore after the fill lifts the clip;
            // without it the cones, baubles and later tiers would be cut off too.
            cairo_save(cr);
            TierPath(cr, cx, t);
            cairo_clip(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, cx - t.halfWidth, t.apex - 2);
            cairo_line_to(cr, cx + t.halfWidth, t.apex - 2);
            cairo_line_to(cr, cx + t.halfWidth, t.apex + depth);
            int waves = 4;
            for (int k = 0; k < waves; ++k) {
                double x0 = cx + t.halfWidth - k * t.halfWidth * 2 / waves, x1 = x0 - t.halfWidth * 2 / waves;
                cairo_curve_to(cr, x0, t.apex + depth + 6 * f.u, x1, t.apex + depth + 6 * f.u, x1,
                               t.apex + depth);
            }
            cairo_close_path(cr);
            FillLit(cr, Hex(0xF4FBFF), t.apex, t.apex + depth, 0, 0.1, 0.08);
            cairo_restore(cr);
        }
        if (step % 2 == 1 && step < 6) {
            // Pine cones hang under the tiers.
            for (int k = -1; k <= 1; k += 2) {
                double x = cx + k * t.halfWidth * rng.Range(0.35, 0.6), y = t.base + 3 * f.u;
                Ellipse(cr, x, y, 3.2 * f.u, 4.6 * f.u);
                FillLit(cr, Hex(0xA0652E), y - 4, y + 4, 1.3 * f.u);
            }
        }
        if (step >= 6) {
            static constexpr uint32_t kBaubles[] = {0xE8343C, 0xFFC93C, 0x3C8CE8, 0xE85AC8};
            // Step 6 uses only the first colour, step 7 the first two, and later steps all four.
            int colours = step == 6 ? 1 : step == 7 ? 2 : 4;
            int count = 2 + (i == 0 ? 1 : 0) + (step >= 8 ? 1 : 0);
            for (int k = 0; k < count; ++k) {
                // Baubles sit at the centres of equal slots across the middle three quarters of
                // the tier: with 3 of them, at -0.5, 0 and 0.5 of the half-width, then nudged by
                // up to 2.
                double x = cx + t.halfWidth * (-0.75 + 1.5 * (k + 0.5) / count) + rng.Range(-2, 2);
                // Adding i shifts the colour order by one on each tier, so with several colours
                // they don't repeat in columns.
                Bauble(cr, x, t.base - 1 * f.u, 4.2 * f.u, Hex(kBaubles[(i + k) % colours]), f.u);
            }
        }
    }
    // Drawn after the tier loop so that no tier covers the lights.
    if (step >= 8) {
        // A string of lights across the middle tiers.
        for (int i = 1; i < tiers - 1; ++i) {
            const Tier& t = shape[i];
            // The tier above hangs down to roughly 0.44 of this tier's height, so 0.6 falls on the
            // part that still shows.
            double y = t.apex + (t.base - t.apex) * 0.6;
            double w = t.halfWidth * 0.62;
            for (int k = 0; k < 5; ++k) {
                double x = cx - w + 2 * w * k / 4.0;
                Glow(cr, x, y + std::sin(k * 1.3) * 2, 5 * f.u, Hex(0xFFF2A0), 0.9);
                Circle(cr, x, y + std::sin(k * 1.3) * 2, 1.8 * f.u);
                Source(cr, Hex(0xFFFBE0));
                cairo_fill(cr);
            }
        }
    }
    if (step == 9) {
        // The star sits on the tip rather than above it, so the next family's first tree is not shorter.
        const double star = top + 8 * f.u;
        Glow(cr, cx, star, 18 * f.u, Hex(0xFFE680), 0.8);
        StarPath(cr, cx, star, 11 * f.u, 4.8 * f.u, 5);
        FillLit(cr, Hex(0xFFD23A), star - 11 * f.u, star + 11 * f.u, 1.8 * f.u);
    }
}

namespace {

// The order matters: DrawFruitTree casts its step straight to this type, and DrawFruit uses the
// value as an index into kColour. A new or moved fruit must change in both places.
enum class Fruit { Apple, Orange, Lemon, Peach, Plum, Pear, Cherry, Berry, Pomegranate, Golden };

void DrawFruit(cairo_t* cr, Fruit kind, double x, double y, double r, double u) {
    static constexpr uint32_t kColour[] = {0xE8402A, 0xFF9A1F, 0xFFE04A, 0xFFB08A, 0x8A45B8,
                                           0xC8DC4A, 0xC8102E, 0x4A6FE0, 0xD8305A, 0xFFC928};
    Rgb c = Hex(kColour[static_cast<int>(kind)]);
    cairo_set_line_width(cr, 1.3 * u);
    // Both stalks meet at one point above the fruit and are stroked first, so the cherries cover
    // their lower ends. Cherry and Berry return early because they are several small shapes, while
    // the code further down shades a single outline.
    if (kind == Fruit::Cherry) {
        Source(cr, Hex(0x5A7A2A));
        cairo_move_to(cr, x - r * 0.6, y + r * 0.2);
        cairo_curve_to(cr, x - r * 0.4, y - r, x, y - r * 1.3, x + r * 0.1, y - r * 1.4);
        cairo_move_to(cr, x + r * 0.7, y + r * 0.3);
        cairo_curve_to(cr, x + r * 0.5, y - r, x + r * 0.2, y - r * 1.2, x + r * 0.1, y - r * 1.4);
        cairo_stroke(cr);
        for (double dx : {-0.6, 0.7}) {
            Circle(cr, x + r * dx, y + r * 0.45, r * 0.62);
            FillLit(cr, c, y - r * 0.2, y + r, 1.2 * u, 0.4);
        }
        return;
    }
    if (kind == Fruit::Berry) {
        for (int k = 0; k < 3; ++k) {
            Circle(cr, x + (k - 1) * r * 0.62, y + (k == 1 ? -r * 0.35 : r * 0.2), r * 0.5);
            FillLit(cr, c, y - r, y + r, 1.1 * u, 0.45);
        }
        return;
    }
    // Each case only leaves a path behind. The shading, the peach's blush and the outline all
    // reuse it, so every fill before the final stroke must preserve it.
    switch (kind) {
        case Fruit::Lemon:
            Ellipse(cr, x, y, r * 1.15, r * 0.85);
            break;
        case Fruit::Pear:
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - r * 1.1);
            cairo_curve_to(cr, x + r * 0.5, y - r * 1.1, x + r * 0.4, y - r * 0.3, x + r * 0.9, y + r * 0.3);
            cairo_curve_to(cr, x + r * 1.1, y + r * 1.1, x - r * 1.1, y + r * 1.1, x - r * 0.9, y + r * 0.3);
            cairo_curve_to(cr, x - r * 0.4, y - r * 0.3, x - r * 0.5, y - r * 1.1, x, y - r * 1.1);
            cairo_close_path(cr);
            break;
        default:
            Circle(cr, x, y, r);
    }
    // The outer radius is 1.1r, and beyond it cairo continues the last colour, which covers the
    // lemon's tips at 1.15r.
    cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, r * 0.1, x, y, r * 1.1);
    Stop(g, 0, Lighter(c, 0.55));
    Stop(g, 0.55, c);
    Stop(g, 1, Darker(c, kind == Fruit::Peach ? 0.05 : 0.22));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (kind == Fruit::Peach) {
        Source(cr, Hex(0xFF6A5A), 0.35);
        cairo_fill_preserve(cr);
    }
    Source(cr, Ink(c));
    cairo_stroke(cr);
    if (kind == Fruit::Pomegranate) {
        StarPath(cr, x, y - r * 0.95, r * 0.4, r * 0.18, 5);
        Source(cr, Darker(c, 0.25));
        cairo_fill(cr);
    } else if (kind != Fruit::Lemon && kind != Fruit::Plum) {
        // Stalk and a small leaf.
        Source(cr, Hex(0x6A4A2A));
        cairo_move_to(cr, x, y - r * 0.8);
        cairo_line_to(cr, x + r * 0.15, y - r * 1.25);
        cairo_stroke(cr);
        LeafPath(cr, x + r * 0.12, y - r * 1.1, r * 0.75, r * 0.28, -0.5);
        Source(cr, Hex(0x5DB043));
        cairo_fill(cr);
    }
    if (kind == Fruit::Golden) Sparkle(cr, x + r * 0.9, y - r * 0.8, r * 0.7, Hex(0xFFFFFF));
}

}  // namespace

void DrawFruitTree(cairo_t* cr, const TreeFrame& f, int step) {
    Rgb leaves = Hsv(112 - 2 * step, 0.6, 0.7);
    RoundTree t = PlanRoundTree(f, 1.05, 7 + step / 3, 130 + step, 0.74);
    DrawRoundTreeTrunk(cr, f, t, Hex(0x85532B), step % 2 ? 3 : -3);
    DrawCrown(cr, t.blobs, leaves, 2.8 * f.u);
    auto kind = static_cast<Fruit>(step);
    // Cherries and berries get a larger r because their parts are only 0.62r and 0.5r in radius.
    double r = (kind == Fruit::Cherry || kind == Fruit::Berry ? 7 : 6.2) * f.u;
    // The margin keeps a round fruit of radius r inside the crown's edge, and centres 2.7r apart
    // leave a gap of 0.7r between two such fruits. Step 0 asks for 6 fruits, step 9 for 15.
    auto spots = Scatter(t.blobs, 6 + step, r + 3, r * 2.7, 150 + step);
    for (auto& s : spots) DrawFruit(cr, kind, s.x, s.y, r, f.u);
    // Laid over the finished tree, fruit included, so it is kept faint to tint the crown without
    // washing it out.
    if (kind == Fruit::Golden) Glow(cr, t.cx, t.cy, t.rx * 1.1, Hex(0xFFE680), 0.18);
}

}  // namespace grovanta::platform::sdl::art
