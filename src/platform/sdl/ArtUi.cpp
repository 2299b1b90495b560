// Buttons, panels, bars and tabs. Most are drawn to be 9-sliced: the corners (sliceBorder wide)
// keep their size and the middle stretches, so one small picture serves every size of button.
#include <cmath>
#include <string_view>

#include "platform/sdl/ArtPainters.h"

namespace grovanta::platform::sdl::art {

namespace {

const Rgb kCream = Hex(0xFFF6E0);
// Panel, BarTrack and Tab all take their frame or outline from this brown, so changing it
// recolours all three.
const Rgb kBrown = Hex(0x8A5A2E);

// A blurred shadow faked by stacking widening, faint rounded rects.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double spread,
                double alpha) {
    // Each of the six layers has a sixth of alpha. They all overlap in the middle, where 0.35
    // builds up to about 0.30, while the outermost ring gets a single layer of about 0.06; that
    // difference is the soft edge.
    const int layers = 6;
    for (int i = layers; i >= 1; --i) {
        // spread is a double, so this is not integer division: a spread of 5 gives 5, 4.17 and so
        // on down to 0.83. The radius grows by the same amount, which keeps the rings concentric.
        double grow = spread * i / layers;
        RoundedRect(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, radius + grow);
        cairo_set_source_rgba(cr, 0.16, 0.1, 0.04, alpha / layers);
        cairo_fill(cr);
    }
}

// A chunky mobile-game button: a darker lip below, the top-lit face, a gloss on the upper half.
Picture Button(Rgb face) {
    // The canvas has to hold the shadow as well as the button. The shadow reaches 5 px beyond its
    // rect, from 3 to 117 across and from 7 to 85 down, and so just fits in 120 x 88.
    Canvas canvas(120, 88);
    cairo_t* cr = canvas.cr();
    SoftShadow(cr, 8, 12, 104, 68, 16, 5, 0.35);
    // The lip has the same shape as the face but sits 5 px lower, so after the face is painted it
    // shows as a strip from y 74 to 79.
    RoundedRect(cr, 6, 9, 108, 70, 16);
    Source(cr, Darker(face, 0.38));
    cairo_fill(cr);
    RoundedRect(cr, 6, 4, 108, 70, 16);
    FillLit(cr, face, 4, 74, 2.5, 0.28, 0.12);
    RoundedRect(cr, 12, 8, 96, 28, 12);
    FillVertical(cr, 8, 36, {{0, Hex(0xFFFFFF), 0.45}, {1, Hex(0xFFFFFF), 0.08}});
    // The border must take in the whole rounded corner, or stretching would distort the curve.
    // Here the face starts at x 6 and has a radius of 16, so the curve ends at 22, inside 28.
    return canvas.Finish(0.5f, 0.5f, 28);
}

// Painted from back to front: shadow, brown frame, cream card. The card is inset 5 px from the
// frame at the top, left, right and bottom, and that gap is the visible wooden edge.
Picture Panel() {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.cr();
    SoftShadow(cr, 8, 12, 112, 110, 20, 7, 0.4);
    RoundedRect(cr, 6, 6, 116, 114, 20);
    Source(cr, kBrown);
    cairo_fill(cr);
    RoundedRect(cr, 11, 11, 106, 104, 16);
    FillVertical(cr, 11, 115, {{0, Lighter(kCream, 0.4)}, {0.2, kCream}, {1, Darker(kCream, 0.05)}});
    // A faint inner line, as if the cream card were set into the wooden frame.
    RoundedRect(cr, 14, 14, 100, 98, 13);
    Source(cr, Darker(kCream, 0.12), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return canvas.Finish(0.5f, 0.5f, 36);
}

Picture PanelDark() {
    Canvas canvas(128, 128);
    cairo_t* cr = canvas.cr();
    SoftShadow(cr, 8, 10, 112, 112, 20, 6, 0.3);
    RoundedRect(cr, 6, 6, 116, 116, 20);
    // The stroke below builds no path of its own; it outlines the one this fill leaves behind,
    // which is what the trailing true is for. The same pairing recurs in the other outlined
    // shapes.
    FillVertical(cr, 6, 122, {{0, Hex(0x3A3050), 0.86}, {1, Hex(0x241E34), 0.9}}, true);
    Source(cr, Hex(0xFFFFFF), 0.22);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return canvas.Finish(0.5f, 0.5f, 30);
}

Picture BarTrack() {
    Canvas canvas(128, 36);
    cairo_t* cr = canvas.cr();
    // This pale shape lies 1 px lower and is 1 px taller than the track, so it shows as a light
    // rim from y 32 to 34. It also shines through the translucent track.
    RoundedRect(cr, 2, 3, 124, 31, 15);
    Source(cr, Hex(0xFFFFFF), 0.5);
    cairo_fill(cr);
    RoundedRect(cr, 2, 2, 124, 30, 15);
    FillVertical(cr, 2, 32, {{0, Hex(0x4A3020), 0.8}, {0.35, Hex(0x6A4A30), 0.6}, {1, Hex(0x7A5A3C), 0.5}},
                 true);
    Source(cr, kBrown);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // 17 is the 2 px margin plus the 15 px radius. Top and bottom borders use 34 of the 36 rows,
    // leaving a 2 px middle to stretch.
    return canvas.Finish(0.5f, 0.5f, 17);
}

// Canvas, outline and border equal those of BarTrack, so a fill drawn over a track of the same
// size lines up with it. Change them together.
Picture BarFill() {
    Canvas canvas(128, 36);
    cairo_t* cr = canvas.cr();
    RoundedRect(cr, 2, 2, 124, 30, 15);
    FillVertical(cr, 2, 32, {{0, Hex(0xA8EC72)}, {0.5, Hex(0x6CCB52)}, {1, Hex(0x3E9A3E)}}, true);
    Source(cr, Hex(0x2E7A2E));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RoundedRect(cr, 10, 6, 108, 9, 4.5);
    Source(cr, Hex(0xFFFFFF), 0.45);
    cairo_fill(cr);
    return canvas.Finish(0.5f, 0.5f, 17);
}

Picture Tab(bool on) {
    Canvas canvas(128, 72);
    cairo_t* cr = canvas.cr();
    Rgb face = on ? kCream : Hex(0xE2C994);
    // The selected tab starts 6 px higher than the others, while both end at the bottom edge of
    // the canvas.
    double top = on ? 2 : 8;
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 72);
    // cairo_arc first draws a line from the current point to the start of the arc, which makes the
    // left side. With y pointing down, the angles run from the left over the top.
    cairo_arc(cr, 19, top + 16, 16, M_PI, 3 * M_PI / 2);
    cairo_arc(cr, 109, top + 16, 16, 3 * M_PI / 2, 2 * M_PI);
    cairo_line_to(cr, 125, 72);
    cairo_close_path(cr);
    FillVertical(cr, top, 72, {{0, Lighter(face, 0.35)}, {0.4, face}, {1, Darker(face, on ? 0.02 : 0.1)}},
                 true);
    Source(cr, kBrown);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The marker spans x 40 to 88, between the 24 px side borders, so it widens with the tab. Its
    // rows, 7 to 13, lie in the top border and keep their height.
    if (on) {
        RoundedRect(cr, 40, 7, 48, 6, 3);
        Source(cr, Hex(0x4CB050));
        cairo_fill(cr);
    }
    return canvas.Finish(0.5f, 0.5f, 24);
}

// White multiplied by a tint gives exactly that tint, so one picture can serve for a disc of
// whatever colour is wanted. The radius of 63 leaves a 1 px margin for the smoothed edge.
Picture WhiteCircle() {
    Canvas canvas(128, 128);
    Circle(canvas.cr(), 64, 64, 63);
    cairo_set_source_rgb(canvas.cr(), 1, 1, 1);
    cairo_fill(canvas.cr());
    return canvas.Finish();
}

// The roulette wheel: six segments in alternating warm colours with a rim of
// pegs. Segment k (the prize at 60k degrees) is centred 60k degrees clockwise
// from the top, where the arrow stops for it.
Picture Wheel() {
    const double size = 360, c = size / 2, r = c - 10;
    Canvas canvas(static_cast<int>(size), static_cast<int>(size));
    cairo_t* cr = canvas.cr();
    SoftShadow(cr, c - r, c - r + 6, 2 * r, 2 * r, r, 6, 0.35);
    const Rgb colours[] = {Hex(0xFFB43A), Hex(0xFFF1C2), Hex(0x6FCF5A), Hex(0xFFF1C2), Hex(0x38CFFF), Hex(0xFFF1C2)};
    for (int k = 0; k < 6; ++k) {
        // Cairo's angles run clockwise from the right; the top is -90 degrees.
        const double mid = (-90.0 + 60.0 * k) * M_PI / 180.0, half = 30.0 * M_PI / 180.0;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, r, mid - half, mid + half);
        cairo_close_path(cr);
        Source(cr, colours[k]);
        cairo_fill_preserve(cr);
        Source(cr, kBrown, 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    Circle(cr, c, c, r);
    Source(cr, kBrown);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    for (int k = 0; k < 6; ++k) {
        const double at = (-90.0 + 30.0 + 60.0 * k) * M_PI / 180.0;
        Circle(cr, c + std::cos(at) * r, c + std::sin(at) * r, 7);
        Source(cr, Hex(0xFFE08A));
        cairo_fill(cr);
    }
    Circle(cr, c, c, 26);
    Source(cr, kBrown);
    cairo_fill(cr);
    return canvas.Finish();
}

// The wheel's arrow: a pointer from the hub to the rim, pointing up at rest.
Picture WheelArrow() {
    Canvas canvas(60, 360);
    cairo_t* cr = canvas.cr();
    cairo_move_to(cr, 30, 22);
    cairo_line_to(cr, 50, 180);
    cairo_line_to(cr, 30, 196);
    cairo_line_to(cr, 10, 180);
    cairo_close_path(cr);
    Source(cr, Hex(0xFF6B4A));
    cairo_fill_preserve(cr);
    Source(cr, Darker(Hex(0xFF6B4A), 0.4));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return canvas.Finish();
}

Picture Dim() {
    // The colour is uniform, so a tiny picture can be stretched to any size without visible loss.
    Canvas canvas(16, 16);
    cairo_set_source_rgba(canvas.cr(), 0.05, 0.04, 0.08, 0.6);
    cairo_paint(canvas.cr());
    return canvas.Finish();
}

// A small dark badge for counts over a button face: white figures read on it whatever the face's colour.
Picture Badge() {
    Canvas canvas(64, 36);
    cairo_t* cr = canvas.cr();
    RoundedRect(cr, 1.5, 1.5, 61, 33, 16.5);
    FillVertical(cr, 1.5, 34.5, {{0, Hex(0x5A3A20), 0.94}, {1, Hex(0x3A2412), 0.94}}, true);
    Source(cr, Hex(0xFFFFFF), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return canvas.Finish(0.5f, 0.5f, 17);
}

Picture Shadow() {
    Canvas canvas(128, 48);
    GroundShadow(canvas.cr(), 64, 24, 62, 22, 0.5);
    return canvas.Finish();
}

}  // namespace

Picture PaintUi(const std::string& name) {
    std::string_view n = name;
    if (n == "ButtonGreen") return Button(Hex(0x4CB050));
    if (n == "ButtonAmber") return Button(Hex(0xFFB43A));
    if (n == "ButtonGrey") return Button(Hex(0x8A939B));
    if (n == "Panel") return Panel();
    if (n == "PanelDark") return PanelDark();
    if (n == "Bar") return BarTrack();
    if (n == "BarFill") return BarFill();
    if (n == "Circle") return WhiteCircle();
    if (n == "Dim") return Dim();
    if (n == "Tab") return Tab(false);
    if (n == "TabOn") return Tab(true);
    if (n == "Shadow") return Shadow();
    if (n == "Badge") return Badge();
    if (n == "Sky") return PaintSky();
    if (n == "Chip") return PaintChip();
    if (n == "Inset") return PaintInset();
    if (n == "Pill") return PaintPill();
    if (n == "Wheel") return Wheel();
    if (n == "WheelArrow") return WheelArrow();
    return {};
}

}  // namespace grovanta::platform::sdl::art
