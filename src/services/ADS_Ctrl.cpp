/*
 * Plays a video of the fallback network and turns a finished one into a pending reward of the ad
 * manager. Awake builds the result callback that ShowAds hands over, so it has to run first. A
 * finished result sets the manager's Rewardint, and the manager's own Dispatch pays it later by
 * the code it holds.
 */
#include "services/ADS_Ctrl.h"

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "services/AdManager.h"

namespace grovanta {

namespace {
constexpr const char* kPlacement = "rewardedVideo";
}  // namespace

void ADS_Ctrl::Awake() {
    // The callback holds a weak pointer instead of `this`; once the controller is destroyed,
    // lock() fails and the result is dropped.
    std::weak_ptr<ADS_Ctrl*> self = self_;
    _ShowOpt = [self](platform::AdNetworks::ShowResult result) {
        if (auto alive = self.lock()) (*alive)->OnAdsShowResultCallBack(static_cast<int32_t>(result));
    };
}

void ADS_Ctrl::Start() { GetEngine().Ads().FallbackInitialize(gameId, testMode); }

void ADS_Ctrl::Update() {
    if (!SHOW_ADS && GetEngine().Ads().FallbackIsReady()) SHOW_ADS = true;
}

bool ADS_Ctrl::ShowAds() { return GetEngine().Ads().FallbackShow(kPlacement, _ShowOpt); }

void ADS_Ctrl::OnAdsShowResultCallBack(int32_t result) {
    if (result != static_cast<int32_t>(platform::AdNetworks::ShowResult::Finished)) return;
    RewardAds();
    SHOW_ADS = false;
}

void ADS_Ctrl::RewardAds() {
    if (adManager) adManager->Rewardint = 1;
}

GROVANTA_REGISTER(ADS_Ctrl) {
    r.Op("ShowAds", &ADS_Ctrl::ShowAds);
    r.Op("OnAdsShowResultCallBack", &ADS_Ctrl::OnAdsShowResultCallBack);
    r.Op("RewardAds", &ADS_Ctrl::RewardAds);
    r.Field("SHOW_ADS", &ADS_Ctrl::SHOW_ADS);
    r.Field("adManager", &ADS_Ctrl::adManager);
    r.Field("gameId", &ADS_Ctrl::gameId);
    r.Field("testMode", &ADS_Ctrl::testMode);
}

}  // namespace grovanta
