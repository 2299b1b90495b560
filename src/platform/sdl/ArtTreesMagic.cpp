// The last two families, autumn colours and glowing magical trees, and the golden special trees.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/ArtPainters.h"

namespace grovanta::platform::sdl::art {

namespace {

// Yellow-green through gold, orange and red to plum.
constexpr double kAutumnHue[] = {68, 52, 43, 34, 25, 16, 6, 354, 342, 328};

Rgb AutumnColour(int step, double shift = 0) {
    return Hsv(kAutumnHue[step] + shift, 0.72 + 0.015 * step, 0.92 - 0.022 * step);
}

void FallenLeaf(cairo_t* cr, double x, double y, double size, double angle, Rgb c, double u) {
    DrawLeafShape(cr, x, y, size, angle, c, 1.2 * u);
}

// A glowing toadstool at the foot of a magic tree.
void Mushroom(cairo_t* cr, double x, double y, double u, Rgb cap) {
    Glow(cr, x, y - 6 * u, 12 * u, Lighter(cap, 0.4), 0.6);
    cairo_rectangle(cr, x - 2 * u, y - 7 * u, 4 * u, 7 * u);
    FillLit(cr, Hex(0xF4EEDC), y - 7 * u, y, 1 * u);
    cairo_new_path(cr);
    cairo_arc(cr, x, y - 6 * u, 6.5 * u, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    FillLit(cr, cap, y - 13 * u, y - 6 * u, 1.2 * u);
    Circle(cr, x - 2 * u, y - 9.5 * u, 1.2 * u);
    Circle(cr, x + 2.5 * u, y - 8.5 * u, 0.9 * u);
    Source(cr, Hex(0xFFFFFF), 0.9);
    cairo_fill(cr);
}

// A small glowing lantern hanging from the crown on a thread.
void Lantern(cairo_t* cr, double x, double y, double u) {
    Source(cr, Hex(0x5A4A70), 0.8);
    cairo_set_line_width(cr, 0.9 * u);
    cairo_move_to(cr, x, y - 7 * u);
    cairo_line_to(cr, x, y - 2 * u);
    cairo_stroke(cr);
    Glow(cr, x, y + 4 * u, 11 * u, Hex(0xFFE08A), 0.8);
    RoundedRect(cr, x - 3.5 * u, y - 2 * u, 7 * u, 10 * u, 2.5 * u);
    FillLit(cr, Hex(0xFFC24A), y - 2 * u, y + 8 * u, 1.1 * u);
}

// A crescent moon charm.
void Moon(cairo_t* cr, double x, double y, double r) {
    Glow(cr, x, y, r * 2.2, Hex(0xFFF6C8), 0.7);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, x + r * 0.45, y - r * 0.25, r * 0.85, 2 * M_PI, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillLit(cr, Hex(0xFFF0A0), y - r, y + r, 0.12 * r);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// A pointed crystal standing on the crown's top.
void Crystal(cairo_t* cr, double x, double y, double u, Rgb colour) {
    Glow(cr, x, y - 8 * u, 20 * u, Lighter(colour, 0.5), 0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - 22 * u);
    cairo_line_to(cr, x + 7 * u, y - 8 * u);
    cairo_line_to(cr, x, y + 2 * u);
    cairo_line_to(cr, x - 7 * u, y - 8 * u);
    cairo_close_path(cr);
    FillLit(cr, Lighter(colour, 0.25), y - 22 * u, y + 2 * u, 1.4 * u, 0.5, 0.2);
}

}  // namespace

void DrawAutumnTree(cairo_t* cr, const TreeFrame& f, int step) {
    RoundTree t = PlanRoundTree(f, 0.92, 8 + step / 2, 210 + step, 0.78);
    DrawRoundTreeTrunk(cr, f, t, Hex(0x6F4A33), step % 2 ? -3 : 3);
    std::vector<Rgb> colours;
    for (size_t i = 0; i < t.blobs.size(); ++i)
        colours.push_back(AutumnColour(step, i % 3 == 1 ? 9 : i % 3 == 2 ? -7 : 0));
    DrawCrownColours(cr, t.blobs, colours, 2.8 * f.u);
    Rng rng(600 + step);
    // Leaves in the air, and a pile under the tree that grows with the family.
    for (int i = 0; i < 2 + step; ++i) {
        double x = f.baseX + rng.Range(-t.rx * 1.05, t.rx * 1.05);
        double y = t.cy + t.ry + rng.Range(2, std::max(4.0, f.baseY - t.cy - t.ry - 14));
        FallenLeaf(cr, x, y, 9 * f.u, rng.Range(0, 2 * M_PI), AutumnColour(step, rng.Range(-10, 10)), f.u);
    }
    // The pile: a low mound of leaves round the foot of the trunk.
    int pile = 4 + step;
    double spread = 16 + 2.2 * step;
    for (int i = 0; i < pile; ++i) {
        double dx = rng.Range(-1, 1);
        double x = f.baseX + dx * spread * f.u;
        double y = f.baseY + 1 - rng.Range(0, 5) * (1 - std::fabs(dx)) * f.u;
        FallenLeaf(cr, x, y, 8 * f.u, rng.Range(0, 2 * M_PI), AutumnColour(step, rng.Range(-12, 12)), f.u);
    }
}

void DrawMagicTree(cairo_t* cr, const TreeFrame& f, int step) {
    double hue = 185 + 19 * step;
    Rgb glow = Hsv(hue, 0.45, 1);
    RoundTree t = PlanRoundTree(f, 0.95, 8 + step / 2, 260 + step, 0.76);
    Glow(cr, t.cx, t.cy, std::min(t.rx * 1.7, f.canvasW / 2.0), glow, 0.7);
    // An aura hugging the crown's outline.
    for (auto& b : t.blobs) Glow(cr, b.x, b.y, b.r + 12 * f.u, Lighter(glow, 0.3), 0.55);
    Rgb bark = Hex(0x7C6A9A);
    DrawRoundTreeTrunk(cr, f, t, bark, 0);
    // Glowing veins up the trunk.
    Source(cr, Lighter(glow, 0.4), 0.85);
    cairo_set_line_width(cr, 1.6 * f.u);
    cairo_move_to(cr, f.baseX - 2 * f.u, f.baseY - 4);
    cairo_curve_to(cr, f.baseX + 3 * f.u, f.baseY - 20 * f.u, f.baseX - 3 * f.u, t.cy + t.ry, f.baseX,
                   t.cy + t.ry * 0.6);
    cairo_stroke(cr);
    if (step < 9) {
        DrawCrown(cr, t.blobs, Hsv(hue, 0.46, 0.97), 2.6 * f.u);
    } else {
        // The grandest tree of all wears every colour of the family at once.
        std::vector<Rgb> rainbow;
        for (size_t i = 0; i < t.blobs.size(); ++i) rainbow.push_back(Hsv(185 + 40.0 * i, 0.5, 0.97));
        DrawCrownColours(cr, t.blobs, rainbow, 2.8 * f.u);
    }
    Glow(cr, t.cx - t.rx * 0.1, t.cy - t.ry * 0.1, t.rx * 0.85, Hex(0xFFFFFF), 0.5);
    Rng rng(700 + step);
    auto spots = Scatter(t.blobs, 3 + 2 * step, 6 * f.u, 12 * f.u, 710 + step);
    for (auto& s : spots) Sparkle(cr, s.x, s.y, rng.Range(4, 7) * f.u, Hex(0xFFFFFF), 0.95);
    for (int i = 0; i < std::max(0, step - 2); ++i) {
        // Wisps floating round the crown.
        double a = i * 2 * M_PI / std::max(1, step - 2) + 0.4;
        double x = t.cx + t.rx * 1.02 * std::cos(a), y = t.cy + t.ry * 0.95 * std::sin(a);
        Glow(cr, x, y, 9 * f.u, glow, 0.9);
        Circle(cr, x, y, 2.6 * f.u);
        Source(cr, Hex(0xFFFFFF));
        cairo_fill(cr);
    }
    // Each level adds a charm of its own, so neighbours differ by more than their hue:
    // toadstools from 52, a crescent moon from 54, lanterns from 56, a crystal on 58 and 59.
    Rgb cap = Hsv(hue + 150, 0.55, 0.95);
    for (int i = 0; i < std::min(step, 4); ++i) {
        double side = i % 2 ? 1 : -1;
        Mushroom(cr, f.baseX + side * (16 + 9 * (i / 2)) * f.u, f.baseY - (i / 2) * 2 * f.u, f.u, cap);
    }
    if (step >= 3 && step < 9) Moon(cr, t.cx + t.rx * 0.55, t.cy - t.ry * 0.5, 11 * f.u);
    if (step >= 5 && step < 9) {
        for (int i = 0; i < step - 3; ++i) {
            double a = 0.35 + i * (M_PI - 0.7) / std::max(1, step - 4);
            Lantern(cr, t.cx - t.rx * 0.85 * std::cos(a), t.cy + t.ry * 0.7 * std::sin(a) + 4 * f.u, f.u);
        }
    }
    if (step == 7 || step == 8) Crystal(cr, t.cx, t.cy - t.ry * 0.45, 1.3 * f.u, glow);
    if (step == 9) {
        double top = t.cy - t.ry;
        Glow(cr, t.cx, top, 26 * f.u, Hex(0xFFF6C0), 0.9);
        StarPath(cr, t.cx, top, 14 * f.u, 6 * f.u, 5);
        FillLit(cr, Hex(0xFFF3A0), top - 14, top + 14, 2 * f.u);
    }
}

void DrawSpecialTree(cairo_t* cr, const TreeFrame& f, int index) {
    RoundTree t = PlanRoundTree(f, 0.86, 9, 800 + index, 0.7);
    // A short sunburst just round the crown: no ordinary tree has one, and it stays close enough
    // that the tree behind still shows.
    cairo_save(cr);
    const double inner = t.rx * 0.8, outer = t.rx * 1.28;
    cairo_pattern_t* fade = cairo_pattern_create_radial(t.cx, t.cy, inner, t.cx, t.cy, outer);
    Stop(fade, 0, Hex(0xFFE66E), 0.75);
    Stop(fade, 1, Hex(0xFFE66E), 0);
    cairo_set_source(cr, fade);
    for (int i = 0; i < 14; ++i) {
        double a = i * 2 * M_PI / 14 + index * 0.11, w = 0.1;
        cairo_move_to(cr, t.cx + inner * std::cos(a), t.cy + inner * std::sin(a));
        cairo_line_to(cr, t.cx + outer * std::cos(a - w), t.cy + outer * std::sin(a - w));
        cairo_line_to(cr, t.cx + outer * std::cos(a + w), t.cy + outer * std::sin(a + w));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
    Glow(cr, t.cx, t.cy, t.rx * 1.15, Hex(0xFFD84A), 0.5);
    DrawRoundTreeTrunk(cr, f, t, Hex(0xC99A4E), 0);
    DrawCrown(cr, t.blobs, Hex(0xFFD43C), 2.8 * f.u);
    Glow(cr, t.cx - t.rx * 0.15, t.cy - t.ry * 0.2, t.rx * 0.8, Hex(0xFFFDE8), 0.65);
    // Each special tree carries its own gem, twelve hues round the wheel.
    Rgb gem = Hsv(index * 30.0, 0.75, 0.95);
    double gx = t.cx, gy = t.cy + t.ry * 0.1, gr = 15 * f.u;
    Glow(cr, gx, gy, gr * 2.2, Lighter(gem, 0.4), 0.9);
    cairo_new_path(cr);
    cairo_move_to(cr, gx - gr, gy - gr * 0.35);
    cairo_line_to(cr, gx - gr * 0.5, gy - gr * 0.85);
    cairo_line_to(cr, gx + gr * 0.5, gy - gr * 0.85);
    cairo_line_to(cr, gx + gr, gy - gr * 0.35);
    cairo_line_to(cr, gx, gy + gr);
    cairo_close_path(cr);
    FillLit(cr, gem, gy - gr, gy + gr, 2 * f.u, 0.45, 0.3);
    Source(cr, Hex(0xFFFFFF), 0.55);
    cairo_move_to(cr, gx - gr, gy - gr * 0.35);
    cairo_line_to(cr, gx + gr, gy - gr * 0.35);
    cairo_move_to(cr, gx - gr * 0.35, gy - gr * 0.35);
    cairo_line_to(cr, gx, gy + gr * 0.9);
    cairo_line_to(cr, gx + gr * 0.35, gy - gr * 0.35);
    cairo_set_line_width(cr, 1.2 * f.u);
    cairo_stroke(cr);
    auto spots = Scatter(t.blobs, 8, 6 * f.u, 16 * f.u, 820 + index);
    for (auto& s : spots) Sparkle(cr, s.x, s.y, 6 * f.u, Hex(0xFFFFFF));
}

// A dark edge round the whole tree, a little outside its own outlines: where a tree stands in
// front of its neighbour on the tile behind (the same screen column, or a crown reaching over),
// the edge parts the two, so two trees never read as one tall plant. The ground shadow is left
// out of it, so only the tree itself is edged.
void EdgeSilhouette(cairo_t* cr, int width, int height, double radius = 2.2) {
    cairo_surface_t* target = cairo_get_target(cr);
    cairo_surface_flush(target);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    const unsigned char* src = cairo_image_surface_get_data(target);
    unsigned char* dst = cairo_image_surface_get_data(mask);
    const int srcStride = cairo_image_surface_get_stride(target),
              dstStride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t argb = 0;
            std::memcpy(&argb, src + y * srcStride + 4 * x, 4);
            dst[y * dstStride + x] = (argb >> 24) > 150 ? 255 : 0;
        }
    cairo_surface_mark_dirty(mask);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
    Source(cr, Hex(0x2A1C10), 0.5);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_mask_surface(cr, mask, radius * std::cos(a), radius * std::sin(a));
    }
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

Picture PaintTree(int level) { return PaintTreeAt(level, 1); }

Picture PaintTreeAt(int level, double scale) {
    static void (*const kFamilies[])(cairo_t*, const TreeFrame&, int) = {
        DrawSaplingTree, DrawBlossomTree, DrawConiferTree, DrawFruitTree, DrawAutumnTree, DrawMagicTree,
    };
    TreeFrame f = MakeTreeFrame(level);
    const int width = std::max(1, static_cast<int>(std::lround(f.canvasW * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(f.canvasH * scale)));
    Canvas canvas(width, height);
    cairo_save(canvas.cr());
    cairo_scale(canvas.cr(), scale, scale);
    kFamilies[(f.level - 1) / kFamilySize](canvas.cr(), f, (f.level - 1) % kFamilySize);
    cairo_restore(canvas.cr());
    EdgeSilhouette(canvas.cr(), width, height, 2.2 * scale);
    return canvas.Finish(0.5f, static_cast<float>(f.baseY / f.canvasH));
}

Picture PaintSpecialTree(int number) {
    TreeFrame f = MakeSpecialFrame();
    Canvas canvas(f.canvasW, f.canvasH);
    DrawSpecialTree(canvas.cr(), f, number - kFirstSpecial);
    EdgeSilhouette(canvas.cr(), f.canvasW, f.canvasH);
    return canvas.Finish(0.5f, static_cast<float>(f.baseY / f.canvasH));
}

}  // namespace grovanta::platform::sdl::art
