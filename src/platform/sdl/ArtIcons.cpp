// Item icons: currencies, potions and the little rewards, 96x96 each.
#include <cmath>
#include <string_view>

#include "platform/sdl/ArtPainters.h"

namespace grovanta::platform::sdl::art {

namespace {

// Draws item icons as layered cairo shapes at fixed coordinates on a square canvas, with y growing
// downwards. PaintIcon first offers the name to PaintControlIcon, and only if that gives nothing
// makes a canvas, runs the one matching painter on it and returns the finished pixels. Painters
// work back to front, so the order of their calls decides what hides what. They share one context
// within a picture, so a clip, dash or transform lasts until it is undone; the save and restore
// pairs keep those local.
constexpr int kIcon = 96;
constexpr double kLine = 3;

void LeafIcon(cairo_t* cr) {
    Rgb green = Hex(0x5DBB45);
    Source(cr, Hex(0x6B4A2A));
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 22, 78);
    cairo_line_to(cr, 34, 64);
    cairo_stroke(cr);
    LeafPath(cr, 30, 68, 64, 26, -M_PI / 4);
    FillLit(cr, green, 10, 80, kLine, 0.35, 0.2);
    Source(cr, Darker(green, 0.35));
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, 32, 66);
    cairo_line_to(cr, 72, 26);
    // Side veins branch from points on the midrib, where x + y stays 98: i = 1 gives (42, 56), i =
    // 3 gives (62, 36). They join the midrib's path, so the single stroke below draws them all.
    for (int i = 1; i <= 3; ++i) {
        double x = 32 + i * 10, y = 66 - i * 10;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 2, y - 11);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 11, y + 2);
    }
    cairo_stroke(cr);
    // A thin gloss, turned 0.5 rad further up than the leaf itself so that it lies beside the
    // midrib.
    LeafPath(cr, 40, 52, 22, 6, -M_PI / 4 - 0.5);
    Source(cr, Hex(0xFFFFFF), 0.35);
    cairo_fill(cr);
}

void DiamondIcon(cairo_t* cr) {
    Rgb cyan = Hex(0x38CFFF);
    cairo_new_path(cr);
    Polygon(cr, {{12, 36}, {28, 16}, {68, 16}, {84, 36}, {48, 84}});
    FillLit(cr, cyan, 16, 84, kLine, 0.3, 0.25);
    // Facets: a lighter table on top, darker pavilion on the right.
    Polygon(cr, {{28, 16}, {36, 36}, {60, 36}, {68, 16}});
    Source(cr, Lighter(cyan, 0.55));
    cairo_fill(cr);
    Polygon(cr, {{60, 36}, {84, 36}, {48, 84}});
    Source(cr, Darker(cyan, 0.25), 0.6);
    cairo_fill(cr);
    Source(cr, Ink(cyan), 0.6);
    cairo_set_line_width(cr, 1.5);
    // The crease lines reuse the facets' corners: one across the widest level at y = 36, two
    // meeting at the bottom point (48, 84). Move a corner and the polygons above must move with
    // it.
    cairo_move_to(cr, 12, 36);
    cairo_line_to(cr, 84, 36);
    cairo_move_to(cr, 36, 36);
    cairo_line_to(cr, 48, 84);
    cairo_line_to(cr, 60, 36);
    cairo_stroke(cr);
    Sparkle(cr, 30, 26, 9, Hex(0xFFFFFF));
}

void PotionIcon(cairo_t* cr, Rgb liquid) {
    Rgb glass = Hex(0xE6F4FF);
    // Neck and body, drawn as one glass outline.
    cairo_new_path(cr);
    RoundedRect(cr, 38, 14, 20, 26, 4);
    Circle(cr, 48, 60, 28);
    Source(cr, Ink(liquid));
    // The stroke is centred on the path, so half of its 6 units falls inside. The glass fill then
    // covers that half, and with it the lines where neck and body cross, leaving a 3 unit rim
    // outside.
    cairo_set_line_width(cr, kLine * 2);
    cairo_stroke_preserve(cr);
    Source(cr, glass, 0.9);
    cairo_fill(cr);
    // The liquid: lower two thirds of the body, with a bright surface line.
    cairo_save(cr);
    // The clip circle is 3 smaller than the body, which leaves a band of glass round the liquid.
    // It holds for the surface line and bubbles too, until the restore.
    Circle(cr, 48, 60, 25);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 50, kIcon, kIcon);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 50, 0, 88);
    Stop(g, 0, Lighter(liquid, 0.25));
    Stop(g, 1, Darker(liquid, 0.25));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // At y = 50 the clip circle is only about 22.9 wide to each side, so it trims the ends of this
    // 25 wide ellipse flush with the glass.
    Ellipse(cr, 48, 50, 25, 4);
    Source(cr, Lighter(liquid, 0.5));
    cairo_fill(cr);
    for (auto [x, y, r] : {std::tuple{40.0, 70.0, 3.5}, {56.0, 64.0, 2.5}, {50.0, 78.0, 2.0}}) {
        Circle(cr, x, y, r);
        Source(cr, Hex(0xFFFFFF), 0.6);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The gloss spans y 40 to 60, across the liquid's surface at 50, so it reads as a reflection
    // on the glass and not in the liquid.
    Ellipse(cr, 36, 50, 5, 10);
    Source(cr, Hex(0xFFFFFF), 0.7);
    cairo_fill(cr);
    // Cork.
    RoundedRect(cr, 36, 8, 24, 12, 4);
    FillLit(cr, Hex(0xC48A4A), 8, 20, 2.5);
}

