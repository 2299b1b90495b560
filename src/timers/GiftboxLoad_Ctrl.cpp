#include "timers/GiftboxLoad_Ctrl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/DataController.h"
#include "core/RewardCodes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Registry.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"
#include "timers/GiftboxTimer_Ctrl.h"

namespace grovanta {

using platform::SceneObject;

namespace {

// The box shows 30 to 60 seconds after the check, both ends included.
constexpr float kShortestWait = 30, kLongestWait = 60;
constexpr double kCheckDelay = 1;
constexpr const char* kCheckName = "KeycountCheck_Delay";
constexpr float kItemGap = 8;  // pixels between the items of a bundle's picture

void Log(const std::string& line) { platform::LogFileLine("GiftboxLoad_Ctrl: " + line); }

// A count that a bundle raises; a full counter stays full rather than wrapping round.
int32_t Plus(int32_t have, int32_t add) {
    const int64_t sum = static_cast<int64_t>(have) + add;
    return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

}  // namespace

SceneObject* GiftboxLoad_Ctrl::Box() const {
    return Object().ChildCount() > 0 ? Object().GetChild(0) : nullptr;
}

GiftboxTimer_Ctrl* GiftboxLoad_Ctrl::Keys() { return Object().GetComponent<GiftboxTimer_Ctrl>(); }

bool GiftboxLoad_Ctrl::ValidBundle(int32_t k) const {
    const size_t n = std::min({dia.size(), tket.size(), blue.size(), red.size()});
    return k >= 0 && static_cast<size_t>(k) < n;
}

void GiftboxLoad_Ctrl::Start() {
    WriteAmounts();
    platform::PreferenceStore& prefs = GetEngine().Prefs();
    // A bundle a video earned in an earlier run waits on the board to be
    // taken; its key was used then, so this start shows it and no other.
    if (!earned_ && prefs.HasKey(kPendingKey)) {
        const int32_t k = prefs.GetInt(kPendingKey, -1);
        if (ValidBundle(k)) {
            rewardNum = k;
            earned_ = true;
            giftbool = false;
            ShowBundle();
            ShowOffer(false);
            if (SceneObject* box = Box()) box->SetActive(true);
            Log("the bundle " + std::to_string(k) + " of the last run waits to be taken");
            return;
        }
        platform::LogLine(std::string(kPendingKey) + " holds " + std::to_string(k) +
                          ", which is no bundle; it is dropped");
        prefs.DeleteKey(kPendingKey);
    }
    // A box on the board stays as it is: a later level 7 brings no second one.
    if (earned_ || (Box() && Box()->ActiveSelf())) return;
    // Below level 7 no box can come this start (a first level 7 runs this step
    // again), so the draw is left to then: the game's other chances stay as
    // they were before the box existed.
    if (DataController::Of(GetEngine())->TreeLevelInt() > 6) {
        platform::Random& random = GetEngine().Rand();
        giftTimer = random.Range(kShortestWait, kLongestWait);
        rewardNum = random.Range(0, kBundles);
        ShowBundle();
    }
    // The cycle starts over from here, its check a second from now.
    giftbool = false;
    CancelInvoke(kCheckName);
    Invoke([this] { KeycountCheck_Delay(); }, kCheckDelay, kCheckName);
}

void GiftboxLoad_Ctrl::OnDestroy() { SceneServices::Of(GetEngine()).giftBox.Disconnect(*this); }

void GiftboxLoad_Ctrl::KeycountCheck_Delay() {
    GiftboxTimer_Ctrl* keys = Keys();
    if (DataController::Of(GetEngine())->TreeLevelInt() > 6 && keys && keys->Keycount > 0) giftbool = true;
}

void GiftboxLoad_Ctrl::Update() {
    if (!giftbool) return;
    if (giftTimer > 0) {
        giftTimer -= static_cast<float>(GetEngine().DeltaTime());
        return;
    }
    giftbool = false;
    // Uses a key and shows the box; with none left (videos took them meanwhile) nothing shows.
    if (GiftboxTimer_Ctrl* keys = Keys()) keys->KeyUse();
}

void GiftboxLoad_Ctrl::ShowBundle() {
    // Only the bundle drawn is shown: a second start in one run must not leave the first one's picture up.
    for (size_t i = 0; i < giftbar.size(); ++i)
        if (giftbar[i]) giftbar[i]->SetActive(static_cast<int32_t>(i) == rewardNum);
}

void GiftboxLoad_Ctrl::ShowOffer(bool offer) {
    if (BackBtn) BackBtn->interactable = offer;
    if (AdsBtn) AdsBtn->SetActive(offer);
    if (RewardBtn) RewardBtn->SetActive(!offer);
}

void GiftboxLoad_Ctrl::WriteAmounts() {
    if (amountsWritten_) return;
    amountsWritten_ = true;
    for (size_t k = 0; k < giftbar.size(); ++k) {
        SceneObject* bar = giftbar[k];
        if (!bar || !ValidBundle(static_cast<int32_t>(k))) continue;
        const int32_t amounts[kItems] = {dia[k], tket[k], blue[k], red[k]};
        // The items of the bundle side by side, centred; an item it has none of is left out.
        std::vector<SceneObject*> shown;
        for (int i = 0; i < kItems && static_cast<size_t>(i) < bar->ChildCount(); ++i) {
            SceneObject* item = bar->GetChild(i);
            item->SetActive(amounts[i] > 0);
            if (amounts[i] <= 0) continue;
            shown.push_back(item);
            if (SceneObject* text = item->Find("Amount"))
                if (auto* label = text->GetComponent<platform::Label>())
                    label->text = "x" + std::to_string(amounts[i]);
        }
        float width = 0;
        for (SceneObject* item : shown) width += item->rect.w;
        width += kItemGap * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
        float x = (bar->rect.w - width) / 2;
        for (SceneObject* item : shown) {
            item->rect.x = x;
            x += item->rect.w + kItemGap;
        }
    }
}

void GiftboxLoad_Ctrl::giftbox_Btn() {
    // Only a box on the board opens the offer: its key has been used.
    if (!Box() || !Box()->ActiveInHierarchy()) return;
    ShowBundle();
    if (GiftPopupPanel) GiftPopupPanel->SetActive(true);
}

void GiftboxLoad_Ctrl::giftbox_AdsBtn() {
    if (earned_) return;
    SceneServices::Of(GetEngine())
        .rewardedVideos->RequestRewardedVideo(RewardCodeOf(RewardPrize::GiftBoxBundle));
}

void GiftboxLoad_Ctrl::giftbox_AdsComplete() {
    if (earned_) {
        Log("a second video for a bundle already earned pays nothing more");
        return;
    }
    if (!Box() || !Box()->ActiveSelf()) {
        Log("a video came with no gift box on the board; it pays no bundle");
        return;
    }
    earned_ = true;
    // Kept until taken: a game that ends before the take shows the bundle again.
    GetEngine().Prefs().SetInt(kPendingKey, rewardNum);
    ShowOffer(false);
    if (GiftPopupPanel) GiftPopupPanel->SetActive(true);
}

void GiftboxLoad_Ctrl::giftbox_RewardBtn() {
    if (!earned_ || !ValidBundle(rewardNum)) {
        Log("the take button before a video pays nothing");
        return;
    }
    DataController* data = DataController::Of(GetEngine());
    const size_t k = static_cast<size_t>(rewardNum);
    data->SetDia(Plus(data->Dia(), dia[k]));
    data->SetTicket(Plus(data->Ticket(), tket[k]));
    data->SetItemBlue(Plus(data->ItemBlue(), blue[k]));
    data->SetItemRed(Plus(data->ItemRed(), red[k]));
    data->ItemTextInput();
    // Paid and forgotten in the same action, so a kill never pays it twice.
    GetEngine().Prefs().DeleteKey(kPendingKey);
    earned_ = false;
    ShowOffer(true);
    giftbox_Close();
}

void GiftboxLoad_Ctrl::giftbox_Close() {
    // An earned bundle is never closed away: the way out is its take.
    if (earned_) {
        giftbox_RewardBtn();
        return;
    }
    if (GiftPopupPanel) GiftPopupPanel->SetActive(false);
    if (SceneObject* box = Box()) box->SetActive(false);
    giftbool = false;
}

void GiftboxBounce::OnEnable() {
    if (!haveRest_) {
        restY_ = Object().rect.y;
        haveRest_ = true;
    }
    t_ = 0;
    Object().rect.y = restY_ - dropHeight;
}

void GiftboxBounce::OnDisable() {
    if (haveRest_) Object().rect.y = restY_;
    Object().scale = {1, 1};
}

void GiftboxBounce::Update() {
    t_ += static_cast<float>(GetEngine().DeltaTime());
    float lift = 0, squash = 0;
    if (t_ < dropSeconds) {
        lift = dropHeight * (1 - platform::EaseValue(platform::Ease::OutBounce, t_ / dropSeconds));
    } else {
        const float u = std::fmod(t_ - dropSeconds, hopEvery);
        if (u < hopSeconds) {
            const float s = std::sin(std::numbers::pi_v<float> * u / hopSeconds);
            lift = hopHeight * s;
            // Squashed a little as it leaves the ground and lands.
            squash = 0.06f * (1 - s);
        }
    }
    Object().rect.y = restY_ - lift;
    Object().scale = {1 + squash, 1 - squash};
}

GROVANTA_REGISTER(GiftboxLoad_Ctrl) {
    using G = GiftboxLoad_Ctrl;
    r.Op("KeycountCheck_Delay", &G::KeycountCheck_Delay);
    r.Op("giftbox_Btn", &G::giftbox_Btn);
    r.Op("giftbox_AdsBtn", &G::giftbox_AdsBtn);
    r.Op("giftbox_AdsComplete", &G::giftbox_AdsComplete);
    r.Op("giftbox_RewardBtn", &G::giftbox_RewardBtn);
    r.Op("giftbox_Close", &G::giftbox_Close);
    // The start step again, as the store runs it at the first tree of level 7.
    r.Op("Start", &G::StartGiftBox);
    r.Field("giftTimer", &G::giftTimer);
    r.Field("giftbool", &G::giftbool);
    r.Field("GiftPopupPanel", &G::GiftPopupPanel);
    r.Field("giftbar", &G::giftbar);
    r.Field("rewardNum", &G::rewardNum);
    r.Field("dia", &G::dia);
    r.Field("tket", &G::tket);
    r.Field("blue", &G::blue);
    r.Field("red", &G::red);
    r.Field("BackBtn", &G::BackBtn);
    r.Field("AdsBtn", &G::AdsBtn);
    r.Field("RewardBtn", &G::RewardBtn);
    r.Field("adManager", &G::adManager);
    r.ReadOnly("Earned", &G::Earned);
}

GROVANTA_REGISTER(GiftboxBounce) {
    r.Field("dropHeight", &GiftboxBounce::dropHeight);
    r.Field("dropSeconds", &GiftboxBounce::dropSeconds);
    r.Field("hopHeight", &GiftboxBounce::hopHeight);
    r.Field("hopSeconds", &GiftboxBounce::hopSeconds);
    r.Field("hopEvery", &GiftboxBounce::hopEvery);
}

// The store's link to the gift box.
GROVANTA_REGISTER(DataController) { r.Field("giftboxLoad_Ctrl", &DataController::giftboxLoad_Ctrl); }

}  // namespace grovanta
