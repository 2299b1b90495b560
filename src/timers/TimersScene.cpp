// The timers' parts of the main scene that cannot be data: their tuning (the
// definition of timers/TimersDef.h, from data/scene/timers.toml) is set here
// on the components the scene files made.
#include <memory>

#include "core/DataController.h"
#include "core/Services.h"
#include "forest/ForLoopCtrl.h"
#include "platform/SceneFile.h"
#include "timers/DailyKeyTimer.h"
#include "timers/GiftboxLoad_Ctrl.h"
#include "timers/GiftboxTimer_Ctrl.h"
#include "timers/KeyTimer_Ctrl.h"
#include "timers/OfflineTimerCtrl.h"
#include "timers/TimersDef.h"

namespace grovanta {

namespace {

// The gift box's keys and the box itself share an object over the board.
constexpr const char* kGiftboxPath = "/Canvas/ForestView/GiftboxTimer_Ctrl";

template <class T>
void SetDaily(const DailyKeysDef& def, T& timer) {
    timer.KeyName = def.KeyName;
    timer.MaxTime = def.MaxTime;
    timer.Maxcount = def.Maxcount;
    timer.AdsMaxcount = def.AdsMaxcount;
}

}  // namespace

GROVANTA_SCENE_STEP(KeyTimersTuning) {
    const TimersDef def = LoadTimersDef();
    SetDaily(def.boxMiniAds, *build.Get<BoxMiniAdsTimer_Ctrl>("/Controllers/AdManager"));
    SetDaily(def.roulette, *build.Get<RouleTimer_Ctrl>("/Controllers/KeyTimers/RouleTimer_Ctrl"));
    auto* gifts = build.Get<GiftboxTimer_Ctrl>(kGiftboxPath);
    gifts->name = def.giftboxName;
    gifts->MaxTime = def.giftboxMaxTime;
    gifts->Maxcount = def.giftboxMaxcount;

    // The create button and the auto potion ask for their charges' timers
    // through one service, which the scene owns.
    auto* charges = build.Get<KeyTimer_Ctrl>("/Canvas/ActionRow/TreeCoolMakeButton");
    auto* autoItems = build.Get<AutoMakeTimer_Ctrl>("/World/Board");
    build.Get<ForLoopCtrl>("/World/Board")->autoMakeTimer_Ctrl = autoItems;
    SceneServices& services = SceneServices::Of(build.GetEngine());
    services.keyTimers.Connect(services.Own(std::make_unique<ChargeTimerService>(charges, autoItems)));
}

// The gift box's bundles, from the same definition as its keys.
GROVANTA_SCENE_STEP(GiftboxTuning) {
    const TimersDef def = LoadTimersDef();
    auto* box = build.Get<GiftboxLoad_Ctrl>(kGiftboxPath);
    box->dia.clear();
    box->tket.clear();
    box->blue.clear();
    box->red.clear();
    for (const GiftBundleDef& b : def.giftBundles) {
        box->dia.push_back(b.dia);
        box->tket.push_back(b.tket);
        box->blue.push_back(b.blue);
        box->red.push_back(b.red);
    }
}

GROVANTA_SCENE_STEP(OfflineTuning) {
    build.Get<OfflineTimerCtrl>("/Canvas/Popups/OfflineReward")->MaxTime =
        static_cast<float>(LoadTimersDef().offlineMaxTime);
}

}  // namespace grovanta
