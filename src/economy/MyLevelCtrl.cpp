#include "economy/MyLevelCtrl.h"

#include "core/DataController.h"
#include "core/RewardCodes.h"
#include "platform/Browser.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Settings.h"
#include "ui/Notice.h"
#include "ui/StartPanels.h"
#include "ui/Texts.h"

namespace grovanta {

using namespace platform;

namespace {

// Level-ups pay the new level in diamonds up to this level, and this many after it.
constexpr int32_t kTopRewardLevel = 15;
constexpr int32_t kHintLevel = 3, kShareLevel = 7;
constexpr int32_t kReviewLevels[] = {15, 30, 40};
// These are child positions in ShareReviewPanel, and the next line's are positions in TLvBtnList;
// the order in the scene has to match both.
constexpr size_t kSharePrompt = 0, kReviewPrompt = 1;
constexpr size_t kOkButton = 0, kVideoButton = 1, kOkAfterVideo = 2;

// "x" and the diamonds, as the popup shows them.
std::string Times(int32_t amount) {
    std::string text = "x";
    text += std::to_string(amount);
    return text;
}

// Panels and buttons are optional: a null one is skipped, so callers need no check of their own.
void Show(SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

void MyLevelCtrl::Awake() {
    PreferenceStore& prefs = GetEngine().Prefs();
    level = prefs.GetInt(myname + "_level", 1);
    // A stored threshold or experience that does not read as a whole number
    // starts from the default, with one line in the log.
    auto readBig = [&](const std::string& key, const std::string& fallback) {
        std::string text = prefs.GetString(key, fallback);
        auto value = BigInteger::Parse(text);
        if (!value || value->Sign() < 0) {
            LogLine("MyLevelCtrl: \"" + key + "\" holds \"" + text + "\", not a whole number; using " +
                    fallback);
            value = BigInteger::Parse(fallback);
        }
        return *value;
    };
    max = readBig(myname + "_max", std::to_string(startMax));
    current = readBig(myname + "_current", "0");
    if (DataController* data = DataController::Of(GetEngine())) data->myLevelCtrl = this;
    UpdateUI();
}

void MyLevelCtrl::OnDestroy() {
    SceneServices::Of(GetEngine()).playerLevel.Disconnect(*this);
    // The pointer is cleared only if it is still this object, since a later controller may have
    // put itself there in its own Awake. `instance` is read directly because a scene being torn
    // down must not create a new store.
    if (DataController::instance && DataController::instance->myLevelCtrl == this)
        DataController::instance->myLevelCtrl = nullptr;
}

void MyLevelCtrl::Update() {
    if (GetEngine().GetInput().GetKeyDown("m")) PurchaseItem();
}

void MyLevelCtrl::UpdateUI() {
    if (currentText) currentText->text = current.ToString() + "/" + max.ToString();
    if (levelText) levelText->text = Text("level", "levelText") + std::to_string(level);
    if (slider) {
        slider->minValue = 0;
        slider->maxValue = 100;
        // Multiplying before the integer division keeps the fraction: 2 of 9 gives 200 / 9 = 22,
        // whereas 2 / 9 first would give 0. A threshold of zero or less shows an empty bar instead
        // of dividing by it.
        const BigInteger percent = max.Sign() > 0 ? current * BigInteger(100) / max : BigInteger(0);
        // A percentage too large for 64 bits counts as 100, and anything above 100 is capped to
        // the end of the bar.
        slider->SetValue(static_cast<float>(std::min<int64_t>(percent.ToInt64().value_or(100), 100)));
    }
}

void MyLevelCtrl::Save() {
    PreferenceStore& prefs = GetEngine().Prefs();
    prefs.SetInt(myname + "_level", level);
    // Threshold and experience are stored as text because they can outgrow an integer preference.
    prefs.SetString(myname + "_max", max.ToString());
    prefs.SetString(myname + "_current", current.ToString());
}

void MyLevelCtrl::PurchaseItem() {
    if (current < max) {
        current = current + BigInteger(1);
        Save();
        UpdateUI();
        return;
    }
    // The level-up comes on the call that finds the threshold reached; the
    // experience is never reset.
    level += 1;
    current = current + BigInteger(1);
    max = max * BigInteger(costPow);
    Save();
    RewardDia = RewardForLevel();
    // Owed until the popup pays it: a popup still waiting when the main screen
    // goes (a minigame, a relaunch) comes back with the next start.
    GetEngine().Prefs().SetInt(OwedKey(), RewardDia);
    ShowReward();
    // The reward first; a share or review prompt of this level waits behind it.
    LvupPopup();
    LevelPrompts();
    UpdateUI();
}

void MyLevelCtrl::LvUpRewardDia() {
    LevelPrompts();
    RewardDia = RewardForLevel();
}

int32_t MyLevelCtrl::RewardForLevel() const {
    return level >= 2 && level <= kTopRewardLevel ? level : kTopRewardLevel;
}

void MyLevelCtrl::LevelPrompts() {
    if (level == kHintLevel) Show(MiniGameFinger, true);
    if (level == kShareLevel) ShowPrompt(kSharePrompt);
    for (int32_t reviewLevel : kReviewLevels)
        if (level == reviewLevel && GetEngine().Prefs().GetInt(kReviewKey, 0) == 0) ShowPrompt(kReviewPrompt);
}

// Before the video, positions 0 and 1 are shown and 2 is hidden; afterwards it is the reverse.
void MyLevelCtrl::ShowButtons(bool beforeVideo) {
    for (size_t i = 0; i < TLvBtnList.size(); ++i) Show(TLvBtnList[i], (i == kOkAfterVideo) != beforeVideo);
}

void MyLevelCtrl::LvupPopup() {
    // The buttons are reset inside the callback, when the panel really opens, because an earlier
    // level-up may have left them in the after-video state.
    StartPanels::Of(GetEngine()).Open(TLvUpPanel, StartPanels::PlayerLevel, [this] {
        ShowButtons(true);
        Show(TLvUpPanel, true);
    });
}

void MyLevelCtrl::Start() {
    const int32_t owed = GetEngine().Prefs().GetInt(OwedKey(), 0);
    if (owed <= 0) return;
    RewardDia = owed;
    ShowReward();
    LvupPopup();
}

void MyLevelCtrl::ShowReward() {
    if (popupLvText) popupLvText->text = Text("level", "popupLvText") + std::to_string(level);
    if (TLvdiaText) TLvdiaText->text = Times(RewardDia);
}

void MyLevelCtrl::PayDiamonds(int32_t amount) {
    DataController* data = DataController::Of(GetEngine());
    // The payment and the end of the debt are one action.
    auto payment = GetEngine().Action();
    data->SetDia(data->Dia() + amount);
    GetEngine().Prefs().DeleteKey(OwedKey());
    Show(TLvUpPanel, false);
}

void MyLevelCtrl::LvUpReward_OkBtn() { PayDiamonds(RewardDia); }

void MyLevelCtrl::LvUpReward_AdsBtn() {
    SceneServices::Of(GetEngine())
        .rewardedVideos->RequestRewardedVideo(RewardCodeOf(RewardPrize::LevelUpDoubled));
}

// This changes only what the popup shows, for example "x7" to "x14". RewardDia stays single, which
// is why LvUpReward_ReOkBtn doubles it again when it pays.
void MyLevelCtrl::Reward_LvupPopup() {
    ShowButtons(false);
    if (TLvdiaText) TLvdiaText->text = Times(2 * RewardDia);
}

void MyLevelCtrl::LvUpReward_ReOkBtn() { PayDiamonds(2 * RewardDia); }

// The prompt stays as it is: the chooser opens over it, and its "No" closes it.
void MyLevelCtrl::Share_Yes() { SceneServices::Of(GetEngine()).sharing->ShareShow(); }

void MyLevelCtrl::Review_Yes() {
    if (!OpenUrl(Settings::Get("storePageUrl", defaultStoreUrl))) Notice::Show(GetEngine(), "NoBrowser");
}

void MyLevelCtrl::ShareReview_No() {
    if (!ShareReviewPanel) return;
    for (size_t i = 0; i < ShareReviewPanel->ChildCount(); ++i)
        ShareReviewPanel->GetChild(i)->SetActive(false);
    ShareReviewPanel->SetActive(false);
}

// Raises the threshold alone, leaving level and experience as they are, so the bar drops: 6 of 9
// shows 66, 6 of 27 shows 22.
void MyLevelCtrl::UpdateUpgrade() {
    max = max * BigInteger(costPow);
    Save();
    UpdateUI();
}

void MyLevelCtrl::ShowPrompt(size_t child) {
    if (!ShareReviewPanel) return;
    // One window at a time: the prompt waits for the level-up popup and the other panels of a start.
    StartPanels::Of(GetEngine()).Open(ShareReviewPanel, StartPanels::Prompt, [this, child] {
        for (size_t i = 0; i < ShareReviewPanel->ChildCount(); ++i)
            ShareReviewPanel->GetChild(i)->SetActive(i == child);
        ShareReviewPanel->SetActive(true);
    });
}

void MyLevelCtrl::ReviewWindowOpen() { ShowPrompt(kReviewPrompt); }

GROVANTA_REGISTER(MyLevelCtrl) {
    using M = MyLevelCtrl;
    r.Field("slider", &M::slider);
    // The bar's value, 0 ... 100.
    r.Computed("sliderValue", [](M& m) { return Value(m.slider ? m.slider->value : 0.0f); });
    r.Field("level", &M::level);
    r.Field("current", &M::current);
    r.Field("max", &M::max);
    r.Field("startMax", &M::startMax);
    r.Field("costPow", &M::costPow);
    r.Field("myname", &M::myname);
    r.Field("currentText", &M::currentText);
    r.Field("levelText", &M::levelText);
    r.Field("popupLvText", &M::popupLvText);
    r.Field("TLvdiaText", &M::TLvdiaText);
    r.Field("TLvUpPanel", &M::TLvUpPanel);
    r.Field("TLvBtnList", &M::TLvBtnList);
    r.Field("ShareReviewPanel", &M::ShareReviewPanel);
    r.Field("MiniGameFinger", &M::MiniGameFinger);
    r.Field("RewardDia", &M::RewardDia);
    r.Op("UpdateUI", &M::UpdateUI);
    r.Op("PurchaseItem", &M::PurchaseItem);
    r.Op("LvUpRewardDia", &M::LvUpRewardDia);
    r.Op("LvupPopup", &M::LvupPopup);
    r.Op("LvUpReward_OkBtn", &M::LvUpReward_OkBtn);
    r.Op("LvUpReward_AdsBtn", &M::LvUpReward_AdsBtn);
    r.Op("Reward_LvupPopup", &M::Reward_LvupPopup);
    r.Op("LvUpReward_ReOkBtn", &M::LvUpReward_ReOkBtn);
    r.Op("Share_Yes", &M::Share_Yes);
    r.Op("Review_Yes", &M::Review_Yes);
    r.Op("ShareReview_No", &M::ShareReview_No);
    r.Op("UpdateUpgrade", &M::UpdateUpgrade);
}

// Exposes the pointer that Awake sets and OnDestroy clears, from the file where MyLevelCtrl is a
// complete type.
GROVANTA_REGISTER(DataController) { r.Field("myLevelCtrl", &DataController::myLevelCtrl); }

}  // namespace grovanta
