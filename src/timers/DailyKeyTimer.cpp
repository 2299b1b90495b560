/*
 * Runs the once-a-day refill behind two key counters, the box-stacker plays and the roulette
 * spins, with the counts held in the preference store. Start draws the used count and calls
 * StartKeys, which on a later run goes on to RefilKey; that shows the full state, starts the
 * countdown or grants keys through the subclass's OfflineKeyCount. KeyUse tests the ad limit, then
 * the keys, writes both counts and calls RefilKey again, so spending a key sets a full timer
 * counting. The roulette class also runs its window and refusal panel.
 */
#include "timers/DailyKeyTimer.h"

#include "economy/GM.h"
#include "timers/DailyBonusController.h"

#include "core/RewardCodes.h"
#include "core/Services.h"
#include "platform/Engine.h"
#include "ui/Texts.h"

namespace grovanta {

namespace {

// Achievement counter of roulette spins.
constexpr int32_t kSpinAchievement = 7;

}  // namespace

int32_t DailyKeyTimer::Keycount() const { return GetEngine().Prefs().GetInt("KEY_COUNT" + KeyName, 0); }
void DailyKeyTimer::SetKeycount(int32_t value) { GetEngine().Prefs().SetInt("KEY_COUNT" + KeyName, value); }
int32_t DailyKeyTimer::Adscount() const { return GetEngine().Prefs().GetInt("ADS_COUNT" + KeyName, 0); }
// However it is set (a refill, a key used, a tool), the count on screen follows.
void DailyKeyTimer::SetAdscount(int32_t value) {
    GetEngine().Prefs().SetInt("ADS_COUNT" + KeyName, value);
    RewriteCount();
}

void DailyKeyTimer::StartKeys() {
    // HasKey tells a first run from a stored 0: GetInt gives 0 for both, but only the first run is
    // owed a full set of keys.
    if (GetEngine().Prefs().HasKey("KEY_COUNT" + KeyName)) {
        if (Keycount() >= Maxcount) {
            SetKeycount(Maxcount);
            ShowFull();
        }
        RefilKey();
    } else {
        SetKeycount(Maxcount);
        DayCheck();
        ShowFull();
    }
}

// Decides from the stored Keycount, so callers write the counts first. With Maxcount 3, no keys
// and a day gone, the roulette's first pass grants one key, and the second finds 1 of 3 and a new
// interval, so the countdown starts.
void DailyKeyTimer::RefilKey() {
    // At most two passes: a refill starts the next interval now.
    for (int pass = 0; pass < 2; ++pass) {
        Time_Load();
        if (Keycount() >= Maxcount) {
            ShowFull();
            return;
        }
        // OfflineKeyCount reads this member, so it must be set before that call.
        ts = SinceStart();
        // With the default MaxTime of 86400, a ts of 86399 still waits and 86400 refills. A
        // MaxTime of zero or less grants nothing by time.
        if (ts < MaxTime || MaxTime <= 0) {
            KeyTimer_Play = true;
            ShowRunning();
            RoutineTimer();
            return;
        }
        Log("keyPlus");
        DayCheck();
        Log(platform::SecondsText(ts));
        OfflineKeyCount();
        if (Keycount() >= Maxcount) {
            SetKeycount(Maxcount);
            ShowFull();
        }
        // Reached only after a refill, even one that leaves the keys short of Maxcount: the
        // allowance of uses starts over with the new interval.
        SetAdscount(0);
    }
}

// ---- BoxMiniAdsTimer_Ctrl ----

void BoxMiniAdsTimer_Ctrl::Start() {
    RewriteCount();
    StartKeys();
    Log("__________BoxMini:" + std::to_string(Keycount()) + " " + std::to_string(Adscount()));
}

// The ad count changes only through its property, and every change rewrites
// the count, so the bar follows here rather than reading the store each frame.
void BoxMiniAdsTimer_Ctrl::RewriteCount() {
    const int32_t used = Adscount();
    SetText(bar_0countText, std::to_string(used) + "/" + std::to_string(AdsMaxcount));
    // The casts keep the fraction: 2 used of 5 puts the slider at 0.4, where integer division
    // would give 0. A limit of 0 shows an empty bar and is not divided by.
    if (slider)
        slider->value = AdsMaxcount != 0 ? static_cast<float>(used) / static_cast<float>(AdsMaxcount) : 0;
}

void BoxMiniAdsTimer_Ctrl::OfflineKeyCount() {
    // RefilKey calls this only once the interval is over; the test matters for calls by the
    // registered name, which can come earlier.
    if (ts >= MaxTime) SetKeycount(Maxcount);
}

void BoxMiniAdsTimer_Ctrl::KeyUse() {
    if (Adscount() >= AdsMaxcount) {
        Show(Warningbar, true);
        Log("연속 광고 시청 횟수 초과하였습니다.2");
        return;
    }
    if (Keycount() <= 0) {
        RewriteCount();
        Show(Warningbar, true);
        Log("연속 광고 시청 횟수 초과하였습니다.1");
        return;
    }
    SetKeycount(Keycount() - 1);
    // Must come before RefilKey: if the interval ran out while the keys were full, that call
    // refills at once and sets this count to 0, and a later increment would charge the use to the
    // new interval.
    SetAdscount(Adscount() + 1);
    RefilKey();
    SceneServices::Of(GetEngine())
        .rewardedVideos->RequestRewardedVideo(RewardCodeOf(RewardPrize::BoxStackerPlay));
}

// ---- RouleTimer_Ctrl ----

void RouleTimer_Ctrl::Start() {
    RewriteCount();
    StartKeys();
}

void RouleTimer_Ctrl::ShowFull() {
    SetText(TimerText, Text("fixed", "fullText"));
    Show(Timerbar, false);
    if (TutorialEnded()) Show(ButtonGlow, true);
}

void RouleTimer_Ctrl::ShowRunning() {
    Show(Timerbar, true);
    Show(ButtonGlow, false);
}

void RouleTimer_Ctrl::RewriteCount() {
    SetText(bar_0countText,
            Text("bar_0countStr") + std::to_string(Adscount()) + "/" + std::to_string(AdsMaxcount));
}

void RouleTimer_Ctrl::OfflineKeyCount() {
    // One spin per refill, however long the game was away.
    if (ts >= MaxTime) SetKeycount(Keycount() + 1);
}

void RouleTimer_Ctrl::KeyUse() {
    Roulette& roulette = *SceneServices::Of(GetEngine()).roulette;
    // The limit is tested first: with no keys left and the limit reached, the player gets the
    // limit view, not the offer of a video whose spin would meet this same test.
    if (Adscount() >= AdsMaxcount) {
        roulette.ShowAdLimit();
        return;
    }
    if (Keycount() <= 0) {
        roulette.OfferVideoSpin();
        return;
    }
    SceneServices::Of(GetEngine()).achievements->CurrentPlus(kSpinAchievement, 1);
    SetKeycount(Keycount() - 1);
    SetAdscount(Adscount() + 1);
    RefilKey();
    roulette.SpinWheel();
}

void RouleTimer_Ctrl::RouleWindowOn() {
    Show(RouleWindow, true);
    Show(RouletteBtn, false);
    Show(ButtonGlow, false);
    if (dailyBonusController && dailyBonusController->RouletteDia <= 0) Show(dailyBonusController->DiaIcon, false);
    if (GM* gm = GetEngine().FindComponent<GM>()) gm->RouletteWindowbool = true;
}

void RouleTimer_Ctrl::RouleWindowOff() {
    Show(RouleWindow, false);
    Show(RouletteBtn, true);
    if (GM* gm = GetEngine().FindComponent<GM>()) gm->RouletteWindowbool = false;
}

// Clears the caller's own flag too, since the plain close reaches only the GM's.
void RouleTimer_Ctrl::RouleWindowOff(bool& rouletteWindowbool) {
    RouleWindowOff();
    rouletteWindowbool = false;
}

// Only the video reward view of the panel: the spin the video gave.
void RouleTimer_Ctrl::AdsVideoing() {
    ShowPanelView(1);
    SetText(bar_1Text, Text("bar_2Str"));
}

void RouleTimer_Ctrl::RewardVideo_Key() {
    // The video pays by filling the keys, so KeyUse below takes its normal path and spends one of
    // them.
    SetKeycount(Maxcount);
    SetText(TimerText, Text("fixed", "fullText"));
    Show(Timerbar, false);
    Show(ButtonGlow, true);
    // Closed before KeyUse, which may ask for the limit view; the other order would hide that
    // refusal.
    AdsRoulePanel_Off();
    KeyUse();
}

void RouleTimer_Ctrl::AdsRoulePanel_Off() { Show(AdsRoulePanel, false); }

void RouleTimer_Ctrl::ShowPanelView(int view) {
    Show(AdsRoulePanel, true);
    if (!AdsRoulePanel) return;
    // Setting all three children each time closes the view shown before.
    for (int child = 0; child < 3; ++child) Show(AdsRoulePanel->GetChild(static_cast<size_t>(child)), child == view);
}

void RouleTimer_Ctrl::SpinWheel() {
    if (!dailyBonusController) return;
    dailyBonusController->ChoiceRandom();
    dailyBonusController->ButtonOff();
}

void RouleTimer_Ctrl::ShowAdLimit() {
    ShowPanelView(2);
    SetText(bar_2Text, Text("bar_1Str"));
}

void RouleTimer_Ctrl::OfferVideoSpin() {
    ShowPanelView(0);
    RewriteCount();
    SetText(bar_0Text, Text("bar_0Str"));
}

namespace {
// The entries both daily timers have; the members are the base's, named as the class's own.
template <class T>
void RegisterDaily(platform::ClassBuilder<T>& r) {
    r.template Base<RefillTimer>();
    // A pointer to an inherited member has the base's type; the typed locals here and below
    // convert it to T's before the builder gets it.
    void (T::*refil)() = &T::RefilKey;
    void (T::*offline)() = &T::OfflineKeyCount;
    void (T::*countdown)() = &T::RoutineTimer;
    r.Op("RefilKey", refil);
    r.Op("OfflineKeyCount", offline);
    r.Op("KeyUse", &T::KeyUse);
    r.Op("RoutineTimer", countdown);
    std::string T::*keyName = &T::KeyName;
    r.Field("KeyName", keyName);
    platform::Label* T::*count = &T::bar_0countText;
    platform::Label* T::*timer = &T::TimerText;
    r.Field("bar_0countText", count);
    r.Field("TimerText", timer);
    for (auto [name, field] : {std::pair{"MaxTime", &T::MaxTime}, std::pair{"Maxcount", &T::Maxcount},
                               std::pair{"AdsMaxcount", &T::AdsMaxcount}}) {
        int32_t T::*typed = field;
        r.Field(name, typed);
    }
    int32_t (T::*keys)() const = &T::Keycount;
    void (T::*setKeys)(int32_t) = &T::SetKeycount;
    int32_t (T::*ads)() const = &T::Adscount;
    void (T::*setAds)(int32_t) = &T::SetAdscount;
    r.Property("Keycount", keys, setKeys);
    r.Property("Adscount", ads, setAds);
}
}  // namespace

GROVANTA_REGISTER(BoxMiniAdsTimer_Ctrl) {
    RegisterDaily(r);
    // Read by name, the slider gives its current value as a number, or an empty Value when there
    // is none.
    r.FieldReadAs("slider", &BoxMiniAdsTimer_Ctrl::slider, [](BoxMiniAdsTimer_Ctrl& t) {
        return t.slider ? platform::Value(static_cast<double>(t.slider->value)) : platform::Value();
    });
    r.Field("Warningbar", &BoxMiniAdsTimer_Ctrl::Warningbar);
}

GROVANTA_REGISTER(RouleTimer_Ctrl) {
    RegisterDaily(r);
    for (auto [name, field] : {std::pair{"KeyText", &RouleTimer_Ctrl::KeyText},
                               std::pair{"bar_0Text", &RouleTimer_Ctrl::bar_0Text},
                               std::pair{"bar_1Text", &RouleTimer_Ctrl::bar_1Text},
                               std::pair{"bar_2Text", &RouleTimer_Ctrl::bar_2Text}})
        r.Field(name, field);
    for (auto [name, field] : {std::pair{"AdsRoulePanel", &RouleTimer_Ctrl::AdsRoulePanel},
                               std::pair{"RouleWindow", &RouleTimer_Ctrl::RouleWindow},
                               std::pair{"Timerbar", &RouleTimer_Ctrl::Timerbar},
                               std::pair{"ButtonGlow", &RouleTimer_Ctrl::ButtonGlow},
                               std::pair{"RouletteBtn", &RouleTimer_Ctrl::RouletteBtn}})
        r.Field(name, field);
    r.Field("adManager", &RouleTimer_Ctrl::adManager);
    r.Field("dailyBonusController", &RouleTimer_Ctrl::dailyBonusController);
    // RouleWindowOff is overloaded; the pointer's type picks the one without arguments.
    void (RouleTimer_Ctrl::*windowOff)() = &RouleTimer_Ctrl::RouleWindowOff;
    r.Op("RouleWindowOn", &RouleTimer_Ctrl::RouleWindowOn);
    r.Op("RouleWindowOff", windowOff);
    r.Op("AdsVideoing", &RouleTimer_Ctrl::AdsVideoing);
    r.Op("RewardVideo_Key", &RouleTimer_Ctrl::RewardVideo_Key);
    r.Op("AdsRoulePanel_Off", &RouleTimer_Ctrl::AdsRoulePanel_Off);
}

}  // namespace grovanta
