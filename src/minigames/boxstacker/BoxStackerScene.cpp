// The box stacker's scene, built in code: the world (camera, sky, ground,
// zones, dropper, scanner, boxes) in metres, and the canvas over it.
#include "minigames/boxstacker/BoxStackerScene.h"

#include <memory>
#include <string>

#include "forest/LoadingCooltimer.h"
#include "minigames/boxstacker/Box.h"
#include "minigames/boxstacker/BoxGameController.h"
#include "minigames/boxstacker/BoxSpawner.h"
#include "minigames/boxstacker/BoxStackerDef.h"
#include "minigames/boxstacker/DiaMiniCtrl.h"
#include "minigames/boxstacker/SoundController.h"
#include "minigames/boxstacker/UIScreenDisplay.h"
#include "platform/AudioSource.h"
#include "platform/Physics2D.h"
#include "platform/Widgets.h"
#include "services/AdManager.h"
#include "services/BoxMiniAdManager.h"
#include "ui/LocalizedText.h"
#include "ui/Notice.h"

namespace grovanta {

using namespace platform;

namespace {

const Color kBrown = Color::Hex(0x5A3A1E);
const Color kWhite{1, 1, 1, 1};
constexpr float kFaceRise = 5;  // a button's face stands this far above its shadow
// The loading overlay draws over every canvas a scene builds.
constexpr int kOverlayOrder = 1000;
// The clouds of the climb: one every few metres, far enough up for a long game.
constexpr int kClouds = 40;
constexpr float kCloudStep = 5.5f;

SceneObject* Ui(SceneObject* parent, const std::string& name, Rect rect) {
    SceneObject* o = parent->GetEngine()->CreateObject(name, parent);
    o->isUI = true;
    o->rect = rect;
    return o;
}

Image* Picture(SceneObject* o, const char* sprite, bool takesPointer, bool keepAspect = false) {
    auto* image = o->AddComponent<Image>();
    image->sprite = sprite;
    image->raycastTarget = takesPointer;
    image->preserveAspect = keepAspect;
    return image;
}

Label* Text(SceneObject* o, const char* slot, float size, Color color, bool bold = true) {
    auto* label = o->AddComponent<Label>();
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->minFontSize = size * 0.6f;
    if (slot) Localize(o, "boxstacker", slot);
    return label;
}

SceneObject* ButtonWith(SceneObject* parent, const char* name, Rect r, const char* face,
                        const std::string& call) {
    SceneObject* b = Ui(parent, name, r);
    Picture(b, face, true);
    b->AddComponent<Button>()->Bind(call);
    return b;
}

SpriteRenderer* Sprite(SceneObject* o, const std::string& sprite, float width, int order) {
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = sprite;
    s->width = width;
    s->sortingOrder = order;
    return s;
}

Rigidbody2D* Body(SceneObject* o, BodyType type, Vec2 size, float friction, bool trigger) {
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->type = type;
    rb->size = size;
    rb->friction = friction;
    rb->isTrigger = trigger;
    return rb;
}

AudioSource* Voice(SceneObject* holder, const char* name, const char* clip) {
    auto* source = holder->GetEngine()->CreateObject(name, holder)->AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = false;
    return source;
}

// A box of the pool: its colour by its place in the pool, so neighbours differ.
Engine::Template BoxTemplate(const BoxStackerDef& d) {
    auto made = std::make_shared<int>(0);
    return [d, made](Engine& e, SceneObject* parent) {
        SceneObject* o = e.CreateObject("Box", parent);
        o->SetActive(false);
        o->tag = Box::kTag;
        Sprite(o, "BoxStacker/Box_" + std::to_string((*made)++ % d.boxColours), d.boxWidth, 10);
        auto* rb = Body(o, BodyType::Dynamic, {d.boxWidth, d.boxHeight}, d.boxFriction, false);
        rb->density = d.boxDensity;
        rb->restitution = d.boxRestitution;
        rb->angularDamping = d.boxAngularDamping;
        o->AddComponent<Box>();
        return o;
    };
}

void BuildWorld(Engine& e, const BoxStackerDef& d, BoxGameController& game) {
    SceneObject* camera = e.CreateObject("Main Camera");
    auto* cam = camera->AddComponent<Camera>();
    cam->orthographicSize = d.HalfViewHeight();
    cam->background = Color::Hex(0x9FE0FF);
    camera->position = {0, d.cameraStartY, -100};
    game.mainCamera = camera;

    // The sky goes with the camera; the clouds stay where they are, so the climb shows.
    SceneObject* background = e.CreateObject("Background");
    background->position = {0, d.cameraStartY, 0};
    Sprite(background, "BoxStacker/Sky", 2 * d.HalfViewWidth(), -100);
    game.background = background;
    SceneObject* clouds = e.CreateObject("Clouds");
    for (int i = 0; i < kClouds; ++i) {
        SceneObject* cloud = e.CreateObject("Cloud", clouds);
        const float side = (i % 2 ? 1.f : -1.f) * (1.2f + static_cast<float>((i * 37) % 23) / 10.f);
        cloud->position = {side, 9.5f + i * kCloudStep, 0};
        Sprite(cloud, "BoxStacker/Cloud", 2.4f + static_cast<float>(i % 3) * 0.5f, -90);
    }

    SceneObject* hill = e.CreateObject("Hill");
    hill->position = {0, -0.2f, 0};
    Sprite(hill, "BoxStacker/Hill", 2 * d.HalfViewWidth(), -50);
    // The ground's top is at height 0; its collider is the pillar's cap.
    SceneObject* ground = e.CreateObject("Ground");
    ground->position = {0, -d.groundHeight / 2, 0};
    Body(ground, BodyType::Static, {d.groundWidth, d.groundHeight}, d.groundFriction, false);
    SceneObject* pillar = e.CreateObject("Pillar", ground);
    pillar->position = {0, d.groundHeight / 2, 0};
    Sprite(pillar, "BoxStacker/Ground", d.groundWidth, 5);

    // Below the ground and beside the screen: a box that gets there ends the game.
    const float wide = 200, tall = 2000;
    const float sideX = d.HalfViewWidth() + d.sideZoneMargin + 0.5f;
    const struct {
        const char* name;
        Vec3 at;
        Vec2 size;
    } zones[] = {{"ZoneBelow", {0, d.bottomZoneY - 0.5f, 0}, {wide, 1}},
                 {"ZoneLeft", {-sideX, tall / 2 + d.bottomZoneY, 0}, {1, tall}},
                 {"ZoneRight", {sideX, tall / 2 + d.bottomZoneY, 0}, {1, tall}}};
    for (const auto& z : zones) {
        SceneObject* zone = e.CreateObject(z.name);
        zone->tag = "GameOverZone";
        zone->position = z.at;
        Body(zone, BodyType::Static, z.size, 0, true);
    }

    SceneObject* dropper = e.CreateObject("Box Spawner");
    dropper->position = {0, d.dropperStartY, 0};
    auto* spawner = dropper->AddComponent<BoxSpawner>();
    spawner->cam = cam;
    spawner->boxWidth = d.boxWidth;
    spawner->swingSpeed = d.swingSpeed;
    spawner->gameController = &game;
    spawner->picture = Sprite(dropper, "BoxStacker/Box_0", d.boxWidth, 12);
    SceneObject* hook = e.CreateObject("Hook", dropper);
    hook->position = {0, d.boxHeight / 2 + 0.05f, 0};
    auto* hookSprite = Sprite(hook, "BoxStacker/Hook", d.boxWidth * 0.8f, 13);
    hookSprite->pictureAnchor = false;
    hookSprite->pivot = {0.5f, 0};
    game.boxSpawner = dropper;

    SceneObject* scanner = e.CreateObject("Height Scanner");
    scanner->tag = Box::kScannerTag;
    scanner->position = {0, d.dropperStartY + d.scannerOffset, 0};
    Body(scanner, BodyType::Kinematic, {2 * d.HalfViewWidth(), d.scannerHeight}, 0, true);
    scanner->AddComponent<HeightScanner>()->gameController = &game;
    Sprite(scanner, "BoxStacker/Scan", 2 * d.HalfViewWidth(), 20);
    scanner->SetActive(false);
    game.heightScanner = scanner;

    game.boxObject = BoxTemplate(d);
}

void BuildSounds(Engine& e, BoxGameController& game) {
    SceneObject* holder = e.CreateObject("Sound Controller");
    auto* sounds = holder->AddComponent<SoundController>();
    sounds->startGameSound = Voice(holder, "StartGame", "BoxStart");
    sounds->gameOverSound = Voice(holder, "GameOver", "BoxOver");
    sounds->boxSpawnSound = Voice(holder, "BoxSpawn", "BoxDrop");
    sounds->boxCollideSound = Voice(holder, "BoxCollide", "BoxThud");
    sounds->extraLifeSound = Voice(holder, "ExtraLife", "BoxLife");
    game.soundController = holder;
    if (auto* spawner = game.boxSpawner->GetComponent<BoxSpawner>()) spawner->soundController = sounds;
}

// The score at the top while playing, and the hint until the first tap. None
// of it takes the pointer: a tap anywhere on the field drops the box.
void BuildPlayScreen(SceneObject* canvas, BoxGameController& game) {
    SceneObject* board = Ui(canvas, "ScoreBoard", {230, 36, 260, 130});
    Picture(board, "UI/Chip", false);
    game.PlayScoreText = Text(Ui(board, "PlayScoreText", {0, 4, 260, 84}), nullptr, 68, kBrown);
    game.PlayScoreText->text = std::to_string(0);
    game.PlayScoreText->wrap = false;
    game.PlayBestText = Text(Ui(board, "PlayBestText", {0, 84, 260, 36}), nullptr, 24, kBrown, false);
    SceneObject* hint = Ui(canvas, "TapToDrop", {150, 600, 420, 84});
    Picture(hint, "UI/Pill", false)->color = Color{1, 1, 1, 0.85f};
    Text(Ui(hint, "Text", {12, 0, 396, 78}), "TapToDrop", 34, kBrown);
    game.tapToDropText = hint;
}

void BuildGameOverScreen(SceneObject* canvas, BoxGameController& game) {
    // Always shown and see-through until a game ends: its fade holds the screen below.
    SceneObject* fader = Ui(canvas, "GameOverFader", {0, 0, 720, 1280});
    auto* group = fader->AddComponent<CanvasGroup>();
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    auto* display = fader->AddComponent<UIScreenDisplay>();
    display->cGroup = group;
    game.gameOverDisplay = display;

    SceneObject* screen = Ui(fader, "Game Over Canvas", {0, 0, 720, 1280});
    Picture(screen, "UI/Dim", true);
    SceneObject* panel = Ui(screen, "Panel", {90, 280, 540, 700});
    Picture(panel, "UI/Panel", true);
    Text(Ui(panel, "Title", {40, 30, 460, 70}), "GameOver", 50, kBrown);
    // The way home at any time, also while the video button stands in place of the big one.
    ButtonWith(panel, "HomeBtn", {20, 20, 72, 72}, "UI/ButtonAmber", "BoxGameController.MainGameOn");
    Picture(Ui(panel->Find("HomeBtn"), "Icon", {12, 8, 48, 48}), "Icon/Back", false, true);

    Text(Ui(panel, "ScoreCaption", {0, 112, 540, 40}), "Score", 28, kBrown, false);
    SceneObject* row = Ui(panel, "ScoreRow", {110, 150, 320, 110});
    Picture(Ui(row, "Diamond", {0, 18, 76, 76}), "Icon/Diamond", false, true);
    game.CurrentScoreText = Text(Ui(row, "CurrentScoreText", {84, 0, 236, 110}), nullptr, 92, kBrown);
    game.CurrentScoreText->align = HAlign::Left;
    game.CurrentScoreText->wrap = false;
    SceneObject* best = Ui(panel, "BestRow", {120, 268, 300, 50});
    Label* bestCaption = Text(Ui(best, "Caption", {0, 0, 170, 50}), "Best", 30, kBrown, false);
    bestCaption->align = HAlign::Right;
    game.BestScoreText = Text(Ui(best, "BestScoreText", {182, 0, 118, 50}), nullptr, 36, kBrown);
    game.BestScoreText->align = HAlign::Left;
    SceneObject* badge = Ui(panel, "NewBest", {150, 330, 240, 64});
    Picture(badge, "UI/Pill", false)->color = Color::Hex(0xFFB43A);
    Picture(Ui(badge, "Star", {8, 8, 48, 48}), "Icon/Star", false, true);
    Text(Ui(badge, "Text", {56, 0, 176, 60}), "NewBest", 28, kWhite);
    badge->SetActive(false);
    game.NewBest = badge;

    const Rect big{100, 420, 340, 100};
    SceneObject* home =
        ButtonWith(panel, "LobbyCenBtn", big, "UI/ButtonGreen", "BoxGameController.MainGameOn");
    Text(Ui(home, "Text", {10, 0, big.w - 20, big.h - 2 * kFaceRise}), "Collect", 36, kWhite);
    game.LobbyCenBtn = home;
    SceneObject* video = ButtonWith(panel, "AdsBtn", big, "UI/ButtonAmber", "BoxGameController.AdsViewBtn");
    Picture(Ui(video, "Diamond", {70, 16, 60, 60}), "Icon/Diamond", false, true);
    // Dark on the amber face, where white would not read.
    Text(Ui(video, "Text", {130, 0, 150, big.h - 2 * kFaceRise}), "Double", 40, kBrown);
    // Every button that plays a video carries the video mark.
    Picture(Ui(video, "VideoMark", {big.w - 60, (big.h - 48) / 2 - kFaceRise, 48, 48}), "Icon/Video", false,
            true);
    video->SetActive(false);
    game.AdsBtn = video;

    SceneObject* rank = Ui(panel, "RankBtn", {100, 548, 340, 84});
    rank->AddComponent<RankBtn>();
    SceneObject* board =
        ButtonWith(rank, "LeaderboardBtn", {0, 0, 162, 84}, "UI/ButtonGreen", "RankBtn.RankLeaderboardOn");
    Text(Ui(board, "Text", {8, 0, 146, 84 - 2 * kFaceRise}), "Ranking", 26, kWhite);
    SceneObject* share = ButtonWith(rank, "ShareBtn", {178, 0, 162, 84}, "UI/ButtonGreen", "RankBtn.ShareOn");
    Text(Ui(share, "Text", {8, 0, 146, 84 - 2 * kFaceRise}), "Share", 26, kWhite);

    // What a press for a video says when none can play, over the panel.
    SceneObject* notice = Ui(screen, "Notice", {60, 150, 600, 72});
    Picture(notice, "UI/PanelDark", false);
    auto* said = notice->AddComponent<Notice>();
    said->text = Text(Ui(notice, "NoticeText", {16, 0, 568, 72}), nullptr, 26, kWhite);
    notice->SetActive(false);

    screen->SetActive(false);
    game.gameOverCanvas = screen;
}

// The overlay of the way back: a bar that runs for a moment over whatever the
// main scene is building, then goes.
void BuildLoadingOverlay(Engine& e, DiaMiniCtrl& dia, const BoxStackerDef& d) {
    SceneObject* canvas = e.CreateObject("LoadingCanvas");
    canvas->isUI = true;
    canvas->rect = {0, 0, 720, 1280};
    canvas->AddComponent<Canvas>()->sortingOrder = kOverlayOrder;
    // It covers the build, not the input: a tap in its half second goes to the screen coming up.
    canvas->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    canvas->CarryOver();
    SceneObject* panel = Ui(canvas, "LoadingPanel", {0, 0, 720, 1280});
    Picture(panel, "UI/Sky", false);
    SceneObject* card = Ui(panel, "Card", {160, 520, 400, 240});
    Picture(card, "UI/Panel", false);
    Picture(Ui(card, "Icon", {150, 22, 100, 100}), "Icon/Box", false, true);
    Text(Ui(card, "Text", {20, 124, 360, 44}), "Loading", 30, kBrown);
    auto* slider = Ui(card, "SliderObj", {40, 180, 320, 26})->AddComponent<Slider>();
    slider->interactable = false;
    auto* bar = panel->AddComponent<LoadingCooltimer>();
    bar->itemSlider = slider;
    bar->coolTime = d.loadingSeconds;
    bar->LoadingPanel = panel;
    panel->SetActive(false);
    dia.LoadingPanel = panel;
    dia.SliderObj = slider;
    dia.floatingTextDelay = d.loadingSeconds;
}

}  // namespace

DiaMiniCtrl& ConnectDiaMiniCtrl(Engine& e, SceneServices& services) {
    DiaMiniCtrl* dia = e.FindComponent<DiaMiniCtrl>();
    if (!dia || dia->Object().Destroying()) {
        SceneObject* holder = e.CreateObject(DiaMiniCtrl::kClassName);
        holder->CarryOver();
        dia = holder->AddComponent<DiaMiniCtrl>();
        auto* ads = holder->AddComponent<BoxMiniAdManager>();
        // Its video id is the main ad controller's, taken when it wakes.
        ads->adManager = e.FindComponent<AdManager>();
        if (!ads->adManager) ads->android_video_id = e.Ads().Settings().adUnitId;
        dia->boxMiniAdManager = ads;
        BuildLoadingOverlay(e, *dia, BoxStackerDef::Get());
    }
    services.miniDiamonds.Connect(*dia);
    return *dia;
}

void BuildBoxStacker(Engine& e, SceneServices& services) {
    const BoxStackerDef& d = BoxStackerDef::Get();
    PhysicsWorldDef world;
    world.gravityY = -d.gravity;
    world.velocityIterations = d.velocityIterations;
    world.positionIterations = d.positionIterations;
    e.SetPhysics(world);
    ConnectDiaMiniCtrl(e, services);
    services.boxStacker.Connect(services.Own(std::make_unique<BoxStackerEntry>(e)));

    SceneObject* holder = e.CreateObject("BoxGame Controller");
    auto* game = holder->AddComponent<BoxGameController>();
    game->speed = d.scrollSpeed;
    BuildWorld(e, d, *game);
    BuildSounds(e, *game);
    SceneObject* canvas = e.CreateObject("Canvas");
    canvas->isUI = true;
    canvas->rect = {0, 0, 720, 1280};
    BuildPlayScreen(canvas, *game);
    BuildGameOverScreen(canvas, *game);
}

}  // namespace grovanta
