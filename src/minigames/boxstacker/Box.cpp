/*
 * Turns the physics contacts of the boxes into score, pile height and game over, all kept by
 * BoxGameController. A box's first collision scores, while entering a zone's trigger ends the
 * game. HeightScanner sets the pile's top anew and then switches itself off through the
 * controller.
 */
#include "minigames/boxstacker/Box.h"

#include "minigames/boxstacker/BoxGameController.h"
#include "minigames/boxstacker/SoundController.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

using namespace platform;

void Box::Awake() {
    Engine& e = GetEngine();
    if (SceneObject* o = e.FindObject("BoxGame Controller"))
        gameController = o->GetComponent<BoxGameController>();
    if (SceneObject* o = e.FindObject("Sound Controller"))
        soundController = o->GetComponent<SoundController>();
}

void Box::OnEnable() {
    // A reused box can score again and no longer counts as fallen.
    collidedState = false;
    Object().tag = kTag;
    // A box taken from the pool again must not be removed by its last game's fall.
    CancelInvoke("RemoveFromPlay");
}

void Box::OnCollisionEnter2D(Rigidbody2D&) {
    if (collidedState) return;
    // Stays set while the box is in play: RemoveOutOfBoundsBoxes reads it to know whether this box
    // had scored.
    collidedState = true;
    if (soundController) soundController->BoxCollide();
    if (!gameController) return;
    gameController->CurrentScore += 1;
    gameController->UpdateScore();
    gameController->SetHighestPoint(Object().WorldPosition().y);
}

void Box::OnTriggerEnter2D(Rigidbody2D& other) {
    // The scanner meets boxes through triggers too; without this line its touch would end the
    // game.
    if (other.Object().tag == kScannerTag) return;
    Object().tag = kOutOfBoundsTag;
    if (gameController) gameController->GameOver();
    Invoke([this] { Object().SetActive(false); }, kRemoveSeconds, "RemoveFromPlay");
}

void HeightScanner::Update() {
    if (Object().WorldPosition().y >= kFloor || !gameController) return;
    gameController->highestPoint = 0;
    gameController->DeactivateScanner();
}

void HeightScanner::OnTriggerEnter2D(Rigidbody2D&) {
    if (!gameController) return;
    // Written directly, because SetHighestPoint can only raise the value and the pile may now be
    // lower.
    gameController->highestPoint = Object().WorldPosition().y;
    gameController->DeactivateScanner();
}

GROVANTA_REGISTER(Box) {
    r.Field("gameController", &Box::gameController);
    r.Field("soundController", &Box::soundController);
    r.Field("collidedState", &Box::collidedState);
}

GROVANTA_REGISTER(HeightScanner) { r.Field("gameController", &HeightScanner::gameController); }

}  // namespace grovanta
