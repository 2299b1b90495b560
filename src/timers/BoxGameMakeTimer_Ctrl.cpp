/*
 * Runs the minigame's single key: whether it is there, how long until it returns, and what a press
 * does. Start and RefilKey compare the seconds since the stored start with MaxTime, then either
 * show the countdown or grant the key. KeyUse spends the key and opens the box stacker, or turns
 * to the video offer when there is none.
 */
#include "timers/BoxGameMakeTimer_Ctrl.h"

#include "core/DataController.h"
#include "core/Services.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "ui/Warnings.h"

namespace grovanta {

namespace {

constexpr int kWarnAutoInUse = 7;
constexpr int32_t kOfferMinigameVideo = 3;

}  // namespace

void BoxGameMakeTimer_Ctrl::Start() {
    // Must come before RefilKey, which compares ts with MaxTime; at its initial 0, any elapsed
    // time would count as a full wait.
    MaxTime = DataController::Of(GetEngine())->BoxGameTimer();
    if (!GetEngine().Prefs().HasKey(StartKey())) {
        // The first start: the key keeps its default of one.
        DayCheck();
        return;
    }
    // Sets fullbool and ts, which the test below relies on.
    RefilKey();
    if (!fullbool && ts < MaxTime) {
        KeyTimer_Play = true;
        Show(CoolTimer, true);
        Show(Offbar, true);
        // The bar goes on from the stored start, not from nothing.
        if (CoolTimer)
            for (auto& c : CoolTimer->Components())
                if (auto* bar = dynamic_cast<BoxKeyBar*>(c.get())) bar->ResumeAt(static_cast<float>(ts));
        Log("BoxGameStartCheck");
    }
}

// A key in hand ends the check. Otherwise the elapsed time decides: with MaxTime at 600, 200
// seconds shows the countdown and 600 grants the key. fullbool stays false on that grant, until
// the next check finds the key.
void BoxGameMakeTimer_Ctrl::RefilKey() {
    Time_Load();
    DataController* data = DataController::Of(GetEngine());
    if (data->BoxGameKey() != 0) {
        fullbool = true;
        Show(Offbar, false);
        if (TutorialEnded()) Show(CircleGlow, true);
        Log("Full");
        return;
    }
    fullbool = false;
    ts = SinceStart();
    if (ts < MaxTime) {
        KeyTimer_Play = true;
        Show(CoolTimer, true);
        Show(Offbar, true);
        return;
    }
    if (TutorialEnded()) Show(CircleGlow, true);
    Show(Offbar, false);
    DayCheck();
    Log(platform::SecondsText(ts));
    OfflineKeyCount();
}

void BoxGameMakeTimer_Ctrl::OfflineKeyCount() {
    // Sets the count to 1 rather than adding, so an absence of several intervals still gives one
    // key.
    if (ts >= MaxTime) DataController::Of(GetEngine())->SetBoxGameKey(1);
}

// The order of the tests matters: fever ignores the press silently, the auto routine answers with
// a warning, and only then does a missing key lead to the video.
void BoxGameMakeTimer_Ctrl::KeyUse() {
    DataController* data = DataController::Of(GetEngine());
    if (data->feverbool) return;
    Log(std::to_string(data->BoxGameKey()) + " first");
    if (data->AutoRutinebool) {
        ShowWarning(kWarnAutoInUse);
        return;
    }
    if (data->BoxGameKey() <= 0) {
        AdsWindow();
        return;
    }
    // The key is spent before the game opens.
    data->SetBoxGameKey(0);
    DayCheck();
    SceneServices::Of(GetEngine()).boxStacker->StartBoxStacker();
}

void BoxGameMakeTimer_Ctrl::AdsWindow() {
    SceneServices::Of(GetEngine()).mainScreen->AdsPanelOpen(kOfferMinigameVideo);
}

GROVANTA_REGISTER(BoxGameMakeTimer_Ctrl) {
    r.Base<RefillTimer>();
    r.Op("RefilKey", &BoxGameMakeTimer_Ctrl::RefilKey);
    r.Op("OfflineKeyCount", &BoxGameMakeTimer_Ctrl::OfflineKeyCount);
    r.Op("KeyUse", &BoxGameMakeTimer_Ctrl::KeyUse);
    r.Op("AdsWindow", &BoxGameMakeTimer_Ctrl::AdsWindow);
    r.Field("MaxTime", &BoxGameMakeTimer_Ctrl::MaxTime);
    r.Field("CoolTimer", &BoxGameMakeTimer_Ctrl::CoolTimer);
    r.Field("Offbar", &BoxGameMakeTimer_Ctrl::Offbar);
    r.Field("CircleGlow", &BoxGameMakeTimer_Ctrl::CircleGlow);
    r.Field("fullbool", &BoxGameMakeTimer_Ctrl::fullbool);
}

}  // namespace grovanta
