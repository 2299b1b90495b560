#pragma once

#include "timers/RefillTimer.h"

namespace grovanta {

// The live key bar on the minigame button (the box stacker's own), as this
// timer sees it: told at the start how far into the interval the key is.
class BoxKeyBar {
  public:
    virtual ~BoxKeyBar() = default;
    virtual void ResumeAt(float seconds) = 0;
};

// The box-stacker key (BoxGameKey, one at most, back BoxGameTimer seconds
// after it was used). Its live bar on the minigame button resumes where the
// stored start puts it.
class BoxGameMakeTimer_Ctrl : public RefillTimer {
  public:
    GROVANTA_COMPONENT(BoxGameMakeTimer_Ctrl)

    float MaxTime = 0;
    platform::SceneObject* CoolTimer = nullptr;  // the live key bar
    platform::SceneObject* Offbar = nullptr;     // over the minigame button while there is no key
    platform::SceneObject* CircleGlow = nullptr;
    bool fullbool = false;  // the key was there at the last check

    std::string StartKey() const override { return "BoxGameKEYTimerStr"; }
    void RefilKey() override;
    void OfflineKeyCount();
    // The minigame button: plays with the key, or offers a video without one.
    void KeyUse();
    // The item prompt's offer to watch a video and play the minigame.
    void AdsWindow();

    void Start() override;
};

}  // namespace grovanta
