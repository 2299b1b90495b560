#pragma once

#include <vector>

#include "platform/sdl/ArtCanvas.h"

namespace grovanta::platform::sdl::art {

// Where a tree of a given level stands on its canvas and how big it may be.
struct TreeFrame {
    int level = 1;
    int canvasW = 160, canvasH = 200;
    double baseX = 80, baseY = 188;  // trunk base on the ground
    double height = 80;              // base to the top of the crown
    double u = 1;                    // line-width unit, grows gently with size
};

TreeFrame MakeTreeFrame(int level);
// Special trees are all one size, a little above the middle of the ladder.
TreeFrame MakeSpecialFrame();

struct Blob {
    double x, y, r;
};
struct Spot {
    double x, y;
};

// A round crown of `count` blobs filling the ellipse (cx, cy, rx, ry), back ones first.
std::vector<Blob> RoundCrown(double cx, double cy, double rx, double ry, int count, uint32_t seed);

// Blobs with one shared outline, each lit from the upper left and the lower ones a shade
// darker; `rim` draws the faint bump lines that make the crown read as a cloud of leaves.
void DrawCrown(cairo_t* cr, const std::vector<Blob>& blobs, Rgb base, double outline, bool rim = true);
// As DrawCrown, with every blob in its own colour.
void DrawCrownColours(cairo_t* cr, const std::vector<Blob>& blobs, const std::vector<Rgb>& colours, double outline);

// Points inside the crown, at least `margin` from its edge and `spacing` apart.
std::vector<Spot> Scatter(const std::vector<Blob>& blobs, int count, double margin, double spacing, uint32_t seed);

// A tapered trunk from the base up to (baseX + lean, topY), with flared roots.
void DrawTrunk(cairo_t* cr, const TreeFrame& f, double topY, double baseWidth, double topWidth, Rgb bark,
               double lean = 0);
void DrawBranch(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb bark, double outline);

// A tree with a round crown on a visible trunk: the crown takes `crownShare` of the height,
// is `aspect` times as wide as tall, clipped to the canvas.
struct RoundTree {
    double cx = 0, cy = 0, rx = 0, ry = 0;
    std::vector<Blob> blobs;
};
RoundTree PlanRoundTree(const TreeFrame& f, double aspect, int blobCount, uint32_t seed, double crownShare = 0.72);
// Shadow, trunk and two branches reaching into the crown.
void DrawRoundTreeTrunk(cairo_t* cr, const TreeFrame& f, const RoundTree& t, Rgb bark, double lean = 0);

void DrawFlower(cairo_t* cr, double x, double y, double r, Rgb petals, Rgb centre, double turn);
void DrawLeafShape(cairo_t* cr, double x, double y, double length, double angle, Rgb colour, double outline);
void DrawTreeShadow(cairo_t* cr, const TreeFrame& f, double halfWidth);

}  // namespace grovanta::platform::sdl::art
