/*
 * Keeps the achievement rows and the panel that holds them. A count enters at the panel's
 * CurrentPlus and goes to the row at that index, which adds it, saves it and, once the goal is
 * reached, enables its claim button and lights the panel's glow. A claim pays diamonds, adds a
 * star and raises the goal. A watched video doubles the next claim: the row that asked for it
 * waits in the panel's achiMyLevelCtrl until the reward arrives. Rows load their stored state
 * before anything counts or draws, and both loading and starting run once per row.
 */
#include "economy/AchievementCtrl.h"

#include <algorithm>
#include <limits>

#include "core/DataController.h"
#include "core/RewardCodes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Value.h"

namespace grovanta {

using namespace platform;

namespace {

// Diamonds for the next star by stars claimed; the last stays once all five are claimed.
constexpr std::array<int32_t, AchieMyLevelCtrl::kStars> kRewardDia = {2, 5, 8, 15, 20};
// The panel shows the rows for this long after a start, then closes (they have loaded by then).
constexpr double kStartSeconds = 2.0;
// An index into myLevelCtrl, so the row that counts videos has to stay first in that list.
constexpr int32_t kVideosCounter = 0;

void Show(SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// "x" and the diamonds, as the reward shows them.
std::string Times(int32_t amount) {
    std::string text = "x";
    text += std::to_string(amount);
    return text;
}

// A stored count read as a whole number; a damaged one starts from `fallback`.
int32_t ReadCount(PreferenceStore& prefs, const std::string& key, int32_t fallback) {
    // A missing key gives back the fallback's own text, which parses like a stored count, so a new
    // save with a goal of 0 or more logs nothing.
    const std::string text = prefs.GetString(key, std::to_string(fallback));
    int32_t value = 0;
    if (ParseInt(text, value) && value >= 0) return value;
    LogLine("AchieMyLevelCtrl: \"" + key + "\" holds \"" + text + "\", not a count; using " +
            std::to_string(fallback));
    return fallback;
}

}  // namespace

AchievementCtrl* AchievementCtrl::instance = nullptr;

// ---- a row ----

void AchieMyLevelCtrl::Awake() { Load(); }

// Reached from the row's Awake, the panel's Awake, StartRow and Count, whichever comes first. The
// later calls do nothing, so they cannot put old stored values over counts made since.
void AchieMyLevelCtrl::Load() {
    if (loaded_) return;
    loaded_ = true;
    PreferenceStore& prefs = GetEngine().Prefs();
    // The clamp keeps level usable as a number of stars: a stored 9 reads as kStars, every star
    // claimed.
    level = std::clamp(prefs.GetInt(myname + "_level", 0), 0, kStars);
    max = ReadCount(prefs, myname + "_max", startMax);
    current = ReadCount(prefs, myname + "_current", 0);
    adsbool = prefs.GetInt(myname + "_ads", 0) != 0;
}

void AchieMyLevelCtrl::Start() { StartRow(); }

// Called by the row's own Start and by the panel's Start, so a row is set up whichever runs first.
void AchieMyLevelCtrl::StartRow() {
    if (rowStarted_) return;
    rowStarted_ = true;
    Load();
    // Off comes first because RewardGetCheck only ever switches the buttons on.
    ShowButtons(false);
    RewardGetCheck();
    StarCountCheck();
    LvUpRewardDia();
    UpdateUI();
}

// The pointer is null before the panel's Awake and after its OnDestroy; the search covers those
// times and may also find nothing, so callers test the result.
AchievementCtrl* AchieMyLevelCtrl::Panel() const {
    return AchievementCtrl::instance ? AchievementCtrl::instance
                                     : GetEngine().FindComponent<AchievementCtrl>();
}

void AchieMyLevelCtrl::Save() {
    PreferenceStore& prefs = GetEngine().Prefs();
    prefs.SetInt(myname + "_level", level);
    prefs.SetString(myname + "_max", std::to_string(max));
    prefs.SetString(myname + "_current", std::to_string(current));
    // No "_ads" key means no doubling is waiting, which is what Load's default of 0 reads.
    if (adsbool)
        prefs.SetInt(myname + "_ads", 1);
    else
        prefs.DeleteKey(myname + "_ads");
}

void AchieMyLevelCtrl::UpdateUI() {
    if (currentText) {
        std::string text = std::to_string(current);
        text += '/';
        text += std::to_string(max);
        currentText->text = std::move(text);
    }
    if (slider) {
        slider->minValue = 0;
        slider->maxValue = static_cast<float>(max);
        // Only the slider is capped at the goal; the text keeps the real count, so 12 towards 10
        // shows "12/10" on a full bar.
        slider->SetValue(static_cast<float>(std::min(current, max)));
    }
}

// The button's own state is the record of a waiting claim, so GlowCheck is right only after
// ShowButtons has run; a row without a button is never claimable.
bool AchieMyLevelCtrl::Claimable() const { return ReBtn && ReBtn->interactable; }

void AchieMyLevelCtrl::ShowButtons(bool on) {
    Show(ReBtn_On, on);
    Show(ReBtn_Off, !on);
    // A video already watched for this star is not offered again.
    const bool video = on && !adsbool;
    Show(AdBtn_On, video);
    Show(AdBtn_Off, !video);
    if (ReBtn) ReBtn->interactable = on;
    if (AdsBtn) AdsBtn->interactable = video;
}

// Does nothing below the goal or once every star is claimed, and never turns buttons off.
void AchieMyLevelCtrl::RewardGetCheck() {
    if (current < max || level > kStars - 1) return;
    ShowButtons(true);
    if (AchievementCtrl* panel = Panel()) panel->ShowGlow();
}

void AchieMyLevelCtrl::StarCountCheck() {
    // Level 2 shows entries 0 and 1 and hides the rest.
    for (int32_t i = 0; i < kStars; ++i) Show(StarList[static_cast<size_t>(i)], i < level);
    Show(StarClear, level >= kStars);
}

void AchieMyLevelCtrl::LvUpRewardDia() {
    // With every star claimed the index stays on the last entry: level 5 gives 20. PurchaseItem
    // pays the amount left here, so this has to run after each change of level.
    RewardDia = kRewardDia[static_cast<size_t>(std::clamp(level, 0, kStars - 1))];
    if (RewardText) RewardText->text = Times(adsbool ? 2 * RewardDia : RewardDia);
}

void AchieMyLevelCtrl::Count(int32_t amount) {
    // Besides ignoring empty counts, this keeps the subtraction in the limit test below from
    // overflowing, as it would with a negative amount.
    if (amount <= 0) return;
    // A count can arrive before the row has awoken; without this, the Save below would write over
    // the stored progress.
    Load();
    // A counter that reached the top of a whole number stays there.
    current = current > std::numeric_limits<int32_t>::max() - amount ? std::numeric_limits<int32_t>::max()
                                                                     : current + amount;
    Save();
    RewardGetCheck();
    UpdateUI();
}

void AchieMyLevelCtrl::CountPlus() { Count(1); }

void AchieMyLevelCtrl::RewardGetBtn() {
    // The claim button goes off first so that GlowCheck below no longer counts this row.
    ShowButtons(false);
    {
        // The diamonds, the star and the doubling's end are one action.
        auto claim = GetEngine().Action();
        // The payment reads adsbool, so the flag is cleared only afterwards.
        PurchaseItem();
        adsbool = false;
        Save();
    }
    // PurchaseItem wrote the next reward while adsbool was still set. A doubled first claim pays 4
    // and leaves "x10" there; this turns it into "x5".
    LvUpRewardDia();
    if (AchievementCtrl* panel = Panel()) {
        // A video that arrives after the claim then finds no waiting row and does not double the
        // next star.
        if (panel->achiMyLevelCtrl == this) panel->achiMyLevelCtrl = nullptr;
        panel->GlowCheck();
    }
    UpdateUI();
}

void AchieMyLevelCtrl::PurchaseItem() {
    // Checked here too, because this method is also registered as an operation of its own.
    if (level >= kStars || current < max) return;
    DataController* data = DataController::Of(GetEngine());
    if (data) data->SetDia(data->Dia() + (adsbool ? 2 * RewardDia : RewardDia));
    level += 1;
    StarCountCheck();
    // The count is not reset, so goals are cumulative: with a goal of 10 and a costPow of 3 the
    // next is 30, 20 counts further on. The last star leaves the goal as it was.
    if (level != kStars) max *= costPow;
    Save();
    LvUpRewardDia();
}

void AchieMyLevelCtrl::AdsViewBtn() {
    if (!AdsBtn || !AdsBtn->interactable) return;
    // The request carries only the prize's code, not the row, so the row is noted before asking. A
    // later press on another row takes its place.
    if (AchievementCtrl* panel = Panel()) panel->achiMyLevelCtrl = this;
    SceneServices::Of(GetEngine())
        .rewardedVideos->RequestRewardedVideo(RewardCodeOf(RewardPrize::AchievementRow));
}

void AchieMyLevelCtrl::AdsRewardOn() {
    adsbool = true;
    // Saved at once, so the doubling survives a restart until the star is claimed.
    Save();
    Show(AdBtn_On, false);
    Show(AdBtn_Off, true);
    if (AdsBtn) AdsBtn->interactable = false;
    if (RewardText) RewardText->text = Times(2 * RewardDia);
    if (AchievementCtrl* panel = Panel(); panel && panel->achiMyLevelCtrl == this)
        panel->achiMyLevelCtrl = nullptr;
}

// Raises the goal alone: no star, no diamonds, and buttons and glow stay as they were.
void AchieMyLevelCtrl::UpdateUpgrade() {
    max *= costPow;
    Save();
    UpdateUI();
}

// ---- the panel ----

void AchievementCtrl::Awake() {
    instance = this;
    // The rows are read here, as they are on a hidden panel, so the panel
    // need not be shown for them to load; it stays closed until its button.
    for (AchieMyLevelCtrl* row : myLevelCtrl)
        if (row) row->Load();
}

void AchievementCtrl::Start() {
    for (AchieMyLevelCtrl* row : myLevelCtrl)
        if (row) row->StartRow();
    // The start's closing of the panel leaves alone a panel the player has opened since.
    Invoke(
        [this] {
            // The flag is read when the timer fires, not when it is set, so an opening within the
            // two seconds counts.
            if (!openedByPlayer_) AchievementPanel_Close();
        },
        kStartSeconds, "AchievementPanel_Close");
    Invoke([this] { BoxMiniGameVideoCheck(); }, kStartSeconds, "BoxMiniGameVideoCheck");
}

void AchievementCtrl::OnDestroy() {
    SceneServices::Of(GetEngine()).achievements.Disconnect(*this);
    // Only the panel named by the pointer clears it, so an older panel destroyed late leaves a
    // newer one in place.
    if (instance == this) instance = nullptr;
}

void AchievementCtrl::RefreshRows() {
    for (AchieMyLevelCtrl* row : myLevelCtrl)
        if (row) {
            row->UpdateUI();
            row->LvUpRewardDia();
        }
}

void AchievementCtrl::AchievementPanel_Open() {
    openedByPlayer_ = true;
    RefreshRows();
    // Opening puts the glow out even if claims are waiting; the next ShowGlow or GlowCheck can
    // light it again.
    Show(BtnGlow, false);
    Show(AchievementPanel, true);
}

void AchievementCtrl::AchievementPanel_Close() { Show(AchievementPanel, false); }

void AchievementCtrl::BoxMiniGameVideoCheck() {
    if (SceneServices::Of(GetEngine()).miniDiamonds->TakeVideoForAchievements())
        CurrentPlus(kVideosCounter, 1);
}

void AchievementCtrl::CurrentPlus(int32_t counter, int32_t amount) {
    // An index outside the list or an empty slot is logged and the count dropped.
    if (counter < 0 || static_cast<size_t>(counter) >= myLevelCtrl.size() || !myLevelCtrl[counter]) {
        LogLine("AchievementCtrl: no achievement counts " + std::to_string(counter));
        return;
    }
    myLevelCtrl[static_cast<size_t>(counter)]->Count(amount);
}

void AchievementCtrl::AdsRewardOn() {
    if (!achiMyLevelCtrl) {
        LogLine(
            "AchievementCtrl: a video for an achievement's reward came with no row waiting for it; it "
            "doubles nothing");
        return;
    }
    achiMyLevelCtrl->AdsRewardOn();
}

void AchievementCtrl::ShowGlow() { Show(BtnGlow, true); }

// Unlike ShowGlow, this can also put the glow out: after one row's claim it stays lit only if
// another row is still claimable.
void AchievementCtrl::GlowCheck() {
    const bool ready = std::any_of(myLevelCtrl.begin(), myLevelCtrl.end(),
                                   [](AchieMyLevelCtrl* r) { return r && r->Claimable(); });
    Show(BtnGlow, ready);
}

GROVANTA_REGISTER(AchieMyLevelCtrl) {
    using R = AchieMyLevelCtrl;
    r.Field("upgradableColor", &R::upgradableColor);
    r.Field("notupgradableColor", &R::notupgradableColor);
    r.Field("clearedColor", &R::clearedColor);
    r.Field("slider", &R::slider);
    // Worked out at each read, with 0 standing in when the row has no slider.
    r.Computed("sliderValue", [](R& c) { return Value(c.slider ? c.slider->value : 0.0f); });
    r.Computed("sliderMax", [](R& c) { return Value(c.slider ? c.slider->maxValue : 0.0f); });
    r.Field("level", &R::level);
    r.Field("current", &R::current);
    r.Field("max", &R::max);
    r.Field("startMax", &R::startMax);
    r.Field("costPow", &R::costPow);
    r.Field("myname", &R::myname);
    r.Field("currentText", &R::currentText);
    r.Field("RewardText", &R::RewardText);
    r.Field("myTitleText", &R::myTitleText);
    r.Field("RewardDia", &R::RewardDia);
    r.Field("ReBtn", &R::ReBtn);
    r.Field("AdsBtn", &R::AdsBtn);
    r.Computed("ReBtnUsable", [](R& c) { return Value(c.ReBtn && c.ReBtn->interactable); });
    r.Computed("AdsBtnUsable", [](R& c) { return Value(c.AdsBtn && c.AdsBtn->interactable); });
    r.Field("ReBtn_On", &R::ReBtn_On);
    r.Field("ReBtn_Off", &R::ReBtn_Off);
    r.Field("AdBtn_On", &R::AdBtn_On);
    r.Field("AdBtn_Off", &R::AdBtn_Off);
    r.Field("StarClear", &R::StarClear);
    r.Field("StarList", &R::StarList);
    r.Field("adsbool", &R::adsbool);
    r.Op("UpdateUI", &R::UpdateUI);
    r.Op("RewardGetCheck", &R::RewardGetCheck);
    r.Op("StarCountCheck", &R::StarCountCheck);
    r.Op("LvUpRewardDia", &R::LvUpRewardDia);
    r.Op("RewardGetBtn", &R::RewardGetBtn);
    r.Op("PurchaseItem", &R::PurchaseItem);
    r.Op("AdsViewBtn", &R::AdsViewBtn);
    r.Op("AdsRewardOn", &R::AdsRewardOn);
    r.Op("CountPlus", &R::CountPlus);
    r.Op("UpdateUpgrade", &R::UpdateUpgrade);
}

GROVANTA_REGISTER(AchievementCtrl) {
    using A = AchievementCtrl;
    r.Field("AchievementPanel", &A::AchievementPanel);
    r.Field("myLevelCtrl", &A::myLevelCtrl);
    r.Field("BtnGlow", &A::BtnGlow);
    r.Field("MainTitleText", &A::MainTitleText);
    r.Field("achiMyLevelCtrl", &A::achiMyLevelCtrl);
    r.Op("AchievementPanel_Open", &A::AchievementPanel_Open);
    r.Op("AchievementPanel_Close", &A::AchievementPanel_Close);
    r.Op("BoxMiniGameVideoCheck", &A::BoxMiniGameVideoCheck);
    r.Op("CurrentPlus_0", &A::CurrentPlus_0);
    r.Op("CurrentPlus_1", &A::CurrentPlus_1);
    r.Op("CurrentPlus_2", &A::CurrentPlus_2);
    r.Op("CurrentPlus_3", &A::CurrentPlus_3);
    r.Op("CurrentPlus_4", &A::CurrentPlus_4);
    r.Op("CurrentPlus_5", &A::CurrentPlus_5);
    r.Op("CurrentPlus_6", &A::CurrentPlus_6);
    r.Op("CurrentPlus_7", &A::CurrentPlus_7);
    r.Op("CurrentPlus_8", &A::CurrentPlus_8);
    r.Op("RefreshRows", &A::RefreshRows);
}

}  // namespace grovanta
