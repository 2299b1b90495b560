/*
 * Keeps a stored count of gift box keys and refills it to the full Maxcount at once when MaxTime
 * seconds have passed. Start loads or creates the count, and KeyUse spends from it. Both end up in
 * RefilKey, which trusts the store rather than Keycount, so a change must be stored before that
 * call.
 */
#include "timers/GiftboxTimer_Ctrl.h"

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "ui/Texts.h"

namespace grovanta {

void GiftboxTimer_Ctrl::StoreCount() { GetEngine().Prefs().SetInt(CountKey(), Keycount); }

void GiftboxTimer_Ctrl::Start() {
    if (GetEngine().Prefs().HasKey(CountKey())) {
        Keycount = GetEngine().Prefs().GetInt(CountKey(), 0);
        if (Keycount >= Maxcount) {
            Keycount = Maxcount;
            Timer = Text("fixed", "fullText");
        }
        // Writes back a count cut to Maxcount, since RefilKey reads the stored one.
        StoreCount();
        RefilKey();
    } else {
        Keycount = Maxcount;
        StoreCount();
        DayCheck();
        Timer = Text("fixed", "fullText");
    }
}

void GiftboxTimer_Ctrl::RefilKey() {
    // After a refill, the second pass reads the full count back and returns through the full
    // branch.
    for (int pass = 0; pass < 2; ++pass) {
        Keycount = GetEngine().Prefs().GetInt(CountKey(), 0);
        Time_Load();
        if (Keycount >= Maxcount) {
            Timer = Text("fixed", "fullText");
            Log("Full");
            return;
        }
        ts = SinceStart();
        // With MaxTime 1800, 1799 seconds still count down and 1800 refill. A MaxTime of zero or
        // less never refills here.
        if (ts < MaxTime || MaxTime <= 0) {
            KeyTimer_Play = true;
            RoutineTimer();
            Log("GiftboxTimer + " + platform::SecondsText(ts));
            return;
        }
        Log("keyPlus");
        DayCheck();
        Log(platform::SecondsText(ts));
        Keycount = Maxcount;
        Timer = Text("fixed", "fullText");
        StoreCount();
    }
}

void GiftboxTimer_Ctrl::OfflineKeyCount() {
    if (ts >= MaxTime) Keycount = Maxcount;
}

void GiftboxTimer_Ctrl::KeyUse() {
    if (Keycount <= 0) return;
    // The first of a full count starts the interval; later ones leave it running.
    if (Keycount == Maxcount) DayCheck();
    Keycount -= 1;
    StoreCount();
    RefilKey();
    Show(giftbox, true);
}

void GiftboxTimer_Ctrl::All_AdsCountCheck() {
    // RefilKey replaces this lower count with the stored one, unless a StoreCount comes first.
    if (Keycount > 0) Keycount -= 1;
}

void GiftboxTimer_Ctrl::RewardVideo_Key() {
    Keycount = Maxcount;
    StoreCount();
    Timer = Text("fixed", "fullText");
}

GROVANTA_REGISTER(GiftboxTimer_Ctrl) {
    r.Base<RefillTimer>();
    r.Op("RefilKey", &GiftboxTimer_Ctrl::RefilKey);
    r.Op("OfflineKeyCount", &GiftboxTimer_Ctrl::OfflineKeyCount);
    r.Op("KeyUse", &GiftboxTimer_Ctrl::KeyUse);
    r.Op("All_AdsCountCheck", &GiftboxTimer_Ctrl::All_AdsCountCheck);
    r.Op("RewardVideo_Key", &GiftboxTimer_Ctrl::RewardVideo_Key);
    // RoutineTimer is inherited, so the typed pointer turns the base's member into one of this
    // class.
    void (GiftboxTimer_Ctrl::*countdown)() = &GiftboxTimer_Ctrl::RoutineTimer;
    r.Op("RoutineTimer", countdown);
    r.Field("giftbox", &GiftboxTimer_Ctrl::giftbox);
    r.Field("name", &GiftboxTimer_Ctrl::name);
    r.Field("Keycount", &GiftboxTimer_Ctrl::Keycount);
    r.Field("Timer", &GiftboxTimer_Ctrl::Timer);
    r.Field("MaxTime", &GiftboxTimer_Ctrl::MaxTime);
    r.Field("Maxcount", &GiftboxTimer_Ctrl::Maxcount);
}

}  // namespace grovanta
