#pragma once

#include <cstdint>
#include <string>

#include "platform/Routine.h"
#include "timers/RefillTimer.h"

namespace grovanta {

// The gift box's appearances: Maxcount of them come back MaxTime seconds
// after the first of a full count was used. Keycount is held here and
// stored by its own operations; a watched video takes one in memory only.
class GiftboxTimer_Ctrl : public RefillTimer {
  public:
    GROVANTA_COMPONENT(GiftboxTimer_Ctrl)

    platform::SceneObject* giftbox = nullptr;
    std::string name = "Giftbox";
    int32_t Keycount = 0;
    std::string Timer;
    int32_t MaxTime = 1800;
    int32_t Maxcount = 3;

    std::string StartKey() const override { return "KEYTimer" + name; }
    void RefilKey() override;
    void OfflineKeyCount();
    // A gift box is to be shown.
    void KeyUse();
    // A video was watched: one appearance fewer, in memory only.
    void All_AdsCountCheck();
    // All appearances back at once.
    void RewardVideo_Key();

    void Start() override;

  protected:
    void AfterDayCheck() override { Log("TimerReset"); }
    // The countdown counts down MaxTime, into Timer.
    double CountdownSeconds() const override { return MaxTime; }
    void ShowCountdown(const std::string& text) override { Timer = text; }
    bool KeysFull() const override { return Keycount >= Maxcount; }

  private:
    std::string CountKey() const { return "KEY_COUNT" + name; }
    void StoreCount();
};

}  // namespace grovanta
