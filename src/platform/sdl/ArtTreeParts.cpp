/*
 * Plans and paints the parts trees are built from: the frame, the crown, the trunk, branches,
 * flowers and leaves. A level becomes a TreeFrame, whose base point, height and unit f.u scale
 * what follows; crowns are planned as a list of blobs and then painted in list order, so that
 * order decides what lies in front. Random placement draws on an Rng built from the caller's seed.
 * The y axis points down, and later calls paint over earlier ones, so shadow and trunk come before
 * the crown.
 */
#include "platform/sdl/ArtTreeParts.h"

#include <algorithm>
#include <cmath>

namespace grovanta::platform::sdl::art {

// Level 1 gives a 160 x 200 canvas with a 62 px tree, level 60 a 220 x 300 canvas with a 276 px
// tree. Levels outside 1 to 60 are clamped, which keeps t within 0 to 1.
TreeFrame MakeTreeFrame(int level) {
    level = std::clamp(level, 1, 60);
    double t = (level - 1) / 59.0;
    TreeFrame f;
    f.level = level;
    f.canvasW = 160 + static_cast<int>(std::lround(60 * t));
    f.canvasH = 200 + static_cast<int>(std::lround(100 * t));
    f.baseX = f.canvasW / 2.0;
    f.baseY = f.canvasH - 12;
    // Early levels grow a little faster, so the sprouts of the first family already differ well. A
    // young tree starts at 116 px, two fifths of the tallest tree, so it stands up clearly on its tile.
    f.height = 116 + 160 * std::pow(t, 0.8);
    // The three sprouts stay lower than the step from one tile to the next one up the same screen
    // column (0.8 world units, 92 px at 115 px a unit): a sprout behind another then shows its own
    // soil above the front one's leaves, instead of the two stems reading as one tall plant.
    if (level <= 3) f.height = 52 + 10 * level;
    // The unit for line widths and small offsets, from 0.8 at level 1 to 1.3 at level 60.
    f.u = 0.8 + 0.5 * t;
    return f;
}

TreeFrame MakeSpecialFrame() {
    // The size of a middling early tree: a special tree planted in front of another leaves the
    // one behind in sight; its gold and its gem, not its bulk, set it apart.
    TreeFrame f = MakeTreeFrame(16);
    // Zero sets this frame apart from the numbered ones, as MakeTreeFrame never yields a level
    // below 1.
    f.level = 0;
    return f;
}

// Returns the blobs in paint order, not in the order they are made. The core is there even when
// count is zero or negative.
std::vector<Blob> RoundCrown(double cx, double cy, double rx, double ry, int count, uint32_t seed) {
    Rng rng(seed);
    std::vector<Blob> blobs;
    double core = std::min(rx, ry) * 0.66;
    blobs.push_back({cx, cy, core});
    int ring = std::max(0, count - 1);
    for (int i = 0; i < ring; ++i) {
        // A few blobs sit evenly over the top; more go all the way round.
        double a = ring <= 4 ? M_PI * (1.05 + 0.9 * (i + 0.5) / ring) + rng.Range(-0.05, 0.05)
                             : -M_PI / 2 + 2 * M_PI * i / ring + rng.Range(-0.1, 0.1);
        // Taking r off both radii pulls the blob's centre inwards, so the crown never reaches
        // beyond rx or ry from its centre.
        double r = std::min(rx, ry) * (ring <= 4 ? rng.Range(0.5, 0.58) : rng.Range(0.42, 0.54));
        blobs.push_back({cx + (rx - r) * std::cos(a), cy + (ry - r) * std::sin(a), r});
    }
    // Upper rim, then the core, then the lower rim in front: the crown's face reads as one mass.
    std::vector<Blob> rim(blobs.begin() + 1, blobs.end());
    // A stable sort keeps blobs of equal height in ring order, so ties do not change the painting.
    std::stable_sort(rim.begin(), rim.end(), [](const Blob& a, const Blob& b) { return a.y < b.y; });
    std::vector<Blob> ordered;
    for (auto& b : rim) {
        if (b.y < cy) ordered.push_back(b);
    }
    ordered.push_back(blobs[0]);
    for (auto& b : rim) {
        if (b.y >= cy) ordered.push_back(b);
    }
    return ordered;
}

namespace {

// The highlight is set up and to the left of the centre. The gradient ends at 1.1 r, so the blob's
// edge stops short of the darkest tone.
void FillBlob(cairo_t* cr, const Blob& b, Rgb base) {
    cairo_pattern_t* g = cairo_pattern_create_radial(b.x - b.r * 0.35, b.y - b.r * 0.45, b.r * 0.05, b.x, b.y, b.r * 1.1);
    Stop(g, 0, Lighter(base, 0.32));
    Stop(g, 0.55, base);
    Stop(g, 1, Darker(base, 0.18));
    cairo_set_source(cr, g);
    Circle(cr, b.x, b.y, b.r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Fills the blobs, each grown by the outline, as one silhouette. FillBlob then covers the inside,
// so the ink remains only as a band around the whole crown and not between its blobs.
void CrownInk(cairo_t* cr, const std::vector<Blob>& blobs, Rgb ink, double outline) {
    Source(cr, ink);
    for (auto& b : blobs) Circle(cr, b.x, b.y, b.r + outline);
    cairo_fill(cr);
}

// Draws faint arcs over the upper side of the blobs to part them again after the fills. The first
// blob in paint order gets none.
void Rims(cairo_t* cr, const std::vector<Blob>& blobs, Rgb ink, double outline, double top) {
    cairo_set_line_width(cr, outline * 0.7);
    for (size_t i = 1; i < blobs.size(); ++i) {
        const Blob& b = blobs[i];
        // Blobs within 2 px of the crown's top are skipped, as their arc would run along the outer
        // outline.
        if (b.y - b.r < top + 2) continue;
        Source(cr, ink, 0.35);
        cairo_new_sub_path(cr);
        cairo_arc(cr, b.x, b.y, b.r - outline * 0.2, M_PI * 1.15, M_PI * 1.7);
        cairo_stroke(cr);
    }
}

}  // namespace

void DrawCrown(cairo_t* cr, const std::vector<Blob>& blobs, Rgb base, double outline, bool rim) {
    std::vector<Rgb> colours;
    double top = 1e9, bottom = -1e9;
    for (auto& b : blobs) top = std::min(top, b.y - b.r), bottom = std::max(bottom, b.y + b.r);
    // Lower blobs get darker, by up to 0.16: in a crown from y 40 to 140, a blob centred at 90 is
    // darkened by 0.08. The max keeps a very flat crown from dividing by zero.
    for (auto& b : blobs) colours.push_back(Darker(base, 0.16 * (b.y - top) / std::max(1.0, bottom - top)));
    CrownInk(cr, blobs, Ink(base), outline);
    for (size_t i = 0; i < blobs.size(); ++i) FillBlob(cr, blobs[i], colours[i]);
    if (rim) Rims(cr, blobs, Ink(base), outline, top);
}

// Colours are dealt out in paint order and start again when they run out: three colours on seven
// blobs go 0, 1, 2, 0, 1, 2, 0. There must be at least one colour if there are blobs. The ink
// comes from the plain average of the list, however often each colour is used.
void DrawCrownColours(cairo_t* cr, const std::vector<Blob>& blobs, const std::vector<Rgb>& colours, double outline) {
    Rgb average{};
    for (auto& c : colours) average = {average.r + c.r, average.g + c.g, average.b + c.b};
    double n = std::max<size_t>(1, colours.size());
    average = {average.r / n, average.g / n, average.b / n};
    double top = 1e9;
    for (auto& b : blobs) top = std::min(top, b.y - b.r);
    CrownInk(cr, blobs, Ink(average), outline);
    for (size_t i = 0; i < blobs.size(); ++i) FillBlob(cr, blobs[i], colours[i % colours.size()]);
    Rims(cr, blobs, Ink(average), outline, top);
}

// Throws random points into the box around the crown and keeps those that lie inside a blob and
// clear of earlier spots. It gives up after 60 tries per wanted spot, so a small crown or wide
// spacing can return fewer than count.
std::vector<Spot> Scatter(const std::vector<Blob>& blobs, int count, double margin, double spacing, uint32_t seed) {
    Rng rng(seed ^ 0xA5A5u);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto& b : blobs) {
        x0 = std::min(x0, b.x - b.r), y0 = std::min(y0, b.y - b.r);
        x1 = std::max(x1, b.x + b.r), y1 = std::max(y1, b.y + b.r);
    }
    std::vector<Spot> spots;
    for (int tries = 0; tries < count * 60 && static_cast<int>(spots.size()) < count; ++tries) {
        double x = rng.Range(x0, x1), y = rng.Range(y0, y1);
        // The margin is measured within a single blob, so a blob no larger than the margin takes
        // no spots.
        bool inside = std::any_of(blobs.begin(), blobs.end(),
                                  [&](const Blob& b) { return std::hypot(x - b.x, y - b.y) < b.r - margin; });
        if (!inside) continue;
        bool crowded =
            std::any_of(spots.begin(), spots.end(), [&](const Spot& s) { return std::hypot(x - s.x, y - s.y) < spacing; });
        if (!crowded) spots.push_back({x, y});
    }
    return spots;
}

// The outline runs up the left side, across the top and down the right. Lean moves the top while
// the foot stays on f.baseX. The flare widens the foot on both sides: a baseWidth of 20 stands 34
// px wide. topY must lie above f.baseY, since the height between them is a divisor below.
void DrawTrunk(cairo_t* cr, const TreeFrame& f, double topY, double baseWidth, double topWidth, Rgb bark, double lean) {
    double bx = f.baseX, by = f.baseY;
    double tx = bx + lean;
    double flare = baseWidth * 0.35;
    double midY = by - (by - topY) * 0.45;
    cairo_new_path(cr);
    cairo_move_to(cr, bx - baseWidth / 2 - flare, by);
    cairo_curve_to(cr, bx - baseWidth / 2, by - flare * 0.6, bx - baseWidth / 2, by - flare, bx - baseWidth * 0.48, by - flare * 1.4);
    cairo_curve_to(cr, bx - baseWidth * 0.45 + lean * 0.3, midY, tx - topWidth / 2, topY + (by - topY) * 0.2, tx - topWidth / 2, topY);
    cairo_line_to(cr, tx + topWidth / 2, topY);
    cairo_curve_to(cr, tx + topWidth / 2, topY + (by - topY) * 0.2, bx + baseWidth * 0.45 + lean * 0.3, midY, bx + baseWidth * 0.48, by - flare * 1.4);
    cairo_curve_to(cr, bx + baseWidth / 2, by - flare, bx + baseWidth / 2, by - flare * 0.6, bx + baseWidth / 2 + flare, by);
    cairo_curve_to(cr, bx + baseWidth * 0.2, by + 2, bx - baseWidth * 0.2, by + 2, bx - baseWidth / 2 - flare, by);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(bx - baseWidth, 0, bx + baseWidth, 0);
    Stop(g, 0, Lighter(bark, 0.25));
    Stop(g, 0.55, bark);
    Stop(g, 1, Darker(bark, 0.3));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Source(cr, Ink(bark));
    cairo_set_line_width(cr, 2.2 * f.u);
    cairo_stroke(cr);
    // A couple of bark strokes, so the trunk is wood and not a brown shape.
    Source(cr, Darker(bark, 0.35), 0.6);
    cairo_set_line_width(cr, 1.3 * f.u);
    double h = by - topY;
    for (int i = 0; i < 2; ++i) {
        double y = by - h * (0.3 + 0.25 * i);
        // The bracket is the share of the height reached, 0.3 and then 0.55, so the strokes follow
        // a leaning trunk.
        double x = bx + lean * (1 - (y - topY) / h) + (i ? -1 : 1) * baseWidth * 0.12;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 1.5 * f.u, y - h * 0.06, x - 1.5 * f.u, y - h * 0.1, x, y - h * 0.16);
        cairo_stroke(cr);
    }
}

// A wide ink line goes down first and the bark line over it, leaving the outline on both sides and
// round the ends. The round cap stays set on cr afterwards.
void DrawBranch(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb bark, double outline) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Source(cr, Ink(bark));
    cairo_set_line_width(cr, width + outline * 2);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    Source(cr, bark);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// crownShare is the part of the tree's height the crown takes. At level 60 a share of 0.6 gives ry
// 82.8, and an aspect of 1.3 would give rx 107.6, but the canvas limits it to 102.2.
RoundTree PlanRoundTree(const TreeFrame& f, double aspect, int blobCount, uint32_t seed, double crownShare) {
    RoundTree t;
    t.ry = f.height * crownShare / 2;
    t.rx = std::min(t.ry * aspect, f.canvasW / 2.0 - 6 * f.u);
    t.cx = f.baseX;
    t.cy = f.baseY - f.height + t.ry + 2 * f.u;
    t.blobs = RoundCrown(t.cx, t.cy, t.rx, t.ry, blobCount, seed);
    return t;
}

// Call this before painting the crown: the trunk runs up to the crown's centre and the branches
// end near that height, so the blobs have to cover them.
void DrawRoundTreeTrunk(cairo_t* cr, const TreeFrame& f, const RoundTree& t, Rgb bark, double lean) {
    double base = 10 + f.height * 0.075;
    DrawTreeShadow(cr, f, std::max(t.rx * 0.75, base * 1.6));
    DrawTrunk(cr, f, t.cy, base, base * 0.55, bark, lean);
    double y = t.cy + t.ry * 0.25;
    double w = base * 0.3;
    DrawBranch(cr, f.baseX + lean * 0.4, y + t.ry * 0.25, f.baseX - t.rx * 0.45, y - t.ry * 0.2, w, bark, 1.1 * f.u);
    DrawBranch(cr, f.baseX + lean * 0.4, y + t.ry * 0.15, f.baseX + t.rx * 0.42, y - t.ry * 0.3, w, bark, 1.1 * f.u);
}

void DrawFlower(cairo_t* cr, double x, double y, double r, Rgb petals, Rgb centre, double turn) {
    for (int i = 0; i < 5; ++i) {
        double a = turn + i * 2 * M_PI / 5;
        Circle(cr, x + r * 0.55 * std::cos(a), y + r * 0.55 * std::sin(a), r * 0.48);
    }
    Source(cr, Ink(petals), 0.8);
    cairo_set_line_width(cr, std::max(0.8, r * 0.18));
    // Stroking before filling lets the petal colour hide the lines where petals overlap, so just
    // the outer half of the outline shows.
    cairo_stroke_preserve(cr);
    Source(cr, petals);
    cairo_fill(cr);
    Circle(cr, x, y, r * 0.3);
    Source(cr, centre);
    cairo_fill(cr);
}

void DrawLeafShape(cairo_t* cr, double x, double y, double length, double angle, Rgb colour, double outline) {
    LeafPath(cr, x, y, length, length * 0.38, angle);
    // The gradient runs down the canvas and does not turn with the leaf, so the light comes from
    // above at any angle.
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y - length, x, y + length);
    Stop(g, 0, Lighter(colour, 0.3));
    Stop(g, 1, Darker(colour, 0.15));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Source(cr, Ink(colour));
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
    // The midrib.
    Source(cr, Darker(colour, 0.3), 0.7);
    cairo_set_line_width(cr, outline * 0.6);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + length * 0.8 * std::cos(angle), y + length * 0.8 * std::sin(angle));
    cairo_stroke(cr);
}

// The shadow must go down before the trunk, which stands on it. Its height follows its width: a
// halfWidth of 50 gives 14.
void DrawTreeShadow(cairo_t* cr, const TreeFrame& f, double halfWidth) {
    GroundShadow(cr, f.baseX, f.baseY + 1, halfWidth, halfWidth * 0.28);
}

}  // namespace grovanta::platform::sdl::art
