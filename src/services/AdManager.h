#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Services.h"
#include "platform/AdNetworks.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "services/RewardedVideoLink.h"

namespace grovanta {

class ADS_Ctrl;
class BoxGameMakeTimer_Ctrl;
class BoxMiniAdsTimer_Ctrl;
class GiftboxTimer_Ctrl;

// The ad controller of the main scene. A feature asks for a video and sets
// the reward code (1..12) of what it pays; the network's callback only
// stores the amount, and the frame after, the dispatch pays the feature the
// code names, counts the video for its achievement and takes a gift-box
// appearance. What each code pays is the table of reward codes
// (core/RewardCodes.h): a feature built later answers its code's service.
class AdManager : public platform::Component, public RewardedVideos {
  public:
    GROVANTA_COMPONENT(AdManager)

    std::string android_video_id;
    platform::SceneObject* VideoRewardPanel = nullptr;  // child 0 the item view, child 1 the minigame view
    platform::SceneObject* Rewardbar_0 = nullptr;  // the item icons: blue, red, auto; child 3 always hidden
    int32_t ItemType = 0;
    platform::Component* offlineTimerCtrl = nullptr;
    platform::Component* rouleTimer_Ctrl = nullptr;
    BoxGameMakeTimer_Ctrl* boxGameMakeTimer_Ctrl = nullptr;
    BoxMiniAdsTimer_Ctrl* boxMiniAdsTimer_Ctrl = nullptr;
    ADS_Ctrl* ads_Ctrl = nullptr;
    platform::Component* myLevelCtrl = nullptr;
    platform::Component* dailyRewardCtrl = nullptr;
    platform::Component* achiMyLevelCtrl = nullptr;
    platform::Component* randomCaseCtrl = nullptr;
    platform::Component* RB_GM = nullptr;
    GiftboxTimer_Ctrl* giftboxTimer_Ctrl = nullptr;
    platform::Component* giftboxLoad_Ctrl = nullptr;
    // The amount of a reward waiting to be dispatched; above 0: one waits.
    int32_t Rewardint = 0;

    // What a watched video of `code` pays, named for tools ("RouleTimer_Ctrl.AdsVideoing").
    std::string RewardTargetName(int32_t code) const;

    void RequestVideoAd();
    void ShowRewardAd();
    // ShowRewardAd, then ItemType = code; one operation per code for the buttons.
    void RequestReward(int32_t code);
    bool RequestRewardedVideo(int32_t rewardCode) override;
    void OnAdRewarded(const platform::AdNetworks::Reward& reward);
    void OnAdClosed();
    // The reward panel's close button: codes 1..3 pay their potion now, 4 starts the minigame.
    void VideoRewardPanel_Close();
    void Gift_Reward() { VideoRewardPanel_Close(); }
    // The dispatch of a pending reward (every frame).
    void Dispatch();

    void Awake() override;
    void Update() override { Dispatch(); }

  private:
    // The potions and the auto item: the item view with icon `icon`; the box stacker's play: the minigame
    // view.
    void ShowRewardPanel(int icon, bool minigame);
    RewardedVideoLink video_;
};

}  // namespace grovanta
