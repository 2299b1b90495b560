#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/AdNetworks.h"
#include "platform/Component.h"
#include "services/RewardedVideoLink.h"

namespace grovanta {

class AdManager;

// The box stacker's own ad controller: one fixed reward (the score doubles),
// no fallback. Its video handle is its own, so a reward reaches it only for
// a video it showed, never one the main scene's controller showed.
class BoxMiniAdManager : public platform::Component {
  public:
    GROVANTA_COMPONENT(BoxMiniAdManager)

    std::string android_video_id;
    bool startbool = false;
    AdManager* adManager = nullptr;  // only to take the ad-unit id from
    int32_t Rewardint = 0;

    void Load_VideoAd() { RequestVideoAd(); }
    void RequestVideoAd();
    // The box stacker's video button.
    void ShowRewardAd();
    void OnAdRewarded(const platform::AdNetworks::Reward& reward);
    void OnAdClosed();
    bool VideoLoaded() const { return video_.Loaded(); }

    void Awake() override;
    void Update() override;

  private:
    RewardedVideoLink video_;
};

}  // namespace grovanta
