// What the renderer draws for each widget, checked by pixels of an offscreen
// frame, and that the event system hits what is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/SystemLanguage.h"
#include "platform/Widgets.h"
#include "platform/sdl/Offscreen.h"
#include "support/UiSceneTest.h"

namespace grovanta::platform::sdl {
namespace {

// Channels in 0..255, kept as signed numbers for the comparisons with a tolerance.
struct Rgb {
    int r, g, b;
};

// Each test builds its own scene and reads pixels from it, while the offscreen frame is created
// once and shared. Reading a pixel renders the scene anew, so a change to a widget shows in the
// next reading without stepping the engine.
class SceneRendererTest : public platform::testing::UiSceneTest {
  protected:
    static OffscreenFrame& Frame() {
        static std::unique_ptr<OffscreenFrame> frame = [] {
            std::string error;
            auto f = OffscreenFrame::Create(error);
            if (!f) ADD_FAILURE() << error;
            return f;
        }();
        return *frame;
    }

    // Adds an image with a colour and no sprite, which is drawn as a plain rect. The rect is
    // relative to the parent. The image is returned so that a test can change it later or reach
    // its object.
    Image* Block(SceneObject* parent, const char* name, Rect r, uint32_t rgb) {
        auto* image = Ui(parent, name, r)->AddComponent<Image>();
        image->color = Color::Hex(rgb);
        return image;
    }
    // Renders the scene, then reads one canvas pixel; x and y must lie inside the surface.
    Rgb At(int x, int y) {
        Frame().Render(engine);
        SDL_Surface* s = Frame().Surface();
        // The pitch is the length of a row in bytes and may include padding, so the row is found
        // on a byte pointer and only then read as 32-bit pixels.
        uint32_t p =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
        return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                static_cast<int>(p & 0xFF)};
    }
};

// The tolerance leaves room for rounding when colours are scaled and blended.
void ExpectRgb(Rgb got, Rgb want, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

const Rgb kRed{255, 0, 0}, kBlack{0, 0, 0};

TEST_F(SceneRendererTest, PlainImageFillsItsRectInParentSpace) {
    Build([&] {
        SceneObject* panel = Ui(canvas, "Panel", {100, 200, 400, 400});
        Block(panel, "Red", {50, 50, 100, 100}, 0xFF0000);
    });
    // The child's corner is (100 + 50, 200 + 50), so it covers x from 150 to 250 and y from 250 to
    // 350; the points below lie just inside and outside of that.
    ExpectRgb(At(200, 300), kRed);
    ExpectRgb(At(151, 251), kRed);
    ExpectRgb(At(149, 251), kBlack);  // the child's rect is relative to the panel
    ExpectRgb(At(260, 300), kBlack);
}

struct FillCase {
    FillMethod method;
    float amount;
    int x, y;  // in a 200 x 200 image at (100, 100)
    bool filled;
};

TEST_F(SceneRendererTest, FillAmountShowsThePartItNames) {
    // Horizontal fills from the left, so 0.5 ends at x = 200. Vertical fills from the bottom, so
    // 0.25 starts at y = 250. Radial360 runs clockwise from the top: 0.25 is the upper right
    // quarter, and 0.75 leaves only the upper left one empty.
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0.5f, 140, 200, true},  {FillMethod::Horizontal, 0.5f, 260, 200, false},
        {FillMethod::Vertical, 0.25f, 200, 280, true},   {FillMethod::Vertical, 0.25f, 200, 200, false},
        {FillMethod::Radial360, 0.25f, 260, 140, true},  {FillMethod::Radial360, 0.25f, 140, 260, false},
        {FillMethod::Radial360, 0.25f, 260, 260, false}, {FillMethod::Radial360, 0.75f, 140, 260, true},
        {FillMethod::Radial360, 0.75f, 140, 140, false}, {FillMethod::Horizontal, 0.0f, 105, 200, false},
    };
    Image* image = nullptr;
    Build([&] { image = Block(canvas, "Gauge", {100, 100, 200, 200}, 0xFF0000); });
    // A plain coloured rect, then a white disc tinted red: every point tested lies inside the disc.
    for (const char* sprite : {"", "UI/Circle"}) {
        image->sprite = sprite;
        for (const FillCase& c : cases) {
            image->fillMethod = c.method;
            image->fillAmount = c.amount;
            ExpectRgb(At(c.x, c.y), c.filled ? kRed : kBlack, 6);
        }
    }
}

