#include "economy/GM.h"

#include "economy/TapButtonCtrl.h"

#include "core/DataController.h"
#include "core/SceneController.h"
#include "economy/RedCooltimer.h"
#include "forest/ForLoopCtrl.h"
#include "forest/TreeCoolMaker.h"
#include "platform/Browser.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/WindowStack.h"
#include "ui/Language_Ctrl.h"
#include "ui/Notice.h"
#include "ui/StartPanels.h"

namespace grovanta {

using platform::Engine;

namespace {

constexpr const char* kTutoCheckKey = "ReviewYesCheck";
constexpr int32_t kKoreanCode = 23;
GM* instance = nullptr;

void Show(platform::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// The language the player chose; before the language controller has a code,
// the stored choice.
int32_t CurrentLanguageCode(Engine& engine) {
    if (auto* language = engine.FindComponent<Language_Ctrl>(); language && !language->Object().Destroying())
        return language->LanguageCode;
    return engine.Prefs().GetInt(Language_Ctrl::kCodeKey, 0);
}

}  // namespace

GM* GM::Instance() { return instance = SceneControllerOrNew(instance); }

int32_t GM::TutoCheck() const { return GetEngine().Prefs().GetInt(kTutoCheckKey, 0); }
void GM::SetTutoCheck(int32_t value) { GetEngine().Prefs().SetInt(kTutoCheckKey, value); }

void GM::Awake() {
    instance = this;
    // An idle game is watched more than touched: the screen must not dim.
    platform::Screen::SetNeverSleep(true);
    platform::Screen::SetResolution(720, 1280, false);
}

void GM::Start() {
    SceneServices::Of(GetEngine()).miniDiamonds->MainScreenStarted();
    if (TutoCheck() == 0)
        StartPanels::Of(GetEngine()).Open(TutoPanel, StartPanels::Tutorial, [this] {
            Show(TutoPanel, true);
        });
}

void GM::Update() {
    // While the sliding-tile board covers the main screen, the board answers the back key.
    const DataController* data = DataController::Of(GetEngine());
    if (data && data->Optimizebool) return;
    if (GetEngine().GetInput().GetKeyDown("Escape")) BackKey();
}

// Instance() remembers a GM made during a scene's build, before it wakes: one
// whose scene failed to build gets no OnDestroy, and the pointer must go all the same.
GM::~GM() {
    if (instance == this) instance = nullptr;
}

void GM::OnDestroy() {
    if (instance == this) instance = nullptr;
    SceneServices::Of(GetEngine()).mainScreen.Disconnect(*this);
}

void GM::HideEndFinger() { Show(EndFinger, false); }
void GM::ShowEndFinger() { Show(EndFinger, true); }
void GM::CloseTutorialPanel() { Show(TutoPanel, false); }

void GM::SelectListTab(int32_t tab) {
    TapButtonCtrl* tabs = GetEngine().FindComponent<TapButtonCtrl>();
    if (!tabs) return;
    switch (tab) {
        case 0: tabs->Tap_A_Btn(); break;
        case 1: tabs->Tap_B_Btn(); break;
        case 2: tabs->Tap_C_Btn(); break;
        case 3: tabs->Tap_D_Btn(); break;
        default: break;
    }
}

platform::SceneObject* GM::SpareTreeHolder() {
    if (!TileDestroy || TileDestroy->Destroying()) TileDestroy = GetEngine().CreateObject("TileDestroy");
    return TileDestroy;
}

void GM::BackKey() {
    // As on any desktop: the window in front closes, one a press, and only
    // the bare main screen asks whether to quit.
    if (platform::WindowStack::Of(GetEngine()).CloseFront()) return;
    if (RouletteWindowbool) {
        SceneServices::Of(GetEngine()).roulette->RouleWindowOff(RouletteWindowbool);
        return;
    }
    Show(ExitPanel, true);
}

void GM::OptionWindow_Open() {
    Show(OptionPanel, true);
    OptionWindowbool = true;
}

void GM::OptionWindow_Close() {
    Show(OptionPanel, false);
    OptionWindowbool = false;
}

void GM::TutoOpen() {
    // Asked for by the player, so it opens at once; the panels of a start wait behind it.
    StartPanels::Of(GetEngine()).Watch(TutoPanel, StartPanels::Tutorial);
    Show(TutoPanel, true);
    SceneServices::Of(GetEngine()).tutorial->StartDialogue();
    OptionWindow_Close();
}

void GM::TutoPanel_Off() { Show(TutoPanel, false); }

void GM::ExitPanel_Yes() { GetEngine().Quit(); }
void GM::ExitPanel_No() { Show(ExitPanel, false); }

void GM::ReviewLinkurl() {
    // A page that cannot be opened is said so, not only logged.
    if (!platform::OpenUrl(platform::Settings::Get("storePageUrl", defaultStoreUrl)))
        Notice::Show(GetEngine(), "NoBrowser");
}

void GM::BoxStackerOn() { SceneServices::Of(GetEngine()).boxStacker->StartBoxStacker(); }

void GM::PrivacyLinkurl() {
    Show(Privacybar, true);
    ShowPrivacy(CurrentLanguageCode(GetEngine()) == kKoreanCode);
}

void GM::PrivacyLinkurl_Off() { Show(Privacybar, false); }
void GM::Privacy_Korea() { ShowPrivacy(true); }
void GM::Privacy_English() { ShowPrivacy(false); }

void GM::ShowPrivacy(bool korean) {
    if (PrivacyScroll) {
        PrivacyScroll->value = 1;
        // The scroll view under the bar follows it back to the top.
        if (SceneObject* view = PrivacyScroll->Object().Parent())
            if (auto* scroll = view->GetComponent<platform::ScrollRect>(); scroll && scroll->content)
                scroll->content->rect.y = 0;
    }
    Show(PrivacyKrText, korean);
    Show(KrChoice, korean);
    Show(PrivacyEnText, !korean);
    Show(EnChoice, !korean);
}

GROVANTA_REGISTER(GM) {
    r.Field("redCooltimer", &GM::redCooltimer);
    r.Field("AdsPanel", &GM::AdsPanel);
    r.Field("AutoDiaOn", &GM::AutoDiaOn);
    r.Field("AutoDiaOff", &GM::AutoDiaOff);
    r.Field("forLoopCtrl", &GM::forLoopCtrl);
    r.Field("treeCoolMaker", &GM::treeCoolMaker);
    r.Field("Useitem", &GM::Useitem);
    r.Field("AutoLoopbool", &GM::AutoLoopbool);
    r.Field("OptionPanel", &GM::OptionPanel);
    r.Field("TutoPanel", &GM::TutoPanel);
    r.Field("EndFinger", &GM::EndFinger);
    r.Field("ExitPanel", &GM::ExitPanel);
    r.Field("TileDestroy", &GM::TileDestroy);
    r.Field("Privacybar", &GM::Privacybar);
    r.Field("PrivacyKrText", &GM::PrivacyKrText);
    r.Field("PrivacyEnText", &GM::PrivacyEnText);
    r.Field("PrivacyScroll", &GM::PrivacyScroll);
    r.Field("KrChoice", &GM::KrChoice);
    r.Field("EnChoice", &GM::EnChoice);
    r.Field("OptionWindowbool", &GM::OptionWindowbool);
    r.Field("RouletteWindowbool", &GM::RouletteWindowbool);
    r.Field("dialogueManager", &GM::dialogueManager);
    r.Field("rouleTimer_Crtl", &GM::rouleTimer_Crtl);
    r.Field("adManager", &GM::adManager);
    r.Property("TutoCheck", &GM::TutoCheck, &GM::SetTutoCheck);

    r.Op("RedItemUse", &GM::RedItemUse);
    r.Op("DiaItemUse", &GM::DiaItemUse);
    r.Op("AdsPanelOpen", &GM::AdsPanelOpen);
    r.Op("AdsPanelOff", &GM::AdsPanelOff);
    r.Op("AdsPanelVideo", &GM::AdsPanelVideo);
    r.Op("SetUseitem", &GM::SetUseitem);
    r.Op("AutoDiaCheckOn", &GM::AutoDiaCheckOn);
    r.Op("AutoDiaCheckOff", &GM::AutoDiaCheckOff);
    r.Op("OptionWindow_Open", &GM::OptionWindow_Open);
    r.Op("OptionWindow_Close", &GM::OptionWindow_Close);
    r.Op("TutoOpen", &GM::TutoOpen);
    r.Op("TutoPanel_Off", &GM::TutoPanel_Off);
    r.Op("ExitPanel_Yes", &GM::ExitPanel_Yes);
    r.Op("ExitPanel_No", &GM::ExitPanel_No);
    r.Op("ReviewLinkurl", &GM::ReviewLinkurl);
    r.Op("BoxStackerOn", &GM::BoxStackerOn);
    r.Op("PrivacyLinkurl", &GM::PrivacyLinkurl);
    r.Op("PrivacyLinkurl_Off", &GM::PrivacyLinkurl_Off);
    r.Op("Privacy_Korea", &GM::Privacy_Korea);
    r.Op("Privacy_English", &GM::Privacy_English);
    r.Op("BackKey", &GM::BackKey);
}

}  // namespace grovanta
