/*
 * Drawing helpers over Cairo, and the canvas whose pixels become a Picture. Path helpers such as
 * RoundedRect and LeafPath only outline a shape, and the caller then fills or strokes it; Glow,
 * Sparkle and GroundShadow paint at once. Cairo keeps one current path per context, so it matters
 * whether a helper adds to that path, replaces it or uses it up. Y grows downwards, so angles turn
 * clockwise.
 */
#include "platform/sdl/ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace grovanta::platform::sdl::art {

Rgb Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// Any hue is wrapped into 0 to 360, negative ones too (-30 becomes 330), then cut into six
// sectors. Hue 90, saturation 0.5, value 0.8 lands in sector 1 with c = 0.4, x = 0.2, m = 0.4,
// giving (0.6, 0.8, 0.4).
Rgb Hsv(double hue, double saturation, double value) {
    hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
    double c = value * saturation;
    double x = c * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
    double m = value - c;
    Rgb out;
    switch (static_cast<int>(hue)) {
        case 0:
            out = {c, x, 0};
            break;
        case 1:
            out = {x, c, 0};
            break;
        case 2:
            out = {0, c, x};
            break;
        case 3:
            out = {0, x, c};
            break;
        case 4:
            out = {x, 0, c};
            break;
        default:
            out = {c, 0, x};
            break;
    }
    return {out.r + m, out.g + m, out.b + m};
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range overshoot.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Ink(Rgb fill) { return Mix(Darker(fill, 0.55), Hex(0x3A1E0A), 0.3); }

void Source(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void Stop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

// cr_ is built from surface_, so the class must declare surface_ first: members are initialised in
// declaration order.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

Picture SurfacePicture(cairo_surface_t* surface) {
    // Cairo may still hold pending drawing; the flush brings it into the pixels before they are
    // read directly.
    cairo_surface_flush(surface);
    Picture p;
    p.width = cairo_image_surface_get_width(surface);
    p.height = cairo_image_surface_get_height(surface);
    p.argbPremultiplied.resize(static_cast<size_t>(p.width) * p.height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Cairo chooses the stride, so rows are copied one by one to leave out any padding.
    for (int y = 0; y < p.height; ++y)
        std::memcpy(p.argbPremultiplied.data() + static_cast<size_t>(y) * p.width,
                    data + static_cast<size_t>(y) * stride, static_cast<size_t>(p.width) * 4);
    return p;
}

// The pixels are copied, so the picture outlives the canvas.
Picture Canvas::Finish(float pivotX, float pivotY, int sliceBorder) {
    Picture p = SurfacePicture(surface_);
    p.pivotX = pivotX;
    p.pivotY = pivotY;
    p.sliceBorder = sliceBorder;
    return p;
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // At most half the shorter side: a 20 by 60 rectangle asked for radius 14 gets 10 and round
    // ends.
    radius = std::min({radius, w / 2, h / 2});
    // Without a new sub-path, the first arc would be joined by a line to whatever point was
    // current. The straight sides come from that same joining between the four arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the whole context into an error state, and nothing would draw after
    // it.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path survives the restore while the scale does not, so a later stroke has an even width.
    cairo_restore(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    for (auto [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 ? inner : outer;
        // Starts straight up and alternates outer and inner corners: 5 points make 10 corners, 36
        // degrees apart. turn is in radians.
        double a = -M_PI / 2 + turn + i * M_PI / points;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// The leaf runs from its base at (x, y) to a tip `length` away along `angle`. `width` places the
// curve's control points, not its edge: with width 10 each side bulges only about 6.
void LeafPath(cairo_t* cr, double x, double y, double length, double width, double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    auto at = [&](double u, double v) { return std::pair{x + u * c - v * s, y + u * s + v * c}; };
    auto [tx, ty] = at(length, 0);
    auto [a1x, a1y] = at(length * 0.3, -width);
    auto [a2x, a2y] = at(length * 0.8, -width * 0.6);
    auto [b1x, b1y] = at(length * 0.8, width * 0.6);
    auto [b2x, b2y] = at(length * 0.3, width);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, a1x, a1y, a2x, a2y, tx, ty);
    cairo_curve_to(cr, b1x, b1y, b2x, b2y, x, y);
    cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, double y0, double y1, std::initializer_list<GradientStop> stops,
                  bool keepPath) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    for (const GradientStop& s : stops) Stop(g, s.offset, s.colour, s.alpha);
    cairo_set_source(cr, g);
    // Keeping the path lets the caller stroke an outline around the same shape.
    if (keepPath)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The narrower face covers the middle of the edge stroke, so widths 10 and 6 leave 2 of edge on
// each side. The path is used up.
void EdgedStroke(cairo_t* cr, Rgb edge, double edgeWidth, Rgb face, double faceWidth) {
    Source(cr, edge);
    cairo_set_line_width(cr, edgeWidth);
    cairo_stroke_preserve(cr);
    Source(cr, face);
    cairo_set_line_width(cr, faceWidth);
    cairo_stroke(cr);
}

void FillLit(cairo_t* cr, Rgb base, double top, double bottom, double outline, double light, double shade) {
    FillVertical(cr, top, bottom, {{0, Lighter(base, light)}, {0.5, base}, {1, Darker(base, shade)}}, true);
    // The outline straddles the path, half of it outside. A shape inset by 4 with an outline of 6
    // therefore ends 1 short of the canvas edge.
    if (outline > 0) {
        Source(cr, Ink(base));
        cairo_set_line_width(cr, outline);
        cairo_stroke_preserve(cr);
    }
    // The preserving calls above leave the path in place; uncleared, it would become part of the
    // next shape.
    cairo_new_path(cr);
}

// Draws a circle of radius rx squashed by ry / rx, so the gradient flattens with it. rx must not
// be 0, and the path must be empty on entry, since the fill takes all of it.
void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, ry / rx);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, rx);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.2, 0.05, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.1, 0.2, 0.05, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.2, 0.05, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, rx, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points sit close to the centre, which pulls the sides inwards and leaves four
    // thin tips.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    Source(cr, c, alpha);
    cairo_fill(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    Stop(g, 0, c, alpha);
    // Strength falls quickly, then fades to nothing at r, so the circle's edge does not show:
    // alpha 0.5 and r 110 give 0.225 at 49.5.
    Stop(g, 0.45, c, alpha * 0.45);
    Stop(g, 1, c, 0);
    cairo_set_source(cr, g);
    Circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The sequence depends only on the starting state, so a fixed seed scatters things the same way at
// each drawing. A state of 0 would stay 0 for good.
double Rng::Next() {
    // xorshift32: plenty for scattering fruit and flowers.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Drops the low 8 bits and divides the other 24 by 2^24, so the result stays below 1.
    return (state_ >> 8) / 16777216.0;
}

// hw and hh are half sizes. Any path already begun is discarded, unlike in RoundedRect, so two of
// these cannot share one fill.
void Rhombus(cairo_t* cr, double cx, double cy, double hw, double hh) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - hh);
    cairo_line_to(cr, cx + hw, cy);
    cairo_line_to(cr, cx, cy + hh);
    cairo_line_to(cr, cx - hw, cy);
    cairo_close_path(cr);
}

// Outlines both front faces as one shape whose upper edge matches the lower edge of a Rhombus with
// the same centre and half sizes. With cy 190, hh 38 and depth 12 its lowest point is at 240.
void TileSides(cairo_t* cr, double cx, double cy, double hw, double hh, double depth) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - hw, cy);
    cairo_line_to(cr, cx, cy + hh);
    cairo_line_to(cr, cx + hw, cy);
    cairo_line_to(cr, cx + hw, cy + depth);
    cairo_line_to(cr, cx, cy + hh + depth);
    cairo_line_to(cr, cx - hw, cy + depth);
    cairo_close_path(cr);
}

}  // namespace grovanta::platform::sdl::art
