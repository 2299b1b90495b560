#pragma once

#include <cstdint>
#include <vector>

#include "core/Services.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

class DailybarInfo;
class PHPTimeLoad;

// The eight-day ladder of gifts: the day counter, the main panel with its day
// bars, the reward panel, and the claim that asks the server clock to record
// its moment.
class DailyRewardCtrl : public platform::Component, public DailyReward {
  public:
    GROVANTA_COMPONENT(DailyRewardCtrl)
    using SceneObject = platform::SceneObject;

    static constexpr const char* kDayKey = "GetDaily_Grovanta";
    // The last day's index; a counter above it means every gift is done.
    static constexpr int32_t kLastDay = 7;

    SceneObject* parentbar = nullptr;
    std::vector<SceneObject*> barList;
    SceneObject* CloseBtn = nullptr;
    SceneObject* RewardBtn = nullptr;
    SceneObject* DailyMainPanel = nullptr;
    SceneObject* RewardPanel = nullptr;
    platform::Label* RewardText = nullptr;
    std::vector<SceneObject*> RewardIcon;
    platform::Label* GetrewardText = nullptr;
    static DailyRewardCtrl* instance;
    bool Adsbool = false;

    int32_t GetDailyReward() const;
    void SetGetDailyReward(int32_t value);

    void Awake() override;
    void Start() override { StartStep(); }
    void OnDestroy() override;

    // Before the first frame, again after a day advance and during a claim.
    void StartStep();
    void MainPanelOn();
    void CloseBtn_Close();
    void RewardListButtonCheck();
    void RewardBtn_On();
    void DailyAdsBtn();
    void RewardPanelBtn_OK();
    void AdsViewCheck();
    // Its video (RewardPrize::DailyDoubled) was watched: the gift being claimed is doubled.
    void AdsReward() override;

  private:
    DailybarInfo* Bar(int32_t day) const;
    // The day's gift was taken, as the store has it.
    bool Claimed(const DailybarInfo* bar) const;
    PHPTimeLoad* Clock() const;
};

}  // namespace grovanta
