/*
 * Runs one game of the box stacker, from filling the pool to the result screen. Boxes report
 * touches and falls to it, and the spawner takes its boxes from the pool. Each frame moves the
 * view, hides the hint and looks for a finished doubling video. Scores leave through DiaMiniCtrl,
 * whose instance must exist before Awake. After an extra life the view sinks until HeightScanner
 * calls DeactivateScanner.
 */
#include "minigames/boxstacker/BoxGameController.h"

#include <string>

#include "minigames/boxstacker/Box.h"
#include "minigames/boxstacker/DiaMiniCtrl.h"
#include "minigames/boxstacker/SoundController.h"
#include "minigames/boxstacker/StoredScore.h"
#include "minigames/boxstacker/UIScreenDisplay.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/WindowStack.h"
#include "services/BoxMiniAdManager.h"
#include "ui/Texts.h"

namespace grovanta {

using namespace platform;

namespace {

// Below this score there is nothing worth doubling: only the way home shows.
constexpr int32_t kVideoFromScore = 2;

// The field holds the scene object, not the component, so the component is looked up at each use.
// Null means the sound is skipped.
SoundController* Sounds(SceneObject* holder) {
    return holder ? holder->GetComponent<SoundController>() : nullptr;
}

void Show(SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

bool AnyPress(Engine& engine) {
    const Input& in = engine.GetInput();
    return in.GetMouseButtonDown() || in.AnyKeyDown();
}

}  // namespace

// The statistics window reads the same key, so reader and writer must keep to kBestScoreKey.
int32_t BoxGameController::BoxBestScore() const {
    return ReadStoredScore(GetEngine().Prefs(), kBestScoreKey);
}
void BoxGameController::SetBoxBestScore(int32_t value) { GetEngine().Prefs().SetInt(kBestScoreKey, value); }

void BoxGameController::Awake() {
    DiaMiniCtrl* dia = DiaMiniCtrl::Instance();
    // The main screen is not running while the box stacker is.
    dia->MainPlaybool = false;
    // A doubling video of an earlier game that never came back doubles nothing here.
    dia->Adsbool = false;
}

void BoxGameController::Start() {
    PreSpawnObjects();
    if (SoundController* s = Sounds(soundController)) s->StartGame();
    WarningCheck();
    // Run at a score of 0, this puts the stored best on the labels and shows the way home instead
    // of the video button.
    Result_Score();
    if (BoxMiniAdManager* ads = DiaMiniCtrl::Instance()->boxMiniAdManager) ads->RequestVideoAd();
}

void BoxGameController::Update() {
    ScrollCamera();
    HideTapToDrop();
    ApplyWatchedVideo();
    // On the game-over screen the back key is the way home, as on every other
    // screen, once the windows opened over it (the leaderboards, the share
    // chooser) are closed, one a press.
    if (gameOverCanvas && gameOverCanvas->ActiveInHierarchy() && GetEngine().GetInput().GetKeyDown("Escape") &&
        !platform::WindowStack::Of(GetEngine()).CloseFront())
        MainGameOn();
}

// Polled from Update: Adsbool is the signal that the doubling is due. After a game of 7 points,
// GameOver has handed over 7 and this hands over 14.
void BoxGameController::ApplyWatchedVideo() {
    DiaMiniCtrl* dia = DiaMiniCtrl::Instance();
    if (!dia->Adsbool) return;
    // The video button gives way to the way home, so the same result offers no second doubling.
    Show(LobbyCenBtn, true);
    Show(AdsBtn, false);
    CurrentScore *= 2;
    dia->SetMiniDia(CurrentScore);
    if (CurrentScoreText) CurrentScoreText->text = std::to_string(CurrentScore);
    // The best stays the score before the doubling.
    dia->Achievebool = true;
    // Cleared last; left set, it would double the score again on the next frame.
    dia->Adsbool = false;
}

void BoxGameController::Result_Score() {
    if (CurrentScoreText) CurrentScoreText->text = std::to_string(CurrentScore);
    // Only a higher score is a new best: with 12 stored, 15 replaces it and 12 does not.
    if (BoxBestScore() < CurrentScore) {
        SetBoxBestScore(CurrentScore);
        Show(NewBest, true);
        DiaMiniCtrl::Instance()->SetBoxCurrentScore_DiaMini(CurrentScore);
    }
    // Read back after the possible save, so both labels already show a new best.
    const std::string best = std::to_string(BoxBestScore());
    if (BestScoreText) BestScoreText->text = best;
    if (PlayBestText) PlayBestText->text = Text("boxstacker", "PlayBestText") + best;
    // Exactly one of the two buttons shows: at 1 point the way home, at 2 the video.
    const bool worthDoubling = CurrentScore >= kVideoFromScore;
    Show(LobbyCenBtn, !worthDoubling);
    Show(AdsBtn, worthDoubling);
}

void BoxGameController::GameOver() {
    // Several boxes can fall into a zone one after another. While the result screen is up, the
    // later ones neither replay the sound nor hand over the score again.
    if (gameOverCanvas && gameOverCanvas->ActiveInHierarchy()) return;
    if (SoundController* s = Sounds(soundController)) s->GameOver();
    Result_Score();
    // With the spawner hidden no further box can be dropped from it.
    Show(boxSpawner, false);
    Show(gameOverCanvas, true);
    if (gameOverDisplay) gameOverDisplay->Show();
    // Paid when the player is back on the main screen, whenever that is.
    DiaMiniCtrl::Instance()->SetMiniDia(CurrentScore);
}

void BoxGameController::UpdateScore() {
    if (PlayScoreText) PlayScoreText->text = std::to_string(CurrentScore);
}

// Camera, background, spawner and scanner move by the same amount, so their places relative to
// each other stay fixed.
void BoxGameController::MoveView(float dy) {
    for (SceneObject* o : {mainCamera, background, boxSpawner, heightScanner})
        if (o) o->position.y += dy;
}

void BoxGameController::ScrollCamera() {
    if (!boxSpawner) return;
    // Units per second times the frame's time: at speed 5, a frame of 0.02 s moves the view by
    // 0.1.
    const float step = speed * static_cast<float>(GetEngine().DeltaTime());
    // Scanning goes before climbing: the view sinks until the scanner stops it. Otherwise it rises
    // while the spawner is less than the margin above the pile, so a highest point of 3 lifts the
    // spawner to about 7. The view never sinks outside a scan.
    if (scanning)
        MoveView(-step);
    else if (boxSpawner->position.y < highestPoint + kClimbMargin)
        MoveView(step);
}

void BoxGameController::HideTapToDrop() {
    if (tapToDropText && tapToDropText->ActiveInHierarchy() && AnyPress(GetEngine()))
        tapToDropText->SetActive(false);
}

// Every pooled box starts inactive, and inactive is what marks a box as free.
SceneObject* BoxGameController::NewBox() {
    SceneObject* box = GetEngine().Instantiate(boxObject);
    if (!box) return nullptr;
    box->SetActive(false);
    boxObjects.push_back(box);
    return box;
}

void BoxGameController::PreSpawnObjects() {
    if (!boxObject) return;
    // Reserving only spares reallocations; the pool may still grow past boxAmount.
    boxObjects.reserve(static_cast<size_t>(boxAmount));
    for (int32_t i = 0; i < boxAmount; ++i) NewBox();
}

// Gives the first free box in pool order, still inactive: the caller must activate it, or the next
// call returns the same one. BoxSpawner::ShowNextBox searches in the same order to picture the box
// that comes next, so the two must stay alike.
SceneObject* BoxGameController::GetBoxObject() {
    for (SceneObject* box : boxObjects)
        if (box && !box->ActiveSelf()) return box;
    // Every box is in play: the pool grows by one.
    return NewBox();
}

// The checks only write to the log; they do not correct the scene.
void BoxGameController::WarningCheck() {
    LogFileLine("BoxGameController: the extra life's video is not in this game; no control offers it");
    if (heightScanner && heightScanner->ActiveSelf())
        LogLine(
            "BoxGameController: Height Scanner should always be inactive at the start of the scene.\n"
            "Please deactivate it in the hierarchy.");
    if (gameOverCanvas && gameOverCanvas->ActiveSelf())
        LogLine(
            "BoxGameController: Game Over Canvas should always be inactive at the start of the scene.\n"
            "Please deactivate it in the hierarchy.");
}

// The flag turns ScrollCamera downwards, and the active scanner object is what ends the descent,
// so the two are switched together.
void BoxGameController::ActivateScanner() {
    Show(heightScanner, true);
    scanning = true;
}

void BoxGameController::DeactivateScanner() {
    Show(heightScanner, false);
    scanning = false;
}

// Only ever raises the value, so a box landing low on the pile does not pull the view's target
// down.
void BoxGameController::SetHighestPoint(float height) {
    if (height > highestPoint) highestPoint = height;
}

void BoxGameController::GiveExtraLife() {
    if (SoundController* s = Sounds(soundController)) s->ExtraLife();
    // Fallen boxes go before the scanner starts, so it cannot take one of them for the top of the
    // pile.
    RemoveOutOfBoundsBoxes();
    Show(boxSpawner, true);
    // Hiding the screen also lets GameOver work again, since it returns early while the screen is
    // shown.
    Show(gameOverCanvas, false);
    if (gameOverDisplay) gameOverDisplay->Hide();
    ActivateScanner();
    extraLifeState = true;
}

void BoxGameController::RemoveOutOfBoundsBoxes() {
    int32_t scored = 0;
    for (SceneObject* o : boxObjects) {
        if (!o || !o->ActiveInHierarchy() || o->tag != Box::kOutOfBoundsTag) continue;
        o->SetActive(false);
        // A box that fell without touching anything never earned a point, so it takes none away.
        if (Box* box = o->GetComponent<Box>(); box && box->collidedState) ++scored;
    }
    // With 10 points and two fallen boxes, one of which had scored, 9 remain. If the deduction
    // would go below zero, the score is left as it was.
    if (CurrentScore - scored >= 0) {
        CurrentScore -= scored;
        UpdateScore();
    }
}

// Only asks for the video; the doubling itself waits for Adsbool, which Update watches.
void BoxGameController::AdsViewBtn() {
    if (BoxMiniAdManager* ads = DiaMiniCtrl::Instance()->boxMiniAdManager) ads->ShowRewardAd();
}

// No payment is made here: GameOver, or ApplyWatchedVideo after a video, has already handed the
// score to DiaMiniCtrl.
void BoxGameController::MainGameOn() {
    GetEngine().LoadScene("Play_01");
    DiaMiniCtrl::Instance()->LoadingPanelReset();
}

void BoxGameController::REGAME() {
    CurrentScore = 0;
    GetEngine().LoadScene("BoxStacker");
}

GROVANTA_REGISTER(BoxGameController) {
    using B = BoxGameController;
    // A property rather than a field, because the value lives in the preference store and not in
    // this object.
    r.Property("BoxBestScore", &B::BoxBestScore, &B::SetBoxBestScore);
    r.Field("background", &B::background);
    r.Field("boxSpawner", &B::boxSpawner);
    r.Field("heightScanner", &B::heightScanner);
    r.Field("mainCamera", &B::mainCamera);
    r.Field("soundController", &B::soundController);
    r.Field("gameOverCanvas", &B::gameOverCanvas);
    r.Field("tapToDropText", &B::tapToDropText);
    r.Field("boxObject", &B::boxObject);
    r.Field("boxObjects", &B::boxObjects);
    r.Field("boxAmount", &B::boxAmount);
    r.Field("highestPoint", &B::highestPoint);
    r.Field("speed", &B::speed);
    r.Field("extraLifeState", &B::extraLifeState);
    r.Field("scanning", &B::scanning);
    r.Field("NewBest", &B::NewBest);
    r.Field("CurrentScore", &B::CurrentScore);
    r.Field("CurrentScoreText", &B::CurrentScoreText);
    r.Field("BestScoreText", &B::BestScoreText);
    r.Field("PlayScoreText", &B::PlayScoreText);
    r.Field("PlayBestText", &B::PlayBestText);
    r.Field("LobbyCenBtn", &B::LobbyCenBtn);
    r.Field("AdsBtn", &B::AdsBtn);
    r.Field("gameOverDisplay", &B::gameOverDisplay);
    // Counts the boxes in play and the free ones together.
    r.Computed("poolSize", [](B& b) { return Value(static_cast<int32_t>(b.boxObjects.size())); });
    r.Op("Result_Score", &B::Result_Score);
    r.Op("GameOver", &B::GameOver);
    r.Op("UpdateScore", &B::UpdateScore);
    r.Op("ScrollCamera", &B::ScrollCamera);
    r.Op("HideTapToDrop", &B::HideTapToDrop);
    r.Op("PreSpawnObjects", &B::PreSpawnObjects);
    r.Op("GetBoxObject", &B::GetBoxObject);
    r.Op("WarningCheck", &B::WarningCheck);
    r.Op("ActivateScanner", &B::ActivateScanner);
    r.Op("DeactivateScanner", &B::DeactivateScanner);
    r.Op("SetHighestPoint", &B::SetHighestPoint);
    r.Op("GiveExtraLife", &B::GiveExtraLife);
    r.Op("RemoveOutOfBoundsBoxes", &B::RemoveOutOfBoundsBoxes);
    r.Op("AdsViewBtn", &B::AdsViewBtn);
    r.Op("MainGameOn", &B::MainGameOn);
    r.Op("REGAME", &B::REGAME);
}

}  // namespace grovanta
