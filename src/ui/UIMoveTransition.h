#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace grovanta {

// Slides a panel between a start and an end position, one way per call.
// Positions are the target's plane position: for canvas objects the top-left
// corner of its rect in canvas pixels (y down), relative to its parent.
class UIMoveTransition : public platform::Component {
  public:
    GROVANTA_COMPONENT(UIMoveTransition)

    float transitionTime = 0.5f;
    float offset_x = 0, offset_y = 0;
    float endPosition_x = 0, endPosition_y = 0;
    float startPosition_x = 0, startPosition_y = 0;
    bool useScreenPercent = false;
    bool useInitialStartPosition = false;
    bool backToStartPositionOnSecondCall = false;  // scene data nothing reads
    platform::SceneObject* target = nullptr;
    bool initialPos = false;  // true while moved out to the end position

    void Start() override;

    void Switch();
    void MoveForward();
    void MoveReward();
    void OnTransitionUpdate(float x, float y);

  private:
    platform::SceneObject& Target();
    // The screen the percentages of useScreenPercent refer to.
    platform::Vec2 ScreenSize();
    void MoveTowards(float x, float y);
    uint64_t tween_ = 0;
};

}  // namespace grovanta
