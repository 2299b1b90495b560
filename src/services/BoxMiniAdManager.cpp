#include "services/BoxMiniAdManager.h"

#include "core/Services.h"
#include "core/Statistics.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Value.h"
#include "services/AdManager.h"
#include "ui/Notice.h"

namespace grovanta {

void BoxMiniAdManager::Awake() {
    if (!startbool && adManager) android_video_id = adManager->android_video_id;
    startbool = true;
    // The link is only for the id: this controller outlives the main scene's, and must not point at it.
    adManager = nullptr;
}

void BoxMiniAdManager::RequestVideoAd() { video_.Request(GetEngine(), android_video_id, *this); }

// No fallback here: with no video nothing is paid, and the player is told so.
void BoxMiniAdManager::ShowRewardAd() {
    if (!video_.Show("BoxMiniAdManager")) Notice::Show(GetEngine(), "NoVideo");
}

void BoxMiniAdManager::OnAdRewarded(const platform::AdNetworks::Reward& reward) {
    RewardedVideoLink::TakeAmount(reward, "BoxMiniAdManager", Rewardint);
}

void BoxMiniAdManager::OnAdClosed() {
    platform::LogFileLine("BoxMiniAdManager: OnAdClosed");
    RequestVideoAd();
}

void BoxMiniAdManager::Update() {
    if (Rewardint <= 0) return;
    SceneServices::Of(GetEngine()).miniDiamonds->VideoWatched();
    stats::Count(GetEngine().Prefs(), stats::kVideosWatched);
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
    r.ReadOnly("videoLoaded", &BoxMiniAdManager::VideoLoaded);
}

}  // namespace grovanta