TEST_F(SceneRendererTest, HiddenObjectsAndInvisibleGroupsDrawNothing) {
    SceneObject* group = nullptr;
    SceneObject* hidden = nullptr;
    Build([&] {
        group = Ui(canvas, "Group", {0, 0, 720, 1280});
        Block(group, "InGroup", {100, 100, 100, 100}, 0xFF0000);
        hidden = &Block(canvas, "Hidden", {400, 100, 100, 100}, 0xFF0000)->Object();
    });
    // Seen red first, so that the black afterwards can only come from hiding the object.
    ExpectRgb(At(450, 150), kRed);
    hidden->SetActive(false);
    ExpectRgb(At(450, 150), kBlack);
    auto* g = group->AddComponent<CanvasGroup>();
    g->alpha = 0;
    ExpectRgb(At(150, 150), kBlack);
    // The group's alpha scales what its children draw: half of 255 over black is about 128.
    g->alpha = 0.5f;
    Rgb half = At(150, 150);
    EXPECT_NEAR(half.r, 128, 3);
}

TEST_F(SceneRendererTest, HeldButtonDarkensAndSinksTwoPixels) {
    Button* button = nullptr;
    Build([&] {
        SceneObject* o = Ui(canvas, "Button", {100, 100, 200, 100});
        o->AddComponent<Image>()->color = Color::Hex(0xFF0000);
        button = o->AddComponent<Button>();
    });
    ExpectRgb(At(150, 100), kRed);
    button->pressed = true;
    // The face covered rows 100 to 199 and now covers 102 to 201, so row 101 is bare, 201 is lit
    // and 202 is not.
    ExpectRgb(At(150, 101), kBlack);
    Rgb pressed = At(150, 201);
    EXPECT_NEAR(pressed.r, 209, 3);  // 82 % of full red
    ExpectRgb(At(150, 202), kBlack);
}

TEST_F(SceneRendererTest, UnusableButtonGreysItsFaceButNotItsIcon) {
    Button* button = nullptr;
    Build([&] {
        SceneObject* o = Ui(canvas, "Button", {100, 100, 200, 100});
        o->AddComponent<Image>()->color = Color::Hex(0xFF0000);
        button = o->AddComponent<Button>();
        Block(o, "Icon", {10, 10, 20, 20}, 0x00FF00);
    });
    button->interactable = false;
    Rgb face = At(150, 150);
    EXPECT_NEAR(face.r, 99, 3);  // 78 % of red, half seen over black
    // The icon is a child at (110, 110), and it keeps its full colour while the face behind it is
    // greyed.
    ExpectRgb(At(115, 115), {0, 255, 0});
    // Pressing an unusable button changes nothing.
    button->pressed = true;
    // Row 101 would be black if the button had sunk.
    EXPECT_NEAR(At(150, 101).r, 99, 3);
    // A usable button inside a group that takes no input looks unusable too.
    button->pressed = false;
    button->interactable = true;
    ExpectRgb(At(150, 150), kRed);
    // The group sits on the canvas, an ancestor, and the button's own flag stays true.
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_NEAR(At(150, 150).r, 99, 3);
}

TEST_F(SceneRendererTest, ScrollViewShowsAndTakesTouchesOnlyInsideItself) {
    Build([&] {
        SceneObject* view = Ui(canvas, "View", {100, 100, 300, 200});
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->content = Ui(view, "Content", {0, 0, 300, 600});
        // The row spans y = 250 to 450 on the canvas, but the view ends at 300, so only its top 50
        // pixels can be seen or touched.
        Block(scroll->content, "Row", {0, 150, 300, 200}, 0xFF0000)->raycastTarget = true;
    });
    ExpectRgb(At(200, 280), kRed);
    ExpectRgb(At(200, 320), kBlack);  // the row goes on below the viewport, unseen
    SceneObject* hit = engine.Events().Raycast({200, 280});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "Row");
    hit = engine.Events().Raycast({200, 320});
    // Something else may be hit here; only the clipped part of the row must not be.
    EXPECT_TRUE(hit == nullptr || hit->name != "Row");
}

TEST_F(SceneRendererTest, GroupThatLetsTouchesThroughIsNotHit) {
    SceneObject* group = nullptr;
    Build([&] {
        group = Ui(canvas, "Group", {0, 0, 720, 1280});
        Block(group, "Cover", {0, 0, 720, 1280}, 0x00FF00);
    });
    EXPECT_NE(engine.Events().Raycast({10, 10}), nullptr);
    group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // The cover was the only thing to hit, so with its group letting touches through nothing is
    // left.
    EXPECT_EQ(engine.Events().Raycast({10, 10}), nullptr);
}