void KeyIcon(cairo_t* cr) {
    Rgb gold = Hex(0xFFC83A);
    cairo_save(cr);
    // The key is laid out flat round the origin, then turned 45 degrees: its ring at (-22, 0)
    // lands near (32, 64), lower left, and the shaft points to the upper right.
    cairo_translate(cr, 48, 48);
    cairo_rotate(cr, -M_PI / 4);
    cairo_new_path(cr);
    // Ring, shaft and two teeth overlap by 2 units each and share one path. The fill after the
    // stroke hides the seams, so they look like one piece.
    Circle(cr, -22, 0, 16);
    RoundedRect(cr, -8, -6, 42, 12, 3);
    RoundedRect(cr, 20, 4, 8, 12, 2);
    RoundedRect(cr, 8, 4, 7, 9, 2);
    Source(cr, Ink(gold));
    cairo_set_line_width(cr, kLine * 2);
    cairo_stroke_preserve(cr);
    // The gradient is set under the rotation and turns with the key, which puts the light on its
    // upper left side.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -16, 0, 16);
    Stop(g, 0, Lighter(gold, 0.4));
    Stop(g, 1, Darker(gold, 0.15));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The hole is painted in the outline colour, not cut out, so the background doesn't show
    // through.
    Circle(cr, -22, 0, 6);
    Source(cr, Ink(gold));
    cairo_fill(cr);
    cairo_restore(cr);
}

void TicketIcon(cairo_t* cr) {
    Rgb pink = Hex(0xFF7A9A);
    cairo_save(cr);
    cairo_translate(cr, 48, 48);
    cairo_rotate(cr, -0.3);
    cairo_new_path(cr);
    // The notches are cut out with the even-odd rule.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RoundedRect(cr, -38, -22, 76, 44, 6);
    Circle(cr, -38, 0, 8);
    Circle(cr, 38, 0, 8);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -22, 0, 22);
    Stop(g, 0, Lighter(pink, 0.3));
    Stop(g, 1, Darker(pink, 0.1));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Source(cr, Ink(pink));
    cairo_set_line_width(cr, kLine);
    cairo_stroke(cr);
    // The tear line is 36 long, which fits five dashes and four gaps of 4, so it starts and ends
    // on a dash.
    double dashes[] = {4, 4};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 2);
    Source(cr, Hex(0xFFFFFF), 0.8);
    cairo_move_to(cr, -18, -18);
    cairo_line_to(cr, -18, 18);
    cairo_stroke(cr);
    // Dashes are context state; without this reset the star's outline would be dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0);
    StarPath(cr, 10, 0, 14, 6, 5);
    FillLit(cr, Hex(0xFFE04A), -14, 14, 2);
    cairo_restore(cr);
}

void GiftIcon(cairo_t* cr) {
    Rgb red = Hex(0xF0504A), ribbon = Hex(0xFFD23A);
    RoundedRect(cr, 16, 42, 64, 42, 6);
    FillLit(cr, red, 42, 84, kLine);
    // The lid starts at 30 and reaches 46, overlapping the box top at 42 so that no gap shows
    // between them.
    RoundedRect(cr, 10, 30, 76, 16, 5);
    FillLit(cr, Lighter(red, 0.1), 30, 46, kLine);
    cairo_rectangle(cr, 41, 30, 14, 54);
    FillLit(cr, ribbon, 30, 84, 2);
    // The bow: two loops and a knot.
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 48, 30);
        // `side` mirrors the loop about x = 48. Its control points lie outside the shape: the
        // curve itself peaks near y = 14, though they reach up to 6.
        cairo_curve_to(cr, 48 + side * 8, 6, 48 + side * 34, 12, 48 + side * 8, 30);
        cairo_close_path(cr);
        FillLit(cr, ribbon, 10, 30, 2.5);
    }
    Circle(cr, 48, 29, 6);
    FillLit(cr, ribbon, 23, 35, 2.5);
}

