#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

class UIScreenDisplay;

// The box stacker's game ("BoxGame Controller"): the pool of boxes, the
// score (a point for every box the first time it touches anything), the
// climbing view, game over and its screen, the extra life, the video that
// doubles the score and the ways back to the main screen or into a new game.
class BoxGameController : public platform::Component {
  public:
    GROVANTA_COMPONENT(BoxGameController)
    using SceneObject = platform::SceneObject;

    static constexpr const char* kBestScoreKey = "Box_BestScore";
    // The view climbs until the dropper is this far above the highest box.
    static constexpr float kClimbMargin = 4.0f;

    SceneObject* background = nullptr;
    SceneObject* boxSpawner = nullptr;
    SceneObject* heightScanner = nullptr;
    SceneObject* mainCamera = nullptr;
    SceneObject* soundController = nullptr;
    SceneObject* gameOverCanvas = nullptr;
    SceneObject* tapToDropText = nullptr;
    platform::Engine::Template boxObject;
    std::vector<SceneObject*> boxObjects;
    int32_t boxAmount = 80;
    float highestPoint = 0;
    float speed = 5;
    bool extraLifeState = false;
    bool scanning = false;
    SceneObject* NewBest = nullptr;
    int32_t CurrentScore = 0;
    platform::Label* CurrentScoreText = nullptr;
    platform::Label* BestScoreText = nullptr;
    platform::Label* PlayScoreText = nullptr;
    platform::Label* PlayBestText = nullptr;
    SceneObject* LobbyCenBtn = nullptr;
    SceneObject* AdsBtn = nullptr;
    // The game-over screen's fade (on the always-shown object above it).
    UIScreenDisplay* gameOverDisplay = nullptr;

    int32_t BoxBestScore() const;
    void SetBoxBestScore(int32_t value);

    void Result_Score();
    void GameOver();
    void UpdateScore();
    void ScrollCamera();
    void HideTapToDrop();
    void PreSpawnObjects();
    SceneObject* GetBoxObject();
    void WarningCheck();
    void ActivateScanner();
    void DeactivateScanner();
    // A box touched down at `height`: the highest point rises to it.
    void SetHighestPoint(float height);
    void GiveExtraLife();
    void RemoveOutOfBoundsBoxes();
    // The controls of the game-over screen.
    void AdsViewBtn();
    void MainGameOn();
    void REGAME();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void ApplyWatchedVideo();
    void MoveView(float dy);
    SceneObject* NewBox();
};

}  // namespace grovanta
