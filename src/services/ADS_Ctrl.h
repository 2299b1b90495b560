#pragma once

#include <memory>
#include <string>

#include "platform/AdNetworks.h"
#include "platform/Component.h"

namespace grovanta {

class AdManager;

// The fallback network's controller: a video from there when the primary
// network has none; a finished one is a reward for the ad controller.
class ADS_Ctrl : public platform::Component {
  public:
    GROVANTA_COMPONENT(ADS_Ctrl)

    // The show options' result callback.
    std::function<void(platform::AdNetworks::ShowResult)> _ShowOpt;
    // A video was reported ready; cleared after a finished one. Nothing reads it.
    bool SHOW_ADS = false;
    AdManager* adManager = nullptr;
    std::string gameId;
    bool testMode = true;

    // Shows the fallback's video; false when it has none ready.
    bool ShowAds();
    // 0 failed, 1 skipped, 2 finished: only a finished video pays.
    void OnAdsShowResultCallBack(int32_t result);
    // Grants a fallback reward as a finished video does.
    void RewardAds();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    // The network may answer after this controller is gone.
    std::shared_ptr<ADS_Ctrl*> self_ = std::make_shared<ADS_Ctrl*>(this);
};

}  // namespace grovanta
