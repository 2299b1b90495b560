#include "timers/OfflineTimerCtrl.h"

#include "core/BigIntegerCtrl_global.h"
#include "core/DataController.h"
#include "core/RewardCodes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/UnreadValues.h"
#include "ui/StartPanels.h"
#include "ui/Texts.h"
#include "ui/UIManager.h"

namespace grovanta {

using namespace platform;

namespace {

std::string Money(const BigInteger& amount) { return BigIntegerCtrl_global::Format(amount.ToString()); }

}  // namespace

void OfflineTimerCtrl::Start() {
    if (!uiManager) uiManager = GetEngine().FindComponent<UIManager>();
    PreferenceStore& prefs = GetEngine().Prefs();
    // An offer the last run left open comes back as it was: its period has
    // restarted already, so it does not restart again here.
    if (prefs.HasKey(kPendingKey)) {
        const std::string text = prefs.GetString(kPendingKey, "");
        const bool isText = prefs.PeekString(kPendingKey) != nullptr;
        if (isText && text.empty()) {
            // The last run ended in the second before its amount was set: it is worked out now.
            Fullbool = true;
            Log("the offer of the last run, its amount still to come");
            OfflineKeyCount();
            return;
        }
        // An amount stored as an int or a whole float is still that amount.
        auto pending = platform::StoredWholeNumber(prefs, kPendingKey);
        if (pending) {
            Fullbool = true;
            BigB = *pending;
            BigA = BigB / BigInteger(kIncomeSeconds);
            SceneObject* offer = Object().GetChild(0);
            StartPanels::Of(GetEngine()).Open(offer, StartPanels::Offline, [this, offer] {
                Show(offer, true);
                ShowAmounts();
            });
            Log("the offer of the last run, " + pending->ToString());
            return;
        }
        platform::KeepUnread(prefs, kPendingKey, "not an amount of leaves; the offer is dropped");
        prefs.DeleteKey(kPendingKey);
    }
    if (prefs.HasKey(kStartKey))
        RefilKey();
    else
        DayCheck();
}

void OfflineTimerCtrl::OnDestroy() { SceneServices::Of(GetEngine()).offlineReward.Disconnect(*this); }

void OfflineTimerCtrl::RefilKey() {
    Time_Load();
    ts = SinceStart();
    if (ts >= static_cast<double>(MaxTime)) {
        DayCheck();
        // The period has restarted: from here on the offer is kept until taken,
        // its amount once it is known.
        GetEngine().Prefs().SetString(kPendingKey, "");
        LogFileLine("OfflineTimer + " + platform::SecondsText(ts));
        OfflineKeyCount();
        Fullbool = true;
        return;
    }
    Fullbool = false;
    LogFileLine("OfflineTimer + " + platform::SecondsText(ts));
}

void OfflineTimerCtrl::OfflineKeyCount() {
    // Another panel of the start may hold the offer back; its amount is worked
    // out a second after it shows, from the income at that moment.
    SceneObject* offer = Object().GetChild(0);
    StartPanels::Of(GetEngine()).Open(offer, StartPanels::Offline, [this, offer] {
        Show(offer, true);
        SetAmountsSet(false);
        StartRoutine(OfflineKeyCount_Delay());
    });
}

Routine OfflineTimerCtrl::OfflineKeyCount_Delay() {
    // The tree list has loaded its rows and the income is current by then.
    co_await Seconds(kAmountDelaySeconds);
    BigA = DataController::Of(GetEngine())->GetGoldPerSec();
    BigB = BigA * BigInteger(kIncomeSeconds);
    // Kept until taken: a game ended with the offer open shows it again.
    GetEngine().Prefs().SetString(kPendingKey, BigB.ToString());
    ShowAmounts();
}

void OfflineTimerCtrl::ShowAmounts() {
    const std::string perSec =
        uiManager && !uiManager->OffgoldPerSecStr.empty() ? uiManager->OffgoldPerSecStr : Money(BigA);
    if (offText_0) offText_0->text = Text("offline", "total") + perSec + Text("offline", "times");
    if (offText_1) offText_1->text = Money(BigB);
    SetAmountsSet(true);
}

void OfflineTimerCtrl::SetAmountsSet(bool set) {
    amountsSet_ = set;
    for (Button* b : takeButtons)
        if (b) b->interactable = set;
}

void OfflineTimerCtrl::Take(const BigInteger& amount, bool bothPanels) {
    // Before the amounts are set there is nothing to take; the buttons wait too.
    if (!amountsSet_) return;
    DataController* data = DataController::Of(GetEngine());
    data->EarnGold(amount);
    DayCheck();
    GetEngine().Prefs().DeleteKey(kPendingKey);
    amountsSet_ = false;
    for (size_t i = 0; i < Object().ChildCount() && i < (bothPanels ? 2u : 1u); ++i)
        Object().GetChild(i)->SetActive(false);
}

void OfflineTimerCtrl::OffPanel_Off() { Take(BigB, false); }

void OfflineTimerCtrl::OffAdsBtn() {
    if (amountsSet_)
        SceneServices::Of(GetEngine())
            .rewardedVideos->RequestRewardedVideo(RewardCodeOf(RewardPrize::OfflineTripled));
}

void OfflineTimerCtrl::AdsRewardPanel_On() {
    if (!amountsSet_) return;
    BigC = BigB * BigInteger(kVideoTimes);
    if (offText_2) offText_2->text = Money(BigC);
    Show(Object().GetChild(1), true);
}

void OfflineTimerCtrl::AdsRewardPanel_Off() { Take(BigC, true); }

GROVANTA_REGISTER(OfflineTimerCtrl) {
    using O = OfflineTimerCtrl;
    r.Base<RefillTimer>();
    // Its object, whose children 0 and 1 are the two panels.
    r.Computed("gameObject", [](O& o) { return Value(&o.Object()); });
    r.Field("MaxTime", &O::MaxTime);
    r.Field("offText_0", &O::offText_0);
    r.Field("offText_1", &O::offText_1);
    r.Field("offText_2", &O::offText_2);
    r.Field("uiManager", &O::uiManager);
    r.Field("takeButtons", &O::takeButtons);
    r.Field("Fullbool", &O::Fullbool);
    r.Field("BigA", &O::BigA);
    r.Field("BigB", &O::BigB);
    r.Field("BigC", &O::BigC);
    r.ReadOnly("AmountsSet", &O::AmountsSet);
    r.Op("RefilKey", &O::RefilKey);
    r.Op("OfflineKeyCount", &O::OfflineKeyCount);
    r.Op("OffPanel_Off", &O::OffPanel_Off);
    r.Op("OffAdsBtn", &O::OffAdsBtn);
    r.Op("AdsRewardPanel_On", &O::AdsRewardPanel_On);
    r.Op("AdsRewardPanel_Off", &O::AdsRewardPanel_Off);
}

}  // namespace grovanta