TEST_F(SceneRendererTest, LabelDrawsItsTextInsideItsRect) {
    Build([&] {
        auto* label = Ui(canvas, "Label", {0, 0, 720, 100})->AddComponent<Label>();
        // The colour comes from the tag and not from the label's own colour, so finding red also
        // shows that the markup is understood.
        label->text = "<color=#ff0000>IIIIIIIIII</color>";
        label->fontSize = 60;
        label->bold = true;
    });
    Frame().Render(engine);
    SDL_Surface* s = Frame().Surface();
    int red = 0, below = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 720; ++x) {
            uint32_t p =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
            // Counts only nearly pure red, which leaves out the blended edges of the letters. Rows
            // 0 to 99 are the label's rect, and any red further down is text that has left it.
            if ((p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) < 60) (y < 100 ? red : below)++;
        }
    EXPECT_GT(red, 500);
    EXPECT_EQ(below, 0);
}

TEST_F(SceneRendererTest, WorldSpritesGoThroughTheMainCamera) {
    SceneObject* camera = nullptr;
    Build([&] {
        camera = engine.CreateObject("Main Camera");
        auto* cam = camera->AddComponent<Camera>();
        // The size is half the visible height, so 16 units fill the 1280 pixels.
        cam->orthographicSize = 8;  // 80 canvas pixels per world unit
        cam->background = Color::Hex(0x0000FF);
        camera->position = {0, 0, -100};
        SceneObject* tree = engine.CreateObject("Tree");
        auto* sprite = tree->AddComponent<SpriteRenderer>();
        sprite->sprite = "UI/Circle";
        sprite->width = 1;
        sprite->pictureAnchor = false;
        tree->position = {2, 1, 0};
    });
    // World (2, 1) is 160 px right of and 80 px above the centre (360, 640).
    ExpectRgb(At(520, 560), {255, 255, 255});
    ExpectRgb(At(360, 640), {0, 0, 255});
    // With the camera moved onto the tree, the tree is drawn in the middle of the canvas.
    camera->position = {2, 1, -100};
    ExpectRgb(At(360, 640), {255, 255, 255});
}

// Shows its picture only from half a second of game time on, lifted by a quarter of it.
struct LateRise : SpriteMotion {
    // The pose depends on the time alone, so the same time gives the same picture however often it
    // is drawn.
    void Pose(double time, SpritePose& pose) const override {
        pose.alpha = time < 0.5 ? 0.f : 1.f;
        pose.pictureAnchor = false;
        pose.pivot = {0.5f, 0.25f};
    }
};

TEST_F(SceneRendererTest, AMovingSpriteIsDrawnInThePoseOfTheGameTime) {
    // The sprite only points at this object, which must outlive its use there.
    LateRise motion;
    SpriteRenderer* sprite = nullptr;
    Build([&] {
        SceneObject* camera = engine.CreateObject("Main Camera");
        auto* cam = camera->AddComponent<Camera>();
        cam->orthographicSize = 8;  // 80 canvas pixels per world unit
        cam->background = Color::Hex(0x0000FF);
        camera->position = {0, 0, -100};
        sprite = engine.CreateObject("Leaf")->AddComponent<SpriteRenderer>();
        sprite->sprite = "UI/Circle";
        sprite->width = 1;
        sprite->motion = &motion;
    });
    // Unseen before half a second.
    ExpectRgb(At(360, 640), {0, 0, 255});
    // 30 frames add up to half a second only within rounding; one more puts the time clearly past
    // it.
    engine.RunFrames(31);
    // Its pivot a quarter up the picture: the centre of the 80 px circle sits 20 px above the position.
    ExpectRgb(At(360, 620), {255, 255, 255});
    // The circle reaches from y = 580 to 660. Centred on its position it would reach 680 and cover
    // this point, so the background here proves the lift.
    ExpectRgb(At(360, 675), {0, 0, 255});
    // The motion ends with this function while the engine and its sprite belong to the fixture, so
    // the pointer is cleared before it dangles.
    sprite->motion = nullptr;
}

TEST_F(SceneRendererTest, TheLanguageFollowsTheStoredChoiceRightAfterAWrite) {
    Build([] {});
    Frame().Render(engine);
    EXPECT_EQ(Frame().Scene().Language(), "en") << "no choice stored: the fallback";
    prefs.SetInt("LanguageCode_SAVE", SystemLanguage::kKorean);
    // No engine frame runs between the write and this rendering, so the renderer itself has to
    // notice the new choice.
    Frame().Render(engine);
    EXPECT_EQ(Frame().Scene().Language(), "ko");
    // Removing the key must bring the fallback back, not leave the last language in place.
    prefs.DeleteKey("LanguageCode_SAVE");
    Frame().Render(engine);
    EXPECT_EQ(Frame().Scene().Language(), "en");
}

}  // namespace
}  // namespace grovanta::platform::sdl
