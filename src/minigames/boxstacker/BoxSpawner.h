#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Widgets.h"

namespace grovanta {

class BoxGameController;
class SoundController;

// The dropper: it swings from side to side at the top of the view and lets
// go of its box at a tap, at most once a second.
class BoxSpawner : public platform::Component {
  public:
    GROVANTA_COMPONENT(BoxSpawner)

    // A drop waits this long before the next.
    static constexpr double kDropPause = 1;

    platform::Camera* cam = nullptr;
    float boxWidth = 1;  // the box template's width, metres
    BoxGameController* gameController = nullptr;
    SoundController* soundController = nullptr;
    bool movingRight = true;
    bool waiting = false;
    float maxWidth = 0;
    float swingSpeed = 5;
    // The box it holds, hidden while a dropped one falls.
    platform::SpriteRenderer* picture = nullptr;

    void CheckScreenWidthLimit();

    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    platform::Routine Spawn();
    void ShowNextBox();
};

// The two buttons of the game-over screen that reach the game services.
class RankBtn : public platform::Component {
  public:
    GROVANTA_COMPONENT(RankBtn)
    void RankLeaderboardOn();
    void ShareOn();
};

}  // namespace grovanta