void StarIcon(cairo_t* cr) {
    StarPath(cr, 48, 52, 42, 19, 5);
    FillLit(cr, Hex(0xFFCE2E), 10, 90, kLine * 1.3, 0.4, 0.2);
    StarPath(cr, 48, 52, 26, 11, 5);
    Source(cr, Hex(0xFFFFFF), 0.25);
    cairo_fill(cr);
    Sparkle(cr, 34, 36, 7, Hex(0xFFFFFF));
}

void LockIcon(cairo_t* cr) {
    Rgb metal = Hex(0xFFB43A);
    cairo_new_path(cr);
    // With y downwards, the angles from pi to 2 pi trace the upper half of the circle, from (28,
    // 40) over the top to (68, 40).
    cairo_arc(cr, 48, 40, 20, M_PI, 2 * M_PI);
    Source(cr, Ink(Hex(0x9AA4B0)));
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    Source(cr, Hex(0xC8D0DA));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    // The legs end at 46, below the body's top edge at 42, so the body must be drawn after them to
    // hide their ends.
    cairo_move_to(cr, 28, 40);
    cairo_line_to(cr, 28, 46);
    cairo_move_to(cr, 68, 40);
    cairo_line_to(cr, 68, 46);
    cairo_stroke(cr);
    RoundedRect(cr, 18, 42, 60, 44, 10);
    FillLit(cr, metal, 42, 86, kLine);
    Circle(cr, 48, 60, 6);
    cairo_rectangle(cr, 45, 60, 6, 14);
    Source(cr, Ink(metal));
    cairo_fill(cr);
}

