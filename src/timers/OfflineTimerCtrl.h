#pragma once

#include <cstdint>
#include <string>

#include "core/Services.h"
#include "platform/BigInteger.h"
#include "timers/RefillTimer.h"

namespace grovanta {

class UIManager;

// The leaves earned while away: at a start of the main scene after a whole
// offline period since the last one, an offer of twenty minutes of income,
// tripled by a video. An offer left open when the game ends is kept (its
// amount under kPendingKey) and shown again at the next start until taken.
// Child 0 of its object is the offer panel, child 1 the tripled panel.
class OfflineTimerCtrl : public RefillTimer, public OfflineReward {
  public:
    GROVANTA_COMPONENT(OfflineTimerCtrl)
    using BigInteger = platform::BigInteger;

    static constexpr const char* kStartKey = "OfflineTimerStr";
    // The amount of an offer not taken yet, in decimal; empty in the second
    // before the amount is known.
    static constexpr const char* kPendingKey = "OfflineRewardPending";
    static constexpr int32_t kIncomeSeconds = 1200;
    static constexpr int32_t kVideoTimes = 3;
    static constexpr double kAmountDelaySeconds = 1;

    float MaxTime = 14400;
    platform::Label* offText_0 = nullptr;
    platform::Label* offText_1 = nullptr;
    platform::Label* offText_2 = nullptr;
    UIManager* uiManager = nullptr;
    bool Fullbool = false;
    BigInteger BigA;
    BigInteger BigB;
    BigInteger BigC;
    // The take buttons, usable once the amounts are set.
    std::vector<platform::Button*> takeButtons;

    void Start() override;
    void OnDestroy() override;
    std::string StartKey() const override { return kStartKey; }
    void RefilKey() override;
    void OfflineKeyCount();
    void OffPanel_Off();
    void OffAdsBtn();
    void AdsRewardPanel_On() override;
    void AdsRewardPanel_Off();
    bool AmountsSet() const { return amountsSet_; }

  private:
    platform::Routine OfflineKeyCount_Delay();
    // Shows the amounts of BigB (and BigA) and lets the buttons take them.
    void ShowAmounts();
    void Take(const BigInteger& amount, bool bothPanels);
    // The take buttons are usable exactly while the amounts are set.
    void SetAmountsSet(bool set);
    bool amountsSet_ = false;
};

}  // namespace grovanta
