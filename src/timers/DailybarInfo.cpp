/*
 * Draws one day bar's caption and gift amount and keeps its claimed state in the preference store.
 * LoadDailybar copies the stored value into the fields and the mark, while ClearDailybar and
 * ResetDailybar write only the store, so a caller must load again before the bar shows the change.
 */
#include "timers/DailybarInfo.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

void DailybarInfo::Awake() {
    if (dayText) dayText->text = daystr;
    if (rewardcountText) rewardcountText->text = "x " + std::to_string(rewardcount);
    LoadDailybar();
}

void DailybarInfo::LoadDailybar() {
    Typeint = GetEngine().Prefs().GetInt(Key(), 0);
    // Any nonzero value counts as taken; a key not yet stored reads 0 and leaves the bar Idle.
    rewardType = Typeint != 0 ? RewardType::Clear : RewardType::Idle;
    if (clearMark) clearMark->SetActive(rewardType == RewardType::Clear);
}

void DailybarInfo::ClearDailybar() { GetEngine().Prefs().SetInt(Key(), 1); }
void DailybarInfo::ResetDailybar() { GetEngine().Prefs().SetInt(Key(), 0); }

GROVANTA_REGISTER(DailybarInfo) {
    using B = DailybarInfo;
    r.Field("itemType", &B::itemType);
    r.Field("rewardType", &B::rewardType);
    r.Field("Typeint", &B::Typeint);
    r.Field("daystr", &B::daystr);
    r.Field("RewardColor", &B::RewardColor);
    r.Field("dayText", &B::dayText);
    r.Field("rewardcount", &B::rewardcount);
    r.Field("rewardcountText", &B::rewardcountText);
    r.Field("clearMark", &B::clearMark);
    r.Op("LoadDailybar", &B::LoadDailybar);
    r.Op("ClearDailybar", &B::ClearDailybar);
    r.Op("ResetDailybar", &B::ResetDailybar);
}

}  // namespace grovanta
