// Every picture the game asks for exists, and the trees grow with their level.
#include <gtest/gtest.h>

#include <string>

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
