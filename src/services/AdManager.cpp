/*
 * Takes a rewarded video from the press of a button to its payout. A request shows the video and
 * stores its reward code in ItemType, and the network's callback stores the amount in Rewardint.
 * Dispatch pays once both are present: either at once through the code's own pay function, or by
 * opening the reward panel, whose closing hands over the prize. ItemType must therefore survive
 * from the request until the panel closes, while Rewardint is cleared as soon as Dispatch has
 * handled it.
 */
#include "services/AdManager.h"

#include "core/DataController.h"
#include "core/RewardCodes.h"
#include "core/Statistics.h"
#include "economy/GM.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Value.h"
#include "services/ADS_Ctrl.h"
#include "timers/BoxGameMakeTimer_Ctrl.h"
#include "timers/DailyKeyTimer.h"
#include "timers/GiftboxTimer_Ctrl.h"
#include "ui/Notice.h"

namespace grovanta {

namespace {

// Achievement counter of videos watched.
constexpr int32_t kVideosAchievement = 0;
// Child positions under VideoRewardPanel; the scene's order of children must match.
constexpr int kItemView = 0, kMinigameView = 1;
// Child positions under Rewardbar_0, compared with the loop index in ShowRewardPanel.
constexpr int kBlueIcon = 0, kRedIcon = 1, kAutoIcon = 2;

void LogAd(const std::string& line) { platform::LogFileLine("AdManager: " + line); }

}  // namespace

void AdManager::Awake() { RequestVideoAd(); }

std::string AdManager::RewardTargetName(int32_t code) const {
    const RewardCode* row = FindRewardCode(code);
    return row ? row->name : "";
}

void AdManager::RequestVideoAd() { video_.Request(GetEngine(), android_video_id, *this); }

// Tries the primary network, then the fallback, and stops at the first that shows a video. The
// fallback's controller is looked up on first need and kept.
void AdManager::ShowRewardAd() {
    if (video_.Show("AdManager")) return;
    if (!ads_Ctrl) ads_Ctrl = GetEngine().FindComponent<ADS_Ctrl>();
    if (ads_Ctrl && ads_Ctrl->ShowAds()) return;
    // Neither network has a video: the press must not look as if it did nothing.
    Notice::Show(GetEngine(), "NoVideo");
}

// The code can be set after the show call because OnAdRewarded records just the amount; the code
// is first read in Dispatch.
void AdManager::RequestReward(int32_t code) {
    ShowRewardAd();
    ItemType = code;
}

bool AdManager::RequestRewardedVideo(int32_t rewardCode) {
    RequestReward(rewardCode);
    // ShowRewardAd returns nothing, so the answer is read from the ad networks' own state.
    return GetEngine().Ads().Showing() != nullptr;
}

void AdManager::OnAdRewarded(const platform::AdNetworks::Reward& reward) {
    // The network reports a floating-point amount; only a whole number is taken.
    RewardedVideoLink::TakeAmount(reward, "AdManager", Rewardint);
}

// Asks for the next video as soon as one closes, so that a later press can find one loaded.
void AdManager::OnAdClosed() {
    LogAd("OnAdClosed");
    RequestVideoAd();
}

// Zero or less means no reward is pending, so repeated calls are harmless. For example, with
// Rewardint 1 and a code for the red potion, the panel opens with icon 1, the video is counted and
// Rewardint returns to 0; the potion itself is added in VideoRewardPanel_Close.
void AdManager::Dispatch() {
    if (Rewardint <= 0) return;
    // A reward with no code waits for the next request's code.
    const RewardCode* row = FindRewardCode(ItemType);
    if (!row) return;
    if (row->pay) {
        row->pay(SceneServices::Of(GetEngine()));
    } else {
        // The item prompt's four offers pay through the reward panel.
        switch (row->prize) {
            case RewardPrize::BluePotion:
                ShowRewardPanel(kBlueIcon, false);
                break;
            case RewardPrize::RedPotion:
                ShowRewardPanel(kRedIcon, false);
                break;
            case RewardPrize::AutoItem:
                ShowRewardPanel(kAutoIcon, false);
                break;
            case RewardPrize::BoxStackerPlay:
                // The key goes even if the player had one: the video's play restarts its interval.
                DataController::Of(GetEngine())->SetBoxGameKey(0);
                if (boxGameMakeTimer_Ctrl) boxGameMakeTimer_Ctrl->DayCheck();
                // No icon belongs to this prize: the minigame flag skips the icon loop, so -1 is
                // never compared.
                ShowRewardPanel(-1, true);
                break;
            default:
                platform::LogLine("AdManager: reward code " + std::to_string(ItemType) +
                                  " pays nothing in this scene");
                break;
        }
    }
    // Reached for every known code, even one that pays nothing here, so the video counts as
    // watched either way.
    SceneServices::Of(GetEngine()).achievements->CurrentPlus(kVideosAchievement, 1);
    stats::Count(GetEngine().Prefs(), stats::kVideosWatched);
    if (giftboxTimer_Ctrl) giftboxTimer_Ctrl->All_AdsCountCheck();
    // Cleared so the next call does not pay again. ItemType stays, since closing the panel still
    // needs it to choose the prize.
    Rewardint = 0;
}

void AdManager::ShowRewardPanel(int icon, bool minigame) {
    if (GM* gm = GetEngine().FindComponent<GM>()) gm->AdsPanelOff();
    if (!VideoRewardPanel) {
        platform::LogLine(
            "AdManager: no reward panel in this scene; the reward is paid on its close all the same");
        return;
    }
    // More than one child guarantees that both positions exist; a panel with fewer is shown
    // without switching views.
    if (VideoRewardPanel->ChildCount() > kMinigameView) {
        VideoRewardPanel->GetChild(kItemView)->SetActive(!minigame);
        VideoRewardPanel->GetChild(kMinigameView)->SetActive(minigame);
    }
    // Turns on the one icon whose position equals the argument and turns off the rest, including
    // one left from an earlier reward.
    if (Rewardbar_0 && !minigame)
        for (size_t i = 0; i < Rewardbar_0->ChildCount(); ++i)
            Rewardbar_0->GetChild(i)->SetActive(static_cast<int>(i) == icon);
    VideoRewardPanel->SetActive(true);
}

// Pays the panel's prize by ItemType and then resets the state. Each item prize adds exactly one,
// whatever amount the network reported, and the minigame starts here although its key was already
// taken in Dispatch. A missing panel does not stop the payment.
void AdManager::VideoRewardPanel_Close() {
    DataController* data = DataController::Of(GetEngine());
    if (const RewardCode* row = FindRewardCode(ItemType)) switch (row->prize) {
            case RewardPrize::BluePotion:
                data->SetItemBlue(data->ItemBlue() + 1);
                break;
            case RewardPrize::RedPotion:
                data->SetItemRed(data->ItemRed() + 1);
                break;
            case RewardPrize::AutoItem:
                data->SetAutoItem(data->AutoItem() + 1);
                break;
            case RewardPrize::BoxStackerPlay:
                if (GM* gm = GetEngine().FindComponent<GM>()) gm->BoxStackerOn();
                break;
            default:
                break;
        }
    data->ItemTextInput();
    ItemType = 0;
    Rewardint = 0;
    if (VideoRewardPanel) VideoRewardPanel->SetActive(false);
}

GROVANTA_REGISTER(AdManager) {
    r.Op("RequestVideoAd", &AdManager::RequestVideoAd);
    r.Op("ShowRewardAd", &AdManager::ShowRewardAd);
    // A video button of the scene: the video, and the code its reward pays.
    r.Op("RequestReward", &AdManager::RequestReward);
    r.Op("VideoRewardPanel_Close", &AdManager::VideoRewardPanel_Close);
    r.Op("Gift_Reward", &AdManager::Gift_Reward);
    r.Op("Dispatch", &AdManager::Dispatch);
    // One request per reward code, as the features' buttons name them.
    for (const RewardCode& row : kRewardCodes)
        r.Op("RewardVideo_" + std::to_string(row.code),
             [code = row.code](AdManager& m, const std::vector<std::string>&, std::string&) {
                 // The code was copied into the lambda, so the operation does not depend on the
                 // loop's row.
                 m.RequestReward(code);
                 return platform::Value();
             });
    r.Op("RewardTargetName", &AdManager::RewardTargetName);
    r.Field("android_video_id", &AdManager::android_video_id);
    r.Field("VideoRewardPanel", &AdManager::VideoRewardPanel);
    r.Field("Rewardbar_0", &AdManager::Rewardbar_0);
    r.Field("ItemType", &AdManager::ItemType);
    r.Field("Rewardint", &AdManager::Rewardint);
    r.Field("boxGameMakeTimer_Ctrl", &AdManager::boxGameMakeTimer_Ctrl);
    r.Field("boxMiniAdsTimer_Ctrl", &AdManager::boxMiniAdsTimer_Ctrl);
    r.Field("ads_Ctrl", &AdManager::ads_Ctrl);
    r.Field("giftboxTimer_Ctrl", &AdManager::giftboxTimer_Ctrl);
    r.Field("rouleTimer_Ctrl", &AdManager::rouleTimer_Ctrl);
}

}  // namespace grovanta
