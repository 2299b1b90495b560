/*
 * Swings the held box from side to side and drops a pooled box when the player presses. The
 * picture on the spawner stands for the box that GetBoxObject will hand out next; Spawn hides it
 * during the pause after a drop and then shows the following one. RankBtn only passes its two
 * buttons on to DiaMiniCtrl.
 */
#include "minigames/boxstacker/BoxSpawner.h"

#include "minigames/boxstacker/BoxGameController.h"
#include "minigames/boxstacker/DiaMiniCtrl.h"
#include "minigames/boxstacker/SoundController.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Registry.h"

namespace grovanta {

using namespace platform;

void BoxSpawner::Start() {
    CheckScreenWidthLimit();
    ShowNextBox();
}

void BoxSpawner::ShowNextBox() {
    if (!picture) return;
    picture->SetEnabled(true);
    // The box held is the one the next drop lets go: its colour, not always the first's.
    if (!gameController) return;
    // If every box is in play, none matches and the picture keeps its last sprite.
    for (SceneObject* box : gameController->boxObjects)
        if (box && !box->ActiveSelf()) {
            if (auto* sprite = box->GetComponent<SpriteRenderer>()) picture->sprite = sprite->sprite;
            return;
        }
}

void BoxSpawner::CheckScreenWidthLimit() {
    if (!cam) return;
    // The screen's top-right corner, less half a box: the held box stays whole on screen.
    maxWidth = cam->CanvasToWorld({cam->viewport.x + cam->viewport.w, cam->viewport.y}).x - boxWidth / 2;
}

void BoxSpawner::OnEnable() {
    // A pause may have been running when game over hid the spawner; a flag left set would block
    // every drop after an extra life.
    waiting = false;
    ShowNextBox();
}

void BoxSpawner::Update() {
    const float step = swingSpeed * static_cast<float>(GetEngine().DeltaTime());
    Vec3& at = Object().position;
    // The swing runs between −maxWidth and maxWidth, and can pass either end by up to one step.
    // The frame that turns it round does not move it.
    if (movingRight) {
        if (at.x < maxWidth)
            at.x += step;
        else
            movingRight = false;
    } else {
        if (at.x > -maxWidth)
            at.x -= step;
        else
            movingRight = true;
    }
    const Input& in = GetEngine().GetInput();
    // A press on a control belongs to that control and drops nothing.
    if ((in.GetMouseButtonDown() || in.AnyKeyDown()) && !waiting &&
        !EventSystem::IsPointerOverControl(GetEngine()))
        StartRoutine(Spawn());
}

Routine BoxSpawner::Spawn() {
    if (gameController)
        if (SceneObject* box = gameController->GetBoxObject()) {
            // Placed and straightened before it is activated, since a reused box still has the
            // position and tilt of its last fall.
            box->SetWorldPosition(Object().WorldPosition());
            box->rotation = 0;
            box->SetActive(true);
        }
    if (soundController) soundController->BoxSpawn();
    if (picture) picture->SetEnabled(false);
    // Keeps Update from starting a second drop during the pause; the swing itself goes on.
    waiting = true;
    co_await Seconds(kDropPause);
    waiting = false;
    ShowNextBox();
    // The direction is drawn anew after each drop, so the swing may turn in mid-screen.
    movingRight = GetEngine().Rand().Range(0, 2) == 0;
}

void RankBtn::RankLeaderboardOn() { DiaMiniCtrl::Instance()->LeaderboardOn(); }
void RankBtn::ShareOn() { DiaMiniCtrl::Instance()->ShareOn(); }

GROVANTA_REGISTER(BoxSpawner) {
    using S = BoxSpawner;
    r.Field("cam", &S::cam);
    r.Field("boxWidth", &S::boxWidth);
    r.Field("gameController", &S::gameController);
    r.Field("soundController", &S::soundController);
    r.Field("movingRight", &S::movingRight);
    r.Field("waiting", &S::waiting);
    r.Field("maxWidth", &S::maxWidth);
    r.Field("swingSpeed", &S::swingSpeed);
    r.Field("picture", &S::picture);
    // The spawner's own position, which both the swing and the controller's MoveView change.
    r.Computed("x", [](S& s) { return Value(s.Object().position.x); });
    r.Computed("y", [](S& s) { return Value(s.Object().position.y); });
    r.Op("CheckScreenWidthLimit", &S::CheckScreenWidthLimit);
}

GROVANTA_REGISTER(RankBtn) {
    r.Op("RankLeaderboardOn", &RankBtn::RankLeaderboardOn);
    r.Op("ShareOn", &RankBtn::ShareOn);
}

}  // namespace grovanta
