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
void InkLine(cairo_t* cr, double width) {
    EdgedStroke(cr, kOutline, width + 6, kGlyph, width);
}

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

void ZoomInIcon(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 58, 58);
    cairo_line_to(cr, 82, 82);
    EdgedStroke(cr, kOutline, 18, Hex(0xC48A4A), 12);
    Circle(cr, 40, 40, 26);
    Source(cr, kOutline);
    cairo_set_line_width(cr, 16);
    cairo_stroke_preserve(cr);
    Source(cr, kGlyph);
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    Source(cr, Hex(0xBFEFFF), 0.85);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 40);
    cairo_line_to(cr, 52, 40);
    cairo_move_to(cr, 40, 28);
    cairo_line_to(cr, 40, 52);
    Source(cr, kOutline);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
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
                             : n == "ZoomIn"   ? ZoomInIcon
                             : n == "Repeat"   ? RepeatIcon
                                               : nullptr;
    if (!draw) return {};
    Canvas canvas(kIcon, kIcon);
    draw(canvas.cr());
    return canvas.Finish();
}

}  // namespace grovanta::platform::sdl::art
