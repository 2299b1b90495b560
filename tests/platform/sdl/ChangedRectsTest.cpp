// A frame painted only where it changed, over the kept layer of its still first
// calls, is the frame painted whole from black: the game is
// played through screens that move in every way (labels, a popup scaling in, a
// spinning wheel, sliding tiles, a swinging box, a scrolled list, a video), and
// after every frame the picture kept between frames is compared, pixel for
// pixel, with the same frame drawn whole by a second renderer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/Offscreen.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using platform::sdl::OffscreenFrame;

struct Play {
    const char* name;
    std::vector<std::string> setup;   // driver lines before the frames compared
    std::vector<std::string> during;  // driver lines, one before each of the first frames
    int frames;
    bool layered = true;     // the board's sky and tiles stand still under the rest
    bool fullBoard = false;  // a hundred trees planted before the start, their leaves fluttering
};

void PrintTo(const Play& play, std::ostream* os) { *os << play.name; }

// The pixels that differ between two frames, and the first of them.
struct Difference {
    long count = 0;
    int x = -1, y = -1;
};

Difference Compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    for (int y = 0; y < a->h; ++y) {
        auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        if (std::memcmp(ra, rb, static_cast<size_t>(a->w) * 4) == 0) continue;
        for (int x = 0; x < a->w; ++x)
            if ((ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF)) {
                if (d.count++ == 0) d.x = x, d.y = y;
            }
    }
    return d;
}

const std::vector<std::string> kStart = {"frames 1", "call GM.TutoPanel_Off",
                                         "call DailyRewardCtrl.CloseBtn_Close", "wait 2"};

std::vector<std::string> Then(std::vector<std::string> more) {
    std::vector<std::string> lines = kStart;
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

const Play kPlays[] = {
    {"LeavesRiseAndTreesArePlanted",
     Then({"set DataController.gold 100000000"}),
     {"call TreeCoolMaker.TreeCoolMake", "", "", "", "", "", "", "", "", "",
      "call TreeCoolMaker.TreeCoolMake"},
     150},
    {"APopupScalesInOverTheDim", Then({}), {"call GM.OptionWindow_Open"}, 40},
    {"TheRouletteSpins",
     Then({"call RouleTimer_Ctrl.RouleWindowOn", "wait 1"}),
     {"call RouleTimer_Ctrl.KeyUse"},
     150},
    {"TheListScrollsUnderThePointer",
     Then({"call TapButtonCtrl.Tap_B_Btn", "wait 1"}),
     {"down 360 1150", "move 360 1120", "move 360 1080", "move 360 1030", "move 360 990", "up 360 990"},
     60},
    {"ASlidingTileMoves",
     Then({"call RB_GameManager.Ani_SlideFalse", "wait 0.7", "call RB_ItemCtrl.TutoPanel_Off"}),
     {"key Left", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "key Up"},
     80,
     false},
    {"TheBoxSwingsAndFalls",
     Then({"call GM.BoxStackerOn", "frames 3"}),
     {"", "", "", "", "", "", "", "", "", "key a"},
     150,
     false},
    {"AVideoPlays", Then({"call AdManager.RewardVideo_1"}), {}, 60},
    {"LeavesFlutterOverAFullBoard", Then({}), {}, 90, true, true},
    {"LeavesFlutterUnderAPanelOverAFullBoard",
     Then({"call AchievementCtrl.AchievementPanel_Open", "wait 1"}),
     {},
     90,
     true,
     true},
};

// A hundred trees, one of each of the sixty levels and forty low ones, as a late game has them.
void PlantFullBoard(platform::PreferenceStore& store) {
    std::string tiles;
    for (int t = 0; t < 100; ++t) {
        if (!tiles.empty()) tiles += ',';
        tiles += std::to_string(t % 10) + "." + std::to_string(t / 10) + "." +
                 std::to_string(t < 60 ? t + 1 : t - 59);
    }
    store.SetString("TileList", tiles);
    store.SetInt("ObjChildCount", 100);
    store.SetInt("maxAllTree", 100);
}

class ChangedRects : public ::testing::TestWithParam<Play> {};

TEST_P(ChangedRects, PaintEveryFrameAsTheWholeFrameWould) {
    std::string error;
    auto kept = OffscreenFrame::Create(error);
    ASSERT_TRUE(kept) << error;
    auto whole = OffscreenFrame::Create(error);
    ASSERT_TRUE(whole) << error;
    kept->Scene().KeepPixels(true);
    // The frame it is compared with is drawn as a window on a graphics card draws: whole,
    // from black, with no layer kept.
    whole->Scene().KeepPixels(false);

    Harness::Options options;
    if (GetParam().fullBoard) options.prefill = PlantFullBoard;
    Harness game(options);
    for (const std::string& line : GetParam().setup)
        ASSERT_EQ(game.Command(line).rfind("error", 0), std::string::npos) << line;
    kept->Render(game.Engine());
    long partial = 0, layered = 0;
    for (int frame = 0; frame < GetParam().frames; ++frame) {
        if (frame < static_cast<int>(GetParam().during.size()) && !GetParam().during[frame].empty()) {
            ASSERT_EQ(game.Command(GetParam().during[frame]).rfind("error", 0), std::string::npos)
                << GetParam().during[frame];
        }
        game.Frames(1);
        const bool drawn = kept->Render(game.Engine(), true);
        if (drawn && kept->Scene().RepaintedPixels() < 720L * 1280) ++partial;
        if (drawn && kept->Scene().LayeredCalls() > 0) ++layered;
        whole->Render(game.Engine());
        Difference d = Compare(kept->Surface(), whole->Surface());
        ASSERT_EQ(d.count, 0) << "frame " << frame << ": " << d.count << " pixels differ, the first at ("
                              << d.x << ", " << d.y << ")";
    }
    // The rects and the layer were really used, not a whole frame from black every time.
    EXPECT_GT(partial, 0);
    if (GetParam().layered) {
        EXPECT_GT(layered, 0);
    }
}

// Whether the target keeps its pixels or not, a frame whose calls are the last one's is not
// drawn again, and one where a label changed is.
TEST(StillFrames, AreNotDrawnAgainWhetherOrNotTheTargetKeepsItsPixels) {
    for (bool keep : {true, false}) {
        std::string error;
        auto frame = OffscreenFrame::Create(error);
        ASSERT_TRUE(frame) << error;
        frame->Scene().KeepPixels(keep);
        Harness game;
        for (const std::string& line : kStart) game.Command(line);
        EXPECT_TRUE(frame->Render(game.Engine(), true)) << "the first frame, keep " << keep;
        EXPECT_FALSE(frame->Render(game.Engine(), true)) << "the same frame again, keep " << keep;
        game.Set("DataController.gold", "123456");
        game.Frames(1);
        EXPECT_TRUE(frame->Render(game.Engine(), true)) << "the leaves changed, keep " << keep;
    }
}

INSTANTIATE_TEST_SUITE_P(Plays, ChangedRects, ::testing::ValuesIn(kPlays),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grovanta
