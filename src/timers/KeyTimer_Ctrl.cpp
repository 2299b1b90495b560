#include "timers/KeyTimer_Ctrl.h"

#include "core/DataController.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

namespace {

// However long the game was away, one check adds at most this many keys.
constexpr int kMostKeysPerCheck = 50;

}  // namespace

void ChargeTimer::Start() {
    MaxTime = Interval();
    if (GetEngine().Prefs().HasKey(StartKey())) {
        if (Count() >= Cap()) SetCount(Cap());
        RefilKey();
    } else {
        // The very first start: full, and the interval begins.
        SetCount(Cap());
        DayCheck();
    }
}

void ChargeTimer::RefilKey() {
    // Two passes at most: after a refill the new interval starts now, so the
    // second pass finds it running (or the keys full).
    for (int pass = 0; pass < 2; ++pass) {
        Time_Load();
        if (Count() >= Cap()) {
            Log("Full");
            return;
        }
        ts = SinceStart();
        if (ts < MaxTime || MaxTime <= 0) {
            KeyTimer_Play = true;
            return;
        }
        DayCheck();
        Log(platform::SecondsText(ts));
        OfflineKeyCount();
        if (Count() >= Cap()) SetCount(Cap());
    }
}

void ChargeTimer::OfflineKeyCount() {
    int32_t added = 0;
    for (int k = 1; k <= kMostKeysPerCheck; ++k)
        if (ts >= static_cast<double>(static_cast<float>(k) * MaxTime)) ++added;
    if (added > 0) SetCount(Count() + added);
}

int32_t KeyTimer_Ctrl::Count() const { return DataController::Of(GetEngine())->currentCoolTree(); }
void KeyTimer_Ctrl::SetCount(int32_t value) { DataController::Of(GetEngine())->SetCurrentCoolTree(value); }
int32_t KeyTimer_Ctrl::Cap() const { return DataController::Of(GetEngine())->maxCoolTree(); }
float KeyTimer_Ctrl::Interval() const { return DataController::Of(GetEngine())->coolDownTime(); }

int32_t AutoMakeTimer_Ctrl::Count() const { return DataController::Of(GetEngine())->AutoItem(); }
void AutoMakeTimer_Ctrl::SetCount(int32_t value) { DataController::Of(GetEngine())->SetAutoItem(value); }
int32_t AutoMakeTimer_Ctrl::Cap() const { return DataController::Of(GetEngine())->maxAutoItem(); }
float AutoMakeTimer_Ctrl::Interval() const { return DataController::Of(GetEngine())->AutoItemMakeTimer(); }

namespace {
template <class T>
void RegisterCharge(platform::ClassBuilder<T>& r) {
    r.template Base<RefillTimer>();
    // The base's members, named as the class's own.
    void (T::*refil)() = &T::RefilKey;
    void (T::*offline)() = &T::OfflineKeyCount;
    void (T::*use)() = &T::KeyUse;
    float T::*maxTime = &T::MaxTime;
    r.Op("RefilKey", refil);
    r.Op("OfflineKeyCount", offline);
    r.Op("KeyUse", use);
    r.Field("MaxTime", maxTime);
}
}  // namespace

GROVANTA_REGISTER(KeyTimer_Ctrl) { RegisterCharge(r); }
GROVANTA_REGISTER(AutoMakeTimer_Ctrl) { RegisterCharge(r); }

}  // namespace grovanta
