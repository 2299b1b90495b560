// The key refill timers and the rewarded videos: the six timers, the ad
// controllers, the reward panel, and what each reward code pays.

#include <memory>

#include "core/DataController.h"
#include "core/Services.h"
#include "economy/GM.h"
#include "economy/TreeLevelPopup.h"
#include "forest/CoolTimer.h"
#include "forest/ForLoopCtrl.h"
#include "forest/TreeCoolMaker.h"
#include "platform/AdNetworks.h"
#include "platform/DataFile.h"
#include "platform/Log.h"
#include "scenes/Play01.h"
#include "scenes/Play01GmParts.h"
#include "services/ADS_Ctrl.h"
#include "services/AdManager.h"
#include "timers/BoxGameMakeTimer_Ctrl.h"
#include "timers/DailyKeyTimer.h"
#include "timers/GiftboxTimer_Ctrl.h"
#include "timers/KeyTimer_Ctrl.h"

namespace grovanta {

using namespace platform;
using gmbuild::GmTexts;

namespace {

// A label no window shows yet: the roulette's and the minigame's panels come
// with their own features and take these over.
Label* HeldLabel(SceneObject* parent, const char* name) {
    auto* label = Ui(parent, name, {0, 0, 0, 0})->AddComponent<Label>();
    return label;
}

SceneObject* Hidden(Engine& e, SceneObject* parent, const char* name) {
    SceneObject* o = e.CreateObject(name, parent);
    o->SetActive(false);
    return o;
}

template <class T>
void ReadDaily(const DataFile& values, const char* section, T& timer) {
    const toml::table& t = values.Table(values.Table(), section);
    timer.KeyName = values.Text(t, "KeyName");
    timer.MaxTime = values.Int(t, "MaxTime", 1, 86400);
    timer.Maxcount = values.Int(t, "Maxcount", 1, 1000);
    timer.AdsMaxcount = values.Int(t, "AdsMaxcount", 1, 1000);
}

void BuildTimers(Play01& s, const DataFile& values, AdManager& ad) {
    Engine& e = *s.engine;
    SceneServices& services = *s.services;
    // The charges' timer sits on the create button, the auto items' on the board's auto-merge.
    auto* maker = e.FindComponent<TreeCoolMaker>();
    auto* charges = (maker ? &maker->Object() : e.CreateObject("KeyTimer_Ctrl", s.controllers))
                        ->AddComponent<KeyTimer_Ctrl>();
    auto* loop = e.FindComponent<ForLoopCtrl>();
    auto* autoItems = (loop ? &loop->Object() : e.CreateObject("AutoMakeTimer_Ctrl", s.controllers))
                          ->AddComponent<AutoMakeTimer_Ctrl>();
    if (loop) loop->autoMakeTimer_Ctrl = autoItems;
    services.keyTimers.Connect(services.Own(std::make_unique<ChargeTimerService>(charges, autoItems)));

    SceneObject* holder = e.CreateObject("KeyTimers", s.controllers);
    SceneObject* box = e.CreateObject("BoxGameMakeTimer_Ctrl", holder);
    auto* boxKey = box->AddComponent<BoxGameMakeTimer_Ctrl>();
    boxKey->CoolTimer = Hidden(e, box, "CoolTimer");
    auto* bar = boxKey->CoolTimer->AddComponent<CoolTimer>();
    bar->coolTime = DataController::Instance()->BoxGameTimer();
    boxKey->Offbar = Hidden(e, box, "Offbar");
    boxKey->CircleGlow = Hidden(e, box, "CircleGlow");
    ad.boxGameMakeTimer_Ctrl = boxKey;

    // The minigame's plays by video sit with the ad controller that shows them.
    auto* mini = ad.Object().AddComponent<BoxMiniAdsTimer_Ctrl>();
    ReadDaily(values, "BoxMiniAdsTimer_Ctrl", *mini);
    SceneObject* miniLabels = e.CreateObject("BoxMiniAdsTimer", holder);
    mini->bar_0countText = HeldLabel(miniLabels, "bar_0countText");
    mini->TimerText = HeldLabel(miniLabels, "TimerText");
    mini->slider = Ui(miniLabels, "slider", {0, 0, 0, 0})->AddComponent<Slider>();
    mini->slider->interactable = false;
    // The ad limit's notice: a bar over the screen in the warning bar's place,
    // its text MiniWarningText in the chosen language; it goes by itself.
    SceneObject* warning = Ui(s.popups, "MiniWarningbar", LayoutRect(*s.layout, "Warningbar"));
    gmbuild::Picture(warning, "UI/PanelDark", false)->preserveAspect = false;
    Caption(Ui(warning, "MiniWarningText", {12, 0, warning->rect.w - 24, warning->rect.h}), "", 24,
            gmbuild::kWhite, true);
    warning->AddComponent<TreeLevelPopup>()->seconds = 2;
    warning->SetActive(false);
    mini->Warningbar = warning;
    ad.boxMiniAdsTimer_Ctrl = mini;

    SceneObject* roule = e.CreateObject("RouleTimer_Ctrl", holder);
    auto* spins = roule->AddComponent<RouleTimer_Ctrl>();
    ReadDaily(values, "RouleTimer_Ctrl", *spins);
    spins->KeyText = HeldLabel(roule, "KeyText");
    spins->bar_0Text = HeldLabel(roule, "bar_0Text");
    spins->bar_0countText = HeldLabel(roule, "bar_0countText");
    spins->bar_1Text = HeldLabel(roule, "bar_1Text");
    spins->bar_2Text = HeldLabel(roule, "bar_2Text");
    spins->TimerText = HeldLabel(roule, "TimerText");
    spins->Timerbar = Hidden(e, roule, "Timerbar");
    spins->ButtonGlow = Hidden(e, roule, "ButtonGlow");
    spins->adManager = &ad;
    ad.rouleTimer_Ctrl = spins;

    SceneObject* gift = e.CreateObject("GiftboxTimer_Ctrl", holder);
    auto* gifts = gift->AddComponent<GiftboxTimer_Ctrl>();
    const toml::table& g = values.Table(values.Table(), "GiftboxTimer_Ctrl");
    gifts->name = values.Text(g, "name");
    gifts->MaxTime = values.Int(g, "MaxTime", 1, 86400);
    gifts->Maxcount = values.Int(g, "Maxcount", 1, 1000);
    ad.giftboxTimer_Ctrl = gifts;

    GM* gm = GM::Instance();
    gm->rouleTimer_Crtl = spins;
    gm->adManager = &ad;
}

// The panel after a video of codes 1 to 4: child 0 the item view with its
// icons, child 1 the minigame view; the title and the buttons over both.
void BuildRewardPanel(Play01& s, AdManager& ad) {
    using namespace gmbuild;
    const GmTexts texts;
    SceneObject* panel = Ui(s.popups, "VideoRewardPanel", {0, 0, s.popups->rect.w, s.popups->rect.h});
    Picture(panel, "UI/Dim", true)->preserveAspect = false;
    const Rect r = LayoutRect(*s.layout, "VideoRewardPanelBox");
    const float icon = 168;
    const Rect iconRect{(r.w - icon) / 2, 104, icon, icon};

    SceneObject* item = Ui(panel, "ItemView", r);
    Picture(item, "UI/Panel", true)->preserveAspect = false;
    SceneObject* icons = Ui(item, "Rewardbar_0", iconRect);
    for (const char* sprite : {"Icon/PotionBlue", "Icon/PotionRed", "Icon/PotionPurple", "Icon/Key"}) {
        SceneObject* o =
            Ui(icons, std::string("Icon_") + std::to_string(icons->ChildCount()), {0, 0, icon, icon});
        Picture(o, sprite, false);
        o->SetActive(false);
    }
    Caption(Ui(item, "Amount", {0, iconRect.y + icon + 4, r.w, 48}), "x1", 36, kBrown, true);
    ad.Rewardbar_0 = icons;

    SceneObject* game = Ui(panel, "MiniGameView", r);
    Picture(game, "UI/Panel", true)->preserveAspect = false;
    Picture(Ui(game, "Icon", iconRect), "Icon/Box", false);
    game->SetActive(false);

    // Named for its slot, so the language controller keeps it in the chosen language.
    Caption(Ui(panel, "Rewardtext", {r.x + 80, r.y + 24, r.w - 160, 64}), texts.Slot("main", "Rewardtext"),
            34, kBrown, true);
    SceneObject* close = Ui(panel, "CloseBtn", {r.x + r.w - 80, r.y + 12, 68, 68});
    Picture(close, "Icon/Close", true);
    ButtonOn(close, "AdManager.VideoRewardPanel_Close");
    Stacked(panel, {close});
    LabelButton(panel, "RewardBtn", {r.x + 80, r.y + r.h - 120, r.w - 160, 88}, "UI/ButtonGreen",
                "AdManager.Gift_Reward", texts.Slot("gm", "Yes"), 30);
    panel->SetActive(false);
    ad.VideoRewardPanel = panel;
}

}  // namespace

void BuildPlay01Keys(Play01& s) {
    Engine& e = *s.engine;
    SceneServices& services = *s.services;
    const AdNetworks::Config& settings = e.Ads().Settings();
    SceneObject* holder = e.CreateObject("AdManager", s.controllers);
    // Set before the components are created: the controller asks for its first video then.
    auto* ad = holder->AddComponent<AdManager>();
    ad->android_video_id = settings.adUnitId;
    auto* fallback = holder->AddComponent<ADS_Ctrl>();
    fallback->gameId = settings.fallbackGameId;
    fallback->testMode = settings.fallbackTestMode;
    fallback->adManager = ad;
    ad->ads_Ctrl = fallback;
    services.rewardedVideos.Connect(*ad);

    const DataFile values = DataFile::LoadScene("timers.toml");
    BuildTimers(s, values, *ad);
    BuildRewardPanel(s, *ad);
}

}  // namespace grovanta