void RouletteIcon(cairo_t* cr) {
    static constexpr uint32_t kSegments[] = {0xFF6B6B, 0xFFC93A, 0x5DBB45, 0x38CFFF, 0x8C7CF0, 0xFF8ED0};
    Circle(cr, 48, 50, 40);
    Source(cr, Hex(0x6A3E1E));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        // Starting at the centre makes cairo_arc add the wedge's first straight side. Wedges cover
        // 60 degrees each, clockwise from the top: i = 0 runs from -90 to -30 degrees.
        cairo_move_to(cr, 48, 50);
        cairo_arc(cr, 48, 50, 35, -M_PI / 2 + i * M_PI / 3, -M_PI / 2 + (i + 1) * M_PI / 3);
        cairo_close_path(cr);
        Source(cr, Hex(kSegments[i]));
        cairo_fill_preserve(cr);
        Source(cr, Hex(0xFFFFFF), 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    Circle(cr, 48, 50, 8);
    FillLit(cr, Hex(0xFFD23A), 42, 58, 2);
    // The pointer at the top.
    Polygon(cr, {{40, 4}, {56, 4}, {48, 20}});
    FillLit(cr, Hex(0xF0504A), 4, 20, 2.5);
}

void BoxIcon(cairo_t* cr) {
    Rgb card = Hex(0xD9A066);
    // Front, top and side of a carton.
    Polygon(cr, {{14, 36}, {60, 36}, {60, 86}, {14, 86}});
    FillLit(cr, card, 36, 86, kLine);
    // Depth is a shift of (22, -22) from the front face: (14, 36) goes to (36, 14) and (60, 86) to
    // (82, 64). The tape's top strip follows the same slant.
    Polygon(cr, {{14, 36}, {36, 14}, {82, 14}, {60, 36}});
    FillLit(cr, Lighter(card, 0.25), 14, 36, kLine);
    Polygon(cr, {{60, 36}, {82, 14}, {82, 64}, {60, 86}});
    FillLit(cr, Darker(card, 0.2), 14, 86, kLine);
    // Tape.
    Polygon(cr, {{30, 36}, {52, 14}, {62, 14}, {40, 36}});
    cairo_rectangle(cr, 30, 36, 10, 14);
    Source(cr, Hex(0xF4DDB0));
    cairo_fill(cr);
}

// The mark of a button that plays a video: a small screen with a play triangle,
// dark so it reads on green, amber and cream alike.
void VideoIcon(cairo_t* cr) {
    Rgb screen = Hex(0x3B3F58);
    RoundedRect(cr, 8, 18, 80, 60, 14);
    FillLit(cr, screen, 18, 78, kLine, 0.25, 0.15);
    // The triangle sits right of the middle by its edges, but its centre of mass is at x = 47.3,
    // so it looks centred.
    Polygon(cr, {{38, 32}, {38, 64}, {66, 48}});
    Source(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
}

// The eraser item: a pink rubber block with its blue sleeve, tipped as if in use;
// nothing like the red cross that closes a window.
void EraserIcon(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 48, 50);
    cairo_rotate(cr, -M_PI / 5);
    RoundedRect(cr, -36, -16, 72, 32, 8);
    FillLit(cr, Hex(0xFF8FA8), -16, 16, kLine, 0.35, 0.2);
    // The sleeve covers the right half of the block, which the rotation lifts, leaving the bare
    // pink end down at the lower left.
    RoundedRect(cr, 2, -16, 34, 32, 6);
    FillLit(cr, Hex(0x4A8BE8), -16, 16, kLine, 0.3, 0.2);
    cairo_restore(cr);
    // Crumbs where it rubbed.
    Source(cr, Hex(0xFFB8C8));
    for (double x : {22.0, 32.0, 40.0}) {
        // The crumbs climb slightly to the right, from y = 84 to 78.6. Filling one at a time keeps
        // cairo_arc from joining them with a line.
        cairo_arc(cr, x, 84 - (x - 22) * 0.3, 3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void TreeIcon(cairo_t* cr) {
    TreeFrame f;
    f.canvasW = kIcon, f.canvasH = kIcon;
    f.baseX = 48, f.baseY = 88, f.height = 80, f.u = 1.1;
    // Trunk and crown come from the same plan, so they fit together; the crown is drawn second and
    // covers the top of the trunk.
    RoundTree t = PlanRoundTree(f, 1.0, 6, 5, 0.78);
    DrawRoundTreeTrunk(cr, f, t, Hex(0x8B5A2B));
    DrawCrown(cr, t.blobs, Hex(0x5DBB45), 3);
}

}  // namespace

// A gold cup on a stepped foot, with two handles and a star on its bowl.
void TrophyIcon(cairo_t* cr) {
    const Rgb gold = Hex(0xFFC43A);
    // The handles, behind the bowl.
    cairo_new_path(cr);
    cairo_arc(cr, 24, 34, 12, M_PI / 2, 3 * M_PI / 2);
    // Without a new sub-path, the second arc would be joined to the first by a line across the
    // cup. The right handle runs backwards from pi / 2 to -pi / 2 to bulge outwards.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 72, 34, 12, M_PI / 2, -M_PI / 2);
    Source(cr, Ink(gold));
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    Source(cr, gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The bowl.
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 16);
    cairo_line_to(cr, 74, 16);
    // The two curves mirror each other about x = 48 and meet at the bowl's lowest point, (48, 62).
    cairo_curve_to(cr, 74, 46, 64, 60, 48, 62);
    cairo_curve_to(cr, 32, 60, 22, 46, 22, 16);
    cairo_close_path(cr);
    FillLit(cr, gold, 16, 62, kLine);
    // The stem and the foot.
    cairo_rectangle(cr, 42, 60, 12, 12);
    FillLit(cr, gold, 60, 72, kLine);
    RoundedRect(cr, 28, 72, 40, 14, 4);
    FillLit(cr, Hex(0xC9863A), 72, 86, kLine);
    StarPath(cr, 48, 36, 12, 5.5, 5);
    Source(cr, Hex(0xFFFFFF), 0.75);
    cairo_fill(cr);
    Sparkle(cr, 32, 26, 5, Hex(0xFFFFFF));
}

// Control glyphs win if both sets know a name. Matching is exact, and an unknown name returns an
// empty picture before Finish is reached.
Picture PaintIcon(const std::string& name) {
    Picture control = PaintControlIcon(name);
    if (control.width > 0) return control;
    Canvas canvas(kIcon, kIcon);
    cairo_t* cr = canvas.cr();
    std::string_view n = name;
    if (n == "Leaf")
        LeafIcon(cr);
    else if (n == "Diamond")
        DiamondIcon(cr);
    else if (n == "PotionBlue")
        PotionIcon(cr, Hex(0x3A7BFF));
    else if (n == "PotionRed")
        PotionIcon(cr, Hex(0xFF3B4A));
    else if (n == "PotionPurple")
        PotionIcon(cr, Hex(0xA44BFF));
    else if (n == "Key")
        KeyIcon(cr);
    else if (n == "Ticket")
        TicketIcon(cr);
    else if (n == "GiftBox")
        GiftIcon(cr);
    else if (n == "Star")
        StarIcon(cr);
    else if (n == "Lock")
        LockIcon(cr);
    else if (n == "Roulette")
        RouletteIcon(cr);
    else if (n == "Box")
        BoxIcon(cr);
    else if (n == "Tree")
        TreeIcon(cr);
    else if (n == "Video")
        VideoIcon(cr);
    else if (n == "Eraser")
        EraserIcon(cr);
    else if (n == "Trophy")
        TrophyIcon(cr);
    else
        return {};
    return canvas.Finish();
}

}  // namespace grovanta::platform::sdl::art
