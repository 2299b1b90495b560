// Control glyphs: white shapes with a warm dark outline, readable on green, amber and cream alike.
#include <cmath>
#include <string_view>

#include "platform/sdl/ArtPainters.h"

namespace grovanta::platform::sdl::art {

namespace {

constexpr int kIcon = 96;
const Rgb kGlyph = Hex(0xFFFFFF);
const Rgb kOutline = Hex(0x5A3A1E);

// Strokes the current path as a thick white line with a dark edge.
void InkLine(cairo_t* cr, double width) { EdgedStroke(cr, kOutline, width + 6, kGlyph, width); }

void InkFill(cairo_t* cr) {
    Source(cr, kOutline);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    FillVertical(cr, 10, 86, {{0, kGlyph}, {1, Hex(0xE8ECF0)}});
}

void Speaker(cairo_t* cr) {
    cairo_new_path(cr);
    Polygon(cr, {{14, 38}, {30, 38}, {50, 20}, {50, 76}, {30, 58}, {14, 58}});
    InkFill(cr);
}

void SoundIcon(cairo_t* cr) {
    for (double r : {14.0, 26.0}) {
        cairo_new_path(cr);
        cairo_arc(cr, 52, 48, r, -0.8, 0.8);
        InkLine(cr, 6);
    }
    Speaker(cr);
}

void SoundOffIcon(cairo_t* cr) {
    Speaker(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 36);
    cairo_line_to(cr, 84, 60);
    cairo_move_to(cr, 84, 36);
    cairo_line_to(cr, 60, 60);
    EdgedStroke(cr, kOutline, 13, Hex(0xFF6B4A), 7);
}

void SettingsIcon(cairo_t* cr) {
    cairo_new_path(cr);
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        double a = i * 2 * M_PI / (teeth * 4);
        double r = (i / 2) % 2 ? 30 : 38;
        cairo_line_to(cr, 48 + r * std::cos(a), 48 + r * std::sin(a));
    }
    cairo_close_path(cr);
    Circle(cr, 48, 48, 12);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    InkFill(cr);
}

void CloseIcon(cairo_t* cr) {
    Rgb coral = Hex(0xFF6B4A);
    Circle(cr, 48, 48, 40);
    FillLit(cr, coral, 8, 88, 4, 0.3, 0.2);
    Ellipse(cr, 48, 26, 26, 12);
    Source(cr, Hex(0xFFFFFF), 0.25);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 34);
    cairo_line_to(cr, 62, 62);
    cairo_move_to(cr, 62, 34);
    cairo_line_to(cr, 34, 62);
    EdgedStroke(cr, Darker(coral, 0.4), 14, kGlyph, 9);
}

void BackIcon(cairo_t* cr) {
    cairo_new_path(cr);
    Polygon(cr, {{12, 48}, {44, 18}, {44, 36}, {82, 36}, {82, 60}, {44, 60}, {44, 78}});
    InkFill(cr);
}

// The zoom button's face: the board seen through a camera's viewfinder. A press changes how
// much of the board the view frames (mostly more of it), so a "+" would say the opposite.
void FramingIcon(cairo_t* cr) {
    cairo_new_path(cr);
    Polygon(cr, {{48, 28}, {72, 48}, {48, 68}, {24, 48}});
    Source(cr, kOutline);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    FillVertical(cr, 28, 68, {{0, Hex(0x9EDC86)}, {1, Hex(0x5FAE4E)}});
    // The four corners of the frame, drawn as brackets well outside the board.
    const double in = 12, out = 84, arm = 20;
    for (double x : {in, out})
        for (double y : {in, out}) {
            const double dx = x == in ? arm : -arm, dy = y == in ? arm : -arm;
            cairo_new_path(cr);
            cairo_move_to(cr, x + dx, y);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x, y + dy);
            InkLine(cr, 8);
        }
}

// A warning's marker: a coral disc with a white "!", ringed in white, pinned on the control
// the warning is about.
void AlertIcon(cairo_t* cr) {
    Rgb coral = Hex(0xFF6B4A);
    Circle(cr, 48, 48, 44);
    Source(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    Circle(cr, 48, 48, 37);
    FillLit(cr, coral, 11, 85, 3, 0.3, 0.2);
    cairo_new_path(cr);
    cairo_move_to(cr, 48, 24);
    cairo_line_to(cr, 48, 54);
    Source(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    Circle(cr, 48, 70, 7);
    cairo_fill(cr);
}

// Two arrows chasing each other round a circle: "do it again".
void RepeatIcon(cairo_t* cr) {
    for (int half = 0; half < 2; ++half) {
        double turn = half * M_PI;
        cairo_new_path(cr);
        cairo_arc(cr, 48, 48, 28, turn + 0.35, turn + M_PI - 0.55);
        InkLine(cr, 9);
        // The arrow head at the end of the arc, pointing along it.
        double a = turn + M_PI - 0.55;
        double x = 48 + 28 * std::cos(a), y = 48 + 28 * std::sin(a);
        double tx = -std::sin(a), ty = std::cos(a);  // direction of travel
        double nx = std::cos(a), ny = std::sin(a);
        cairo_new_path(cr);
        Polygon(cr, {{x + tx * 16, y + ty * 16},
                     {x + nx * 13 - tx * 2, y + ny * 13 - ty * 2},
                     {x - nx * 13 - tx * 2, y - ny * 13 - ty * 2}});
        InkFill(cr);
    }
}

}  // namespace

Picture PaintControlIcon(const std::string& name) {
    std::string_view n = name;
    void (*draw)(cairo_t*) = n == "Sound"      ? SoundIcon
                             : n == "SoundOff" ? SoundOffIcon
                             : n == "Settings" ? SettingsIcon
                             : n == "Close"    ? CloseIcon
                             : n == "Back"     ? BackIcon
                             : n == "Framing"  ? FramingIcon
                             : n == "Alert"    ? AlertIcon
                             : n == "Repeat"   ? RepeatIcon
                                               : nullptr;
    if (!draw) return {};
    Canvas canvas(kIcon, kIcon);
    draw(canvas.cr());
    return canvas.Finish();
}

}  // namespace grovanta::platform::sdl::art
