// What of the box stacker cannot be data: its tuning given to the objects its
// scene files make, and the connection of the run's one minigame bridge, the
// first one made, whichever scene is built.
#include "minigames/boxstacker/BoxStackerScene.h"

#include <memory>
#include <string>

#include "forest/LoadingCooltimer.h"
#include "minigames/boxstacker/BoxGameController.h"
#include "minigames/boxstacker/BoxSpawner.h"
#include "minigames/boxstacker/BoxStackerDef.h"
#include "minigames/boxstacker/DiaMiniCtrl.h"
#include "platform/Physics2D.h"
#include "platform/SceneFile.h"
#include "platform/Widgets.h"
#include "services/BoxMiniAdManager.h"

namespace grovanta {

using namespace platform;

DiaMiniCtrl& ConnectDiaMiniCtrl(Engine& e, SceneServices& services) {
    // The first one made is the run's: a copy the main scene brings again goes at its waking.
    DiaMiniCtrl* dia = DiaMiniCtrl::Instance();
    const BoxStackerDef& d = BoxStackerDef::Get();
    dia->floatingTextDelay = d.loadingSeconds;
    if (dia->LoadingPanel)
        if (auto* bar = dia->LoadingPanel->GetComponent<LoadingCooltimer>()) bar->coolTime = d.loadingSeconds;
    if (dia->boxMiniAdManager && !dia->boxMiniAdManager->startbool && !dia->boxMiniAdManager->adManager)
        dia->boxMiniAdManager->android_video_id = e.Ads().Settings().adUnitId;
    services.miniDiamonds.Connect(*dia);
    return *dia;
}

// The box stacker's tuning, given to what its scene files made: where things
// stand, how big they are, how they move, and the physics they move by.
GROVANTA_SCENE_STEP(BoxStackerTuning) {
    Engine& e = build.GetEngine();
    const BoxStackerDef& d = BoxStackerDef::Get();
    PhysicsWorldDef world;
    world.gravityY = -d.gravity;
    world.velocityIterations = d.velocityIterations;
    world.positionIterations = d.positionIterations;
    e.SetPhysics(world);
    SceneServices& services = SceneServices::Of(e);
    ConnectDiaMiniCtrl(e, services);
    services.boxStacker.Connect(services.Own(std::make_unique<BoxStackerEntry>(e)));

    const float viewWidth = 2 * d.HalfViewWidth();
    build.Object("/Main Camera")->position = {0, d.cameraStartY, -100};
    build.Get<Camera>("/Main Camera")->orthographicSize = d.HalfViewHeight();
    build.Object("/Background")->position = {0, d.cameraStartY, 0};
    build.Get<SpriteRenderer>("/Background")->width = viewWidth;
    build.Object("/Hill")->position = {0, -0.2f, 0};
    build.Get<SpriteRenderer>("/Hill")->width = viewWidth;

    // The ground's top is at height 0.
    build.Object("/Ground")->position = {0, -d.groundHeight / 2, 0};
    auto* ground = build.Get<Rigidbody2D>("/Ground");
    ground->size = {d.groundWidth, d.groundHeight};
    ground->friction = d.groundFriction;
    build.Object("/Ground/Pillar")->position = {0, d.groundHeight / 2, 0};
    build.Get<SpriteRenderer>("/Ground/Pillar")->width = d.groundWidth;

    // The zones reach far to the sides and up, so no box that leaves the screen gets by them.
    const float wide = 200, tall = 2000;
    const float sideX = d.HalfViewWidth() + d.sideZoneMargin + 0.5f;
    const struct {
        const char* path;
        Vec3 at;
        Vec2 size;
    } zones[] = {{"/ZoneBelow", {0, d.bottomZoneY - 0.5f, 0}, {wide, 1}},
                 {"/ZoneLeft", {-sideX, tall / 2 + d.bottomZoneY, 0}, {1, tall}},
                 {"/ZoneRight", {sideX, tall / 2 + d.bottomZoneY, 0}, {1, tall}}};
    for (const auto& z : zones) {
        build.Object(z.path)->position = z.at;
        build.Get<Rigidbody2D>(z.path)->size = z.size;
    }

    build.Object("/Box Spawner")->position = {0, d.dropperStartY, 0};
    auto* spawner = build.Get<BoxSpawner>("/Box Spawner");
    spawner->boxWidth = d.boxWidth;
    spawner->swingSpeed = d.swingSpeed;
    build.Get<SpriteRenderer>("/Box Spawner")->width = d.boxWidth;
    build.Object("/Box Spawner/Hook")->position = {0, d.boxHeight / 2 + 0.05f, 0};
    build.Get<SpriteRenderer>("/Box Spawner/Hook")->width = d.boxWidth * 0.8f;

    build.Object("/Height Scanner")->position = {0, d.dropperStartY + d.scannerOffset, 0};
    build.Get<Rigidbody2D>("/Height Scanner")->size = {viewWidth, d.scannerHeight};
    build.Get<SpriteRenderer>("/Height Scanner")->width = viewWidth;

    auto* game = build.Get<BoxGameController>("/BoxGame Controller");
    game->speed = d.scrollSpeed;
    // Each box made is sized and weighted by the tuning, its colour by its
    // place in the pool, so neighbours differ.
    auto made = std::make_shared<int>(0);
    game->boxObject = [make = game->boxObject, d, made](Engine& engine, SceneObject* parent) {
        SceneObject* o = make ? make(engine, parent) : nullptr;
        if (!o) return o;
        if (auto* sprite = o->GetComponent<SpriteRenderer>()) {
            sprite->sprite = "BoxStacker/Box_" + std::to_string((*made)++ % d.boxColours);
            sprite->width = d.boxWidth;
        }
        if (auto* rb = o->GetComponent<Rigidbody2D>()) {
            rb->size = {d.boxWidth, d.boxHeight};
            rb->density = d.boxDensity;
            rb->friction = d.boxFriction;
            rb->restitution = d.boxRestitution;
            rb->angularDamping = d.boxAngularDamping;
        }
        return o;
    };
}

}  // namespace grovanta
