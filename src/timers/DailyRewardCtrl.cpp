#include "timers/DailyRewardCtrl.h"

#include "core/DataController.h"
#include "core/RewardCodes.h"
#include "core/Services.h"
#include "core/Statistics.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "timers/DailybarInfo.h"
#include "timers/PHPTimeLoad.h"
#include "ui/StartPanels.h"
#include "ui/Texts.h"

namespace grovanta {

using namespace platform;

namespace {

// The gift of each day counter, without the video; the video doubles it.
// The bars only show their amount; this table is what is granted.
struct Gift {
    int32_t amount;
    bool diamonds;
};
// The index is the day counter. If kLastDay grows without new entries, the added days compile as
// gifts of zero blue items.
constexpr Gift kGifts[DailyRewardCtrl::kLastDay + 1] = {{5, false},  {10, false}, {15, false}, {20, false},
                                                        {25, false}, {30, false}, {40, false}, {100, true}};

constexpr double kPanelDelaySeconds = 1;

}  // namespace

DailyRewardCtrl* DailyRewardCtrl::instance = nullptr;

int32_t DailyRewardCtrl::GetDailyReward() const { return GetEngine().Prefs().GetInt(kDayKey, 0); }
void DailyRewardCtrl::SetGetDailyReward(int32_t value) { GetEngine().Prefs().SetInt(kDayKey, value); }

void DailyRewardCtrl::Awake() {
    instance = this;
    if (!parentbar) return;
    // A bar's place among the children is its day: the first child is day 0.
    barList.resize(parentbar->ChildCount());
    for (size_t i = 0; i < barList.size(); ++i) barList[i] = parentbar->GetChild(i);
}

void DailyRewardCtrl::OnDestroy() {
    // Another controller may have taken over the pointer in its own Awake, so it is cleared only
    // while it still names this one.
    if (instance == this) instance = nullptr;
    SceneServices::Of(GetEngine()).dailyReward.Disconnect(*this);
}

DailybarInfo* DailyRewardCtrl::Bar(int32_t day) const {
    // A day outside the list or an empty slot gives null, and callers treat that as a day without
    // a bar.
    if (day < 0 || static_cast<size_t>(day) >= barList.size() || !barList[day]) return nullptr;
    return barList[day]->GetComponent<DailybarInfo>();
}

bool DailyRewardCtrl::Claimed(const DailybarInfo* bar) const {
    return bar && GetEngine().Prefs().GetInt(bar->Key(), 0) != 0;
}

PHPTimeLoad* DailyRewardCtrl::Clock() const { return Object().GetComponent<PHPTimeLoad>(); }

void DailyRewardCtrl::StartStep() {
    if (GetDailyReward() > kLastDay) {
        CloseBtn_Close();
        return;
    }
    // The flag lives on the minigame bridge, which outlasts the main scene, so a
    // return from the box stacker does not open the panel again.
    MiniDiamonds& bridge = *SceneServices::Of(GetEngine()).miniDiamonds;
    if (bridge.firstcheck() == 0) {
        // The second is the earliest it opens: a panel of the start still up keeps it waiting.
        Invoke(
            [this] {
                StartPanels::Of(GetEngine()).Open(DailyMainPanel, StartPanels::Daily, [this] {
                    MainPanelOn();
                });
            },
            kPanelDelaySeconds, "MainPanelOn");
        bridge.Setfirstcheck(1);
    }
    LogFileLine("Daily Start: " + std::to_string(GetDailyReward()));
}

void DailyRewardCtrl::MainPanelOn() {
    // The ladder may have closed between the start step and this call (a day
    // advance to 8): the panel stays hidden then.
    if (GetDailyReward() > kLastDay) return;
    if (DailyMainPanel) DailyMainPanel->SetActive(true);
    RewardListButtonCheck();
}

void DailyRewardCtrl::CloseBtn_Close() {
    if (DailyMainPanel) DailyMainPanel->SetActive(false);
}

void DailyRewardCtrl::RewardListButtonCheck() {
    const int32_t today = GetDailyReward();
    if (today > kLastDay) return;
    for (int32_t day = 0; day <= today; ++day)
        if (DailybarInfo* bar = Bar(day))
            if (auto* image = bar->Object().GetComponent<Image>()) image->color = bar->RewardColor;
    DailybarInfo* current = Bar(today);
    const bool claimed = Claimed(current);
    if (CloseBtn) CloseBtn->SetActive(claimed);
    if (RewardBtn) RewardBtn->SetActive(!claimed);
    if (GetrewardText) GetrewardText->text = Text("daily", "getText");
}

// Display only: the amount comes from the bar, doubled if the video was watched, and nothing is
// paid until RewardPanelBtn_OK.
void DailyRewardCtrl::RewardBtn_On() {
    DailybarInfo* current = Bar(GetDailyReward());
    if (!current) return;
    if (RewardPanel) RewardPanel->SetActive(true);
    if (RewardText)
        RewardText->text = "x " + std::to_string(Adsbool ? 2 * current->rewardcount : current->rewardcount);
    // All icons go off first so that one left on by an earlier gift does not stay beside the new
    // one.
    for (SceneObject* icon : RewardIcon)
        if (icon) icon->SetActive(false);
    const size_t shown = current->itemType == DailybarInfo::ItemType::Blue ? 0 : 1;
    if (shown < RewardIcon.size() && RewardIcon[shown]) RewardIcon[shown]->SetActive(true);
}

void DailyRewardCtrl::DailyAdsBtn() {
    if (GetDailyReward() > kLastDay) return;
    SceneServices::Of(GetEngine())
        .rewardedVideos->RequestRewardedVideo(RewardCodeOf(RewardPrize::DailyDoubled));
}

// Reopens the reward panel with the doubled amount; the player still has to confirm it.
void DailyRewardCtrl::AdsReward() {
    Adsbool = true;
    RewardBtn_On();
}

void DailyRewardCtrl::AdsViewCheck() {
    const int32_t today = GetDailyReward();
    if (today < 0 || today > kLastDay) return;
    const Gift gift = kGifts[today];
    const int32_t amount = Adsbool ? 2 * gift.amount : gift.amount;
    DataController* data = DataController::Of(GetEngine());
    if (gift.diamonds)
        data->SetDia(data->Dia() + amount);
    else
        data->SetItemBlue(data->ItemBlue() + amount);
}

void DailyRewardCtrl::RewardPanelBtn_OK() {
    const int32_t today = GetDailyReward();
    if (today > kLastDay) return;
    DailybarInfo* current = Bar(today);
    // A day's gift is taken once. The store says whether it was, not the
    // bar, which reads it only once its panel has shown: a claim before that
    // (a video finished late, a tool) must not pay the day again.
    if (!current || Claimed(current)) {
        if (current) current->LoadDailybar();
        if (RewardPanel) RewardPanel->SetActive(false);
        Adsbool = false;
        return;
    }
    LogFileLine("GetDailyReward: " + std::to_string(today));
    AdsViewCheck();
    stats::Count(GetEngine().Prefs(), stats::kDailyDays);
    Adsbool = false;
    DataController::Of(GetEngine())->ItemTextInput();
    if (current) {
        current->ClearDailybar();
        current->LoadDailybar();
    }
    if (RewardPanel) RewardPanel->SetActive(false);
    StartStep();
    RewardListButtonCheck();
    if (PHPTimeLoad* clock = Clock()) {
        clock->ResetTimebool = true;
        clock->DayTimerStart();
    }
    if (GetDailyReward() == kLastDay) {
        SetGetDailyReward(kLastDay + 1);
        DataController::Of(GetEngine())->ReviewWindow_Open();
    }
}

GROVANTA_REGISTER(DailyRewardCtrl) {
    using D = DailyRewardCtrl;
    r.Field("parentbar", &D::parentbar);
    r.Field("barList", &D::barList);
    r.Field("CloseBtn", &D::CloseBtn);
    r.Field("RewardBtn", &D::RewardBtn);
    r.Field("DailyMainPanel", &D::DailyMainPanel);
    r.Field("RewardPanel", &D::RewardPanel);
    r.Field("RewardText", &D::RewardText);
    r.Field("RewardIcon", &D::RewardIcon);
    r.Field("GetrewardText", &D::GetrewardText);
    r.Field("Adsbool", &D::Adsbool);
    r.Property("GetDailyReward", &D::GetDailyReward, &D::SetGetDailyReward);
    r.Op("MainPanelOn", &D::MainPanelOn);
    r.Op("CloseBtn_Close", &D::CloseBtn_Close);
    r.Op("RewardListButtonCheck", &D::RewardListButtonCheck);
    r.Op("RewardBtn_On", &D::RewardBtn_On);
    r.Op("DailyAdsBtn", &D::DailyAdsBtn);
    r.Op("RewardPanelBtn_OK", &D::RewardPanelBtn_OK);
    r.Op("AdsViewCheck", &D::AdsViewCheck);
    r.Op("AdsReward", &D::AdsReward);
    // Calling Start by name repeats StartStep, which opens the panel only if this run has not
    // scheduled it yet.
    r.Op("Start", &D::StartStep);
}

}  // namespace grovanta
