// The main screen controller's potion duties: the red potion and fever, the
// item prompt and its diamond offer, and the auto repeat toggle.

#include <iterator>

#include "core/DataController.h"
#include "core/RewardCodes.h"
#include "core/Services.h"
#include "economy/GM.h"
#include "economy/RedCooltimer.h"
#include "forest/ForLoopCtrl.h"
#include "forest/TreeCoolMaker.h"
#include "platform/AdNetworks.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "ui/Warnings.h"

namespace grovanta {

namespace {

constexpr int kWarnNoRedPotion = 5;
constexpr int kPromptDiamond = 4;
constexpr int kPromptRedVideo = 1;
// What the video of the prompt's children 0..3 pays.
constexpr RewardPrize kPromptPrizes[] = {RewardPrize::BluePotion, RewardPrize::RedPotion,
                                         RewardPrize::AutoItem, RewardPrize::BoxStackerPlay};
constexpr int kPromptVideoCount = static_cast<int>(std::size(kPromptPrizes));
// Achievement counter of red potions used.
constexpr int32_t kRedPotionAchievement = 5;

}  // namespace

void GM::RedItemUse() {
    // Fever is only started with a timer that will end it; a controller made
    // without one finds the scene's.
    if (!redCooltimer) redCooltimer = GetEngine().FindComponent<RedCooltimer>();
    if (!redCooltimer) {
        platform::LogLine("GM: no fever timer in this scene; the red potion is kept");
        return;
    }
    // Fever neither stacks nor extends: a press while it runs does nothing.
    if (redCooltimer->canSlider) return;
    DataController* data = DataController::Of(GetEngine());
    if (data->ItemRed() <= 0) {
        ShowWarning(kWarnNoRedPotion);
        if (data->Dia() <= 0) {
            AdsPanelOpen(kPromptRedVideo);
        } else {
            Useitem = 3;
            AdsPanelOpen(kPromptDiamond);
        }
        return;
    }
    SceneServices::Of(GetEngine()).achievements->CurrentPlus(kRedPotionAchievement, 1);
    data->SetItemRed(data->ItemRed() - 1);
    data->ItemTextInput();
    redCooltimer->StartFever();
}

void GM::DiaItemUse() {
    DataController* data = DataController::Of(GetEngine());
    // Nothing to pay with: the offer stays as it is, and so does what it would buy.
    if (data->Dia() <= 0) return;
    platform::Engine& engine = GetEngine();
    const int32_t item = Useitem;
    // Cleared first: the item's own use may open the prompt again and set it anew.
    Useitem = 0;
    switch (item) {
        case 1:
            data->SetDia(data->Dia() - 1);
            data->SetAutoItem(data->AutoItem() + 1);
            AdsPanelOff();
            if (!forLoopCtrl) forLoopCtrl = engine.FindComponent<ForLoopCtrl>();
            if (forLoopCtrl) forLoopCtrl->AutoItemOn();
            break;
        case 2:
            data->SetDia(data->Dia() - 1);
            data->SetItemBlue(data->ItemBlue() + 1);
            data->ItemTextInput();
            AdsPanelOff();
            if (!treeCoolMaker) treeCoolMaker = engine.FindComponent<TreeCoolMaker>();
            if (treeCoolMaker) treeCoolMaker->ItemTreeMax();
            break;
        case 3:
            data->SetDia(data->Dia() - 1);
            data->SetItemRed(data->ItemRed() + 1);
            data->ItemTextInput();
            AdsPanelOff();
            RedItemUse();
            break;
        default:
            // No item chosen: the diamond stays where it is.
            break;
    }
}

void GM::AdsPanelOpen(int32_t child) {
    if (!AdsPanel) {
        platform::LogLine("GM: no item prompt in this scene for offer " + std::to_string(child));
        return;
    }
    // A prompt with no offer shown would cover the screen with nothing to close it.
    if (child < 0 || static_cast<size_t>(child) >= AdsPanel->ChildCount()) {
        platform::LogLine("GM: the item prompt has no offer " + std::to_string(child));
        return;
    }
    for (size_t i = 0; i < AdsPanel->ChildCount(); ++i)
        AdsPanel->GetChild(i)->SetActive(static_cast<int32_t>(i) == child);
    // The diamond offer shows the picture of the item it buys.
    if (child == kPromptDiamond)
        if (SceneObject* offer = AdsPanel->GetChild(static_cast<size_t>(child)))
            for (int32_t item = 1; item <= 3; ++item)
                if (SceneObject* mark = offer->Find("UseItem_" + std::to_string(item)))
                    mark->SetActive(item == Useitem);
    AdsPanel->SetActive(true);
}

void GM::AdsPanelOff() {
    if (!AdsPanel) return;
    for (size_t i = 0; i < AdsPanel->ChildCount(); ++i) AdsPanel->GetChild(i)->SetActive(false);
    AdsPanel->SetActive(false);
}

void GM::AdsPanelVideo(int32_t child) {
    if (child < 0 || child >= kPromptVideoCount) return;
    // The reward arrives later through the ad controller, which closes the
    // prompt then. With no video anywhere nothing happens: the offer stays.
    SceneServices::Of(GetEngine()).rewardedVideos->RequestRewardedVideo(RewardCodeOf(kPromptPrizes[child]));
    // Without a video on screen the press would go unanswered: the offer's button shakes.
    if (GetEngine().Ads().Showing() || !AdsPanel) return;
    SceneObject* offer = AdsPanel->GetChild(static_cast<size_t>(child));
    if (SceneObject* yes = offer ? offer->Find("YesBtn") : nullptr)
        if (auto* shake = yes->GetComponent<platform::RefusalShake>()) shake->Shake();
}

void GM::AutoDiaCheckOn() {
    AutoLoopbool = true;
    if (AutoDiaOn) AutoDiaOn->SetActive(true);
    if (AutoDiaOff) AutoDiaOff->SetActive(false);
}

void GM::AutoDiaCheckOff() {
    AutoLoopbool = false;
    if (AutoDiaOn) AutoDiaOn->SetActive(false);
    if (AutoDiaOff) AutoDiaOff->SetActive(true);
}

}  // namespace grovanta
