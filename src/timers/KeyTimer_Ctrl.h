#pragma once

#include <cstdint>
#include <string>

#include "core/Services.h"
#include "timers/RefillTimer.h"

namespace grovanta {

// A refill timer of a counter of the store that fills one key per whole
// interval, at most 50 in one check: the tree charges and the auto items.
// While the game runs their live gauges add keys; this adds the ones earned
// while it was closed, and every use restarts the interval.
class ChargeTimer : public RefillTimer {
  public:
    float MaxTime = 0;

    void RefilKey() override;
    // Adds one key per whole interval in ts, at most 50.
    void OfflineKeyCount();
    // Nothing uses keys through here (the create button and the auto potion
    // count them down themselves); a refill check all the same.
    void KeyUse() { RefilKey(); }

    void Start() override;

  protected:
    virtual int32_t Count() const = 0;
    virtual void SetCount(int32_t value) = 0;
    virtual int32_t Cap() const = 0;
    virtual float Interval() const = 0;
};

// The tree charges (currentCoolTree up to maxCoolTree, one per coolDownTime);
// it sits on the create button and fills the charges on the very first start.
class KeyTimer_Ctrl : public ChargeTimer {
  public:
    GROVANTA_COMPONENT(KeyTimer_Ctrl)
    std::string StartKey() const override { return "KEYTimerStr"; }

  protected:
    int32_t Count() const override;
    void SetCount(int32_t value) override;
    int32_t Cap() const override;
    float Interval() const override;
};

// The auto items (AutoItem up to maxAutoItem, one per AutoItemMakeTimer).
class AutoMakeTimer_Ctrl : public ChargeTimer {
  public:
    GROVANTA_COMPONENT(AutoMakeTimer_Ctrl)
    std::string StartKey() const override { return "AutoKEYTimerStr"; }

  protected:
    int32_t Count() const override;
    void SetCount(int32_t value) override;
    int32_t Cap() const override;
    float Interval() const override;
};

// What the create button and the auto potion ask of the two: each use
// starts the refill interval anew.
class ChargeTimerService : public KeyTimers {
  public:
    ChargeTimerService(KeyTimer_Ctrl* charges, AutoMakeTimer_Ctrl* autoItems)
        : charges_(charges), autoItems_(autoItems) {}
    void CreateButtonDayCheck() override {
        if (charges_) charges_->DayCheck();
    }
    void AutoMakeDayCheck() override {
        if (autoItems_) autoItems_->DayCheck();
    }

  private:
    KeyTimer_Ctrl* charges_;
    AutoMakeTimer_Ctrl* autoItems_;
};

}  // namespace grovanta
