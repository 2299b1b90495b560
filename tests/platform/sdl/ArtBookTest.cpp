// Every picture the game asks for exists, and the trees grow with their level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/sdl/ArtBook.h"

namespace grovanta::platform::sdl {
namespace {

// Rows from the top of the picture's highest inked pixel down to its anchor (the ground).
int StandingHeight(const Picture& p) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if ((p.argbPremultiplied[static_cast<size_t>(y) * p.width + x] >> 24) > 64)
                return static_cast<int>(p.pivotY * p.height) - y;
    return 0;
}

TEST(ArtBook, EveryPathHasItsOwnPicture) {
    for (const std::string& path : ArtBook::AllPaths()) {
        bool known = false;
        Picture p = PaintPicture(path, &known);
        EXPECT_TRUE(known) << path;
        EXPECT_GT(p.width, 0) << path;
    }
    bool known = true;
    PaintPicture("Tree/Tree_61", &known);
    EXPECT_FALSE(known);
    PaintPicture("Tree/Tree_07", &known);
    EXPECT_FALSE(known);
}

TEST(ArtBook, TreesStandTallerAsTheyRiseAndDifferFromTheirNeighbours) {
    Picture previous = PaintPicture("Tree/Tree_1");
    int previousHeight = StandingHeight(previous);
    for (int level = 2; level <= 60; ++level) {
        Picture p = PaintPicture("Tree/Tree_" + std::to_string(level));
        int height = StandingHeight(p);
        EXPECT_GE(height, previousHeight - 2) << "level " << level;
        // Not the same picture on a bigger canvas: the pictures differ in what they show.
        EXPECT_TRUE(p.width != previous.width || p.height != previous.height ||
                    p.argbPremultiplied != previous.argbPremultiplied)
            << "level " << level;
        previous = std::move(p);
        previousHeight = height;
    }
    EXPECT_GT(StandingHeight(PaintPicture("Tree/Tree_60")), 2 * StandingHeight(PaintPicture("Tree/Tree_1")));
}

// What a glance takes in of a tree: its average colour over its solid pixels, and its
// silhouette, laid on a common canvas with the ground points together.
struct Glance {
    double r = 0, g = 0, b = 0;
    std::vector<bool> solid;  // kGlanceW x kGlanceH, ground point at (kGlanceW / 2, kGlanceH - 20)
};
constexpr int kGlanceW = 260, kGlanceH = 340;

Glance GlanceAt(const Picture& p) {
    Glance out;
    out.solid.assign(static_cast<size_t>(kGlanceW) * kGlanceH, false);
    const int ox = kGlanceW / 2 - static_cast<int>(p.pivotX * p.width);
    const int oy = kGlanceH - 20 - static_cast<int>(p.pivotY * p.height);
    double n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint32_t argb = p.argbPremultiplied[static_cast<size_t>(y) * p.width + x];
            const double a = (argb >> 24) / 255.0;
            if (a < 0.8) continue;
            out.r += ((argb >> 16) & 0xFF) / a, out.g += ((argb >> 8) & 0xFF) / a, out.b += (argb & 0xFF) / a;
            ++n;
            const int gx = x + ox, gy = y + oy;
            if (gx >= 0 && gx < kGlanceW && gy >= 0 && gy < kGlanceH)
                out.solid[static_cast<size_t>(gy) * kGlanceW + gx] = true;
        }
    if (n > 0) out.r /= n, out.g /= n, out.b /= n;
    return out;
}

double ColourDistance(const Glance& a, const Glance& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The share of the two silhouettes' union that only one of them covers.
double ShapeDifference(const Glance& a, const Glance& b) {
    double either = 0, one = 0;
    for (size_t i = 0; i < a.solid.size(); ++i) {
        either += a.solid[i] || b.solid[i];
        one += a.solid[i] != b.solid[i];
    }
    return either > 0 ? one / either : 0;
}

// The share of `back`'s silhouette that `front` hides, with `back` standing on the tile behind
// in the same screen column: its ground point `rise` picture pixels higher.
double HiddenShare(const Glance& front, const Glance& back, int rise) {
    double all = 0, hidden = 0;
    for (int y = 0; y < kGlanceH; ++y)
        for (int x = 0; x < kGlanceW; ++x) {
            if (!back.solid[static_cast<size_t>(y) * kGlanceW + x]) continue;
            ++all;
            const int fy = y - rise;
            if (fy >= 0 && front.solid[static_cast<size_t>(fy) * kGlanceW + x]) ++hidden;
        }
    return all > 0 ? hidden / all : 0;
}

// On the board, the tile behind a tree in the same screen column stands 0.8 world units higher:
// 92 picture pixels at the trees' 115 pixels a unit.
constexpr int kColumnStep = 92;

TEST(ArtBook, SproutsOnNeighbouringTilesOfAColumnDoNotJoinIntoOnePlant) {
    // A sprout lower than the step leaves the soil of the sprout behind it in sight.
    for (int level = 1; level <= 3; ++level)
        EXPECT_LT(StandingHeight(PaintPicture("Tree/Tree_" + std::to_string(level))), kColumnStep - 4)
            << "level " << level;
}

TEST(ArtBook, TheYoungTreesDifferFromTheirNeighboursAtAGlance) {
    // Either their colour differs plainly (a distance of 25 in 0..255 RGB is a clear change of
    // green) or their shape does (a third of the two outlines is not shared).
    Glance previous = GlanceAt(PaintPicture("Tree/Tree_1"));
    for (int level = 2; level <= 10; ++level) {
        Glance g = GlanceAt(PaintPicture("Tree/Tree_" + std::to_string(level)));
        const double colour = ColourDistance(previous, g), shape = ShapeDifference(previous, g);
        EXPECT_TRUE(colour >= 25 || shape >= 0.35)
            << "level " << level << " next to " << level - 1 << ": colour " << colour << ", shape " << shape;
        previous = std::move(g);
    }
}

TEST(ArtBook, ASpecialTreeLeavesTheTreeBehindItInSight) {
    int specials = 0;
    for (const std::string& path : ArtBook::AllPaths()) {
        if (path.rfind("Special/", 0) != 0) continue;
        ++specials;
        const Glance front = GlanceAt(PaintPicture(path));
        for (int level : {4, 6, 10, 20}) {
            const double hidden =
                HiddenShare(front, GlanceAt(PaintPicture("Tree/Tree_" + std::to_string(level))), kColumnStep);
            EXPECT_LE(hidden, 0.6) << path << " hides " << hidden << " of a level " << level
                                   << " tree behind it";
        }
    }
    EXPECT_GT(specials, 0);
}

TEST(ArtBook, SheetWritesOnePngAndReportsAnUnwritableFile) {
    testing::TempFolder folder;
    std::string error;
    ASSERT_TRUE(WriteArtSheet(folder.File("sheet.png"), error)) << error;
    EXPECT_GT(testing::ReadBytes(folder.File("sheet.png")).size(), 100000u);
    EXPECT_FALSE(WriteArtSheet("/nonexistent-folder/for/sure/sheet.png", error));
    EXPECT_NE(error.find("sheet.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace grovanta::platform::sdl
