#include "services/BoxMiniAdManager.h"

#include "core/Services.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Value.h"
#include "services/AdManager.h"

namespace grovanta {

void BoxMiniAdManager::Awake() {
    if (!startbool && adManager) android_video_id = adManager->android_video_id;
    startbool = true;
}

void BoxMiniAdManager::RequestVideoAd() {
    platform::AdNetworks& ads = GetEngine().Ads();
    ads.Initialize(android_video_id);
    if (!video_) {
        video_ = ads.NewRewardedVideo();
        video_->OnAdRewarded = [this](const platform::AdNetworks::Reward& reward) { OnAdRewarded(reward); };
        video_->OnAdClosed = [this] { OnAdClosed(); };
    }
    video_->LoadAd(android_video_id);
}

void BoxMiniAdManager::ShowRewardAd() {
    if (video_ && video_->IsLoaded()) {
        platform::LogFileLine("BoxMiniAdManager: View Ad");
        video_->Show();
        return;
    }
    // No fallback here: no video, nothing happens.
    platform::LogFileLine("BoxMiniAdManager: Ad is Not Loaded");
}

void BoxMiniAdManager::OnAdRewarded(const platform::AdNetworks::Reward& reward) {
    const std::optional<int32_t> amount = reward.WholeAmount();
    if (!amount) {
        platform::LogLine("BoxMiniAdManager: reward amount " + platform::FormatDouble(reward.amount) +
                          " is not a whole number; nothing is granted");
        return;
    }
    Rewardint = *amount;
}

void BoxMiniAdManager::OnAdClosed() {
    platform::LogFileLine("BoxMiniAdManager: OnAdClosed");
    RequestVideoAd();
}

void BoxMiniAdManager::Update() {
    if (Rewardint <= 0) return;
    SceneServices::Of(GetEngine()).miniDiamonds->VideoWatched();
    Rewardint = 0;
}

GROVANTA_REGISTER(BoxMiniAdManager) {
    r.Op("Load_VideoAd", &BoxMiniAdManager::Load_VideoAd);
    r.Op("RequestVideoAd", &BoxMiniAdManager::RequestVideoAd);
    r.Op("ShowRewardAd", &BoxMiniAdManager::ShowRewardAd);
    r.Field("android_video_id", &BoxMiniAdManager::android_video_id);
    r.Field("startbool", &BoxMiniAdManager::startbool);
    r.Field("adManager", &BoxMiniAdManager::adManager);
    r.Field("Rewardint", &BoxMiniAdManager::Rewardint);
}

}  // namespace grovanta
