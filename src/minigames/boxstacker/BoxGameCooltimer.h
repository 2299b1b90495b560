#pragma once

#include "platform/Component.h"
#include "platform/Widgets.h"
#include "timers/BoxGameMakeTimer_Ctrl.h"

namespace grovanta {

// The key bar on the main screen's minigame button: it fills over the
// box-stacker key's interval and, once full, gives the key back and goes.
// How far it is stays in the store at every frame, so a relaunch resumes it.
class BoxGameCooltimer : public platform::Component, public BoxKeyBar {
  public:
    GROVANTA_COMPONENT(BoxGameCooltimer)

    static constexpr const char* kUpdateTimeKey = "updateTime";

    platform::Image* itemSlider = nullptr;  // filled 0 ... 1
    bool canSlider = true;
    BoxGameMakeTimer_Ctrl* boxGameMakeTimer_Ctrl = nullptr;

    float updateTime() const;
    void SetupdateTime(float seconds);
    void ResumeAt(float seconds) override { SetupdateTime(seconds); }

    void Update() override;
};

}  // namespace grovanta
