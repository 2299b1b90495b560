// The timers' parts of the main scene that cannot be data: their tuning lives
// in data/scene/timers.toml beside the other values the rules leave to us, and
// is set here on the components the scene files made.
#include <memory>

#include "core/DataController.h"
#include "core/Services.h"
#include "forest/CoolTimer.h"
#include "forest/ForLoopCtrl.h"
#include "platform/DataFile.h"
#include "platform/SceneFile.h"
#include "timers/DailyKeyTimer.h"
#include "timers/GiftboxTimer_Ctrl.h"
#include "timers/KeyTimer_Ctrl.h"
#include "timers/OfflineTimerCtrl.h"

namespace grovanta {

using platform::DataFile;

namespace {

const toml::table& Section(const DataFile& values, const char* name) {
    return values.Table(values.Table(), name);
}

// The counts and the period of a timer that refills once a day.
template <class T>
void ReadDaily(const DataFile& values, const char* section, T& timer) {
    const toml::table& t = Section(values, section);
    timer.KeyName = values.Text(t, "KeyName");
    timer.MaxTime = values.Int(t, "MaxTime", 1, 86400);
    timer.Maxcount = values.Int(t, "Maxcount", 1, 1000);
    timer.AdsMaxcount = values.Int(t, "AdsMaxcount", 1, 1000);
}

}  // namespace

GROVANTA_SCENE_STEP(KeyTimersTuning) {
    const DataFile values = DataFile::LoadScene("timers.toml");
    ReadDaily(values, "BoxMiniAdsTimer_Ctrl", *build.Get<BoxMiniAdsTimer_Ctrl>("/Controllers/AdManager"));
    ReadDaily(values, "RouleTimer_Ctrl",
              *build.Get<RouleTimer_Ctrl>("/Controllers/KeyTimers/RouleTimer_Ctrl"));
    auto* gifts = build.Get<GiftboxTimer_Ctrl>("/Controllers/KeyTimers/GiftboxTimer_Ctrl");
    const toml::table& g = Section(values, "GiftboxTimer_Ctrl");
    gifts->name = values.Text(g, "name");
    gifts->MaxTime = values.Int(g, "MaxTime", 1, 86400);
    gifts->Maxcount = values.Int(g, "Maxcount", 1, 1000);

    // The box stacker key's refill runs over the cool time the store keeps.
    build.Get<CoolTimer>("/Controllers/KeyTimers/BoxGameMakeTimer_Ctrl/CoolTimer")->coolTime =
        DataController::Of(build.GetEngine())->BoxGameTimer();

    // The create button and the auto potion ask for their charges' timers
    // through one service, which the scene owns.
    auto* charges = build.Get<KeyTimer_Ctrl>("/Canvas/ActionRow/TreeCoolMakeButton");
    auto* autoItems = build.Get<AutoMakeTimer_Ctrl>("/World/Board");
    build.Get<ForLoopCtrl>("/World/Board")->autoMakeTimer_Ctrl = autoItems;
    SceneServices& services = SceneServices::Of(build.GetEngine());
    services.keyTimers.Connect(services.Own(std::make_unique<ChargeTimerService>(charges, autoItems)));
}

GROVANTA_SCENE_STEP(OfflineTuning) {
    const DataFile values = DataFile::LoadScene("timers.toml");
    // Up to a month: a longer period would never offer anything to a player who comes back.
    build.Get<OfflineTimerCtrl>("/Canvas/Popups/OfflineReward")->MaxTime =
        static_cast<float>(values.Number(Section(values, "OfflineTimerCtrl"), "MaxTime", 1, 30 * 86400));
}

}  // namespace grovanta
