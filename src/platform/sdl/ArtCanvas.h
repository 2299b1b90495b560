#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "platform/sdl/ArtBook.h"

namespace grovanta::platform::sdl::art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb Hex(uint32_t rgb);
// Hue in degrees, saturation and value in 0..1.
Rgb Hsv(double hue, double saturation, double value);
Rgb Mix(Rgb a, Rgb b, double t);
inline Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
inline Rgb Darker(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }
// The cartoon outline of a shape: its own colour, much darker and a little warmer.
Rgb Ink(Rgb fill);

void Source(cairo_t* cr, Rgb c, double alpha = 1);
void Stop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1);

struct GradientStop {
    double offset;
    Rgb colour;
    double alpha = 1;
};
// Fill the current path with a vertical gradient from y0 down to y1; `keepPath` leaves the
// path on the context for a stroke to follow.
void FillVertical(cairo_t* cr, double y0, double y1, std::initializer_list<GradientStop> stops,
                  bool keepPath = false);
// Stroke the current path wide in `edge`, then narrower in `face` over it: a line with an outline.
void EdgedStroke(cairo_t* cr, Rgb edge, double edgeWidth, Rgb face, double faceWidth);

// The pixels of an ARGB32 image surface, copied out row by row.
Picture SurfacePicture(cairo_surface_t* surface);

// An ARGB32 surface with its context; Finish copies the pixels out into a Picture.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    Picture Finish(float pivotX = 0.5f, float pivotY = 0.5f, int sliceBorder = 0);

  private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Path builders: each starts a new sub-path and leaves it on the context, unfilled.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Circle(cairo_t* cr, double cx, double cy, double r);
// A board tile centred on (cx, cy), half hw wide and hh high: its top, and its earth sides
// `depth` below the top's lower edges. Each clears the path before it.
void Rhombus(cairo_t* cr, double cx, double cy, double hw, double hh);
void TileSides(cairo_t* cr, double cx, double cy, double hw, double hh, double depth);
// A closed polygon through the points, in order.
void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
// A pointed leaf from its stem point, `angle` in radians (0 points right).
void LeafPath(cairo_t* cr, double x, double y, double length, double width, double angle);

// Fill the current path with a top-lit vertical gradient, then stroke it in its ink colour.
void FillLit(cairo_t* cr, Rgb base, double top, double bottom, double outline, double light = 0.35,
             double shade = 0.2);
// A soft round shadow on the ground.
void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.28);
// A four-pointed twinkle.
void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1);
// Soft radial light, fading to nothing at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

// Small deterministic random source, so every picture is the same on every run.
class Rng {
  public:
    explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    double Next();  // 0..1
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

  private:
    uint32_t state_;
};

}  // namespace grovanta::platform::sdl::art
