#include "minigames/boxstacker/DiaMiniCtrl.h"

#include <string>

#include "core/DataController.h"
#include "forest/LoadingCooltimer.h"
#include "minigames/boxstacker/StoredScore.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "services/BoxMiniAdManager.h"
#include "services/GameServicesBtn.h"
#include "ui/FloatingTextController.h"

namespace grovanta {

using namespace platform;

namespace {

// The achievement counter of minigame plays.
constexpr int32_t kMinigamePlays = 1;
constexpr double kCountDelaySeconds = 1;

void LogOnce(bool& said, const std::string& line) {
    if (said) return;
    said = true;
    LogFileLine(line);
}

}  // namespace

DiaMiniCtrl* DiaMiniCtrl::Instance() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* found = engine->FindComponent<DiaMiniCtrl>(); found && !found->Object().Destroying())
        return found;
    SceneObject* holder = engine->CreateObject(kClassName);
    holder->CarryOver();
    return holder->AddComponent<DiaMiniCtrl>();
}

int32_t DiaMiniCtrl::MiniDia() const { return ReadStoredScore(GetEngine().Prefs(), kMiniDiaKey); }
void DiaMiniCtrl::SetMiniDia(int32_t value) { GetEngine().Prefs().SetInt(kMiniDiaKey, value); }
int32_t DiaMiniCtrl::BoxCurrentScore_DiaMini() const {
    return ReadStoredScore(GetEngine().Prefs(), kCurrentScoreKey);
}
void DiaMiniCtrl::SetBoxCurrentScore_DiaMini(int32_t value) {
    GetEngine().Prefs().SetInt(kCurrentScoreKey, value);
}
int32_t DiaMiniCtrl::BoxBestScore_DiaMini() const {
    return ReadStoredScore(GetEngine().Prefs(), kBestScoreKey);
}
void DiaMiniCtrl::SetBoxBestScore_DiaMini(int32_t value) { GetEngine().Prefs().SetInt(kBestScoreKey, value); }

void DiaMiniCtrl::Awake() {
    // One for the whole run: a second one (a scene that brings its own) goes at once.
    if (DiaMiniCtrl* first = GetEngine().FindComponent<DiaMiniCtrl>(); first && first != this) {
        Object().Destroy();
        return;
    }
    Object().CarryOver();
}

void DiaMiniCtrl::Start() {
    if (Object().Destroying()) return;
    // Once a run: the overlay covers the first build of the main screen.
    LoadingPanelReset();
    // A new best of the box stacker reaches the leaderboard at the next launch.
    if (BoxBestScore_DiaMini() < BoxCurrentScore_DiaMini()) {
        SetBoxBestScore_DiaMini(BoxCurrentScore_DiaMini());
        LeaderboardOn();
    }
}

void DiaMiniCtrl::OnDestroy() {
    if (Engine* engine = &GetEngine(); dynamic_cast<SceneServices*>(engine->Context()))
        SceneServices::Of(*engine).miniDiamonds.Disconnect(*this);
}

void DiaMiniCtrl::MainScreenStarted() {
    MainPlaybool = true;
    MiniDiaTransCheck();
}

void DiaMiniCtrl::MiniDiaTransCheck() {
    const int32_t won = MiniDia();
    if (!MainPlaybool || won <= 0) return;
    MainComebackbool = false;
    DataController* data = DataController::Of(GetEngine());
    // Both writes are one action: a kill between them cannot pay twice or lose the diamonds.
    auto payment = GetEngine().Action();
    data->SetDia(data->Dia() + won);
    SetMiniDia(0);
    LogFileLine("DiaMiniCtrl: MiniDiaTrans");
    Invoke([this] { MiniGameCount_Delay(); }, kCountDelaySeconds, "MiniGameCount_Delay");
    // The diamonds arrive with their "+" over the middle of the forest, once the overlay has gone.
    Invoke(
        [this, won] {
            std::string plus = "+";
            plus.append(std::to_string(won));
            if (auto* text = GetEngine().FindComponent<FloatingTextController>())
                text->CreateFloatingText(plus, GetEngine().FindObject("ForestView"), 1);
        },
        floatingTextDelay, "MiniDiaFloat");
}

void DiaMiniCtrl::MiniGameCount_Delay() {
    SceneServices::Of(GetEngine()).achievements->CurrentPlus(kMinigamePlays, 1);
}

LoadingCooltimer* DiaMiniCtrl::Bar() const {
    return LoadingPanel ? LoadingPanel->GetComponentInChildren<LoadingCooltimer>(true) : nullptr;
}

void DiaMiniCtrl::LoadingPanelReset() {
    if (SliderObj) SliderObj->SetValue(0);
    if (LoadingCooltimer* bar = Bar()) {
        bar->updateTime = 0;
        bar->canSlider = true;
    }
    if (LoadingPanel) LoadingPanel->SetActive(true);
}

// The first press signs the player in; the next shows the leaderboards.
void DiaMiniCtrl::LeaderboardOn() {
    GameServicesBtn* services = GameServicesBtn::Instance();
    if (!services) {
        LogOnce(saidNoServices_, "DiaMiniCtrl: no game-services button in this run; nothing opens");
        return;
    }
    if (services->Loginbool)
        services->Leaderboard_Show();
    else
        services->StartLogin();
}

void DiaMiniCtrl::ShareOn() {
    if (GameServicesBtn* services = GameServicesBtn::Instance())
        services->ShareShow();
    else
        LogOnce(saidNoServices_, "DiaMiniCtrl: no game-services button in this run; nothing opens");
}

void DiaMiniCtrl::VideoWatched() {
    // A video of the box stacker whose reward comes in once the player is back on
    // the main screen doubles nothing: its game is over and paid.
    if (MainPlaybool) {
        LogFileLine("DiaMiniCtrl: a box-stacker video ended after the box stacker did; it doubles nothing");
        return;
    }
    Adsbool = true;
    MainComebackbool = true;
}

GROVANTA_REGISTER(DiaMiniCtrl) {
    using D = DiaMiniCtrl;
    r.Property("MiniDia", &D::MiniDia, &D::SetMiniDia);
    r.Property("BoxCurrentScore_DiaMini", &D::BoxCurrentScore_DiaMini, &D::SetBoxCurrentScore_DiaMini);
    r.Property("BoxBestScore_DiaMini", &D::BoxBestScore_DiaMini, &D::SetBoxBestScore_DiaMini);
    r.Field("MainPlaybool", &D::MainPlaybool);
    r.Field("LoadingPanel", &D::LoadingPanel);
    r.Field("SliderObj", &D::SliderObj);
    r.Computed("SliderValue", [](D& d) { return Value(d.SliderObj ? d.SliderObj->value : 0.0f); });
    r.Field("firstcheck", &D::firstcheck_);
    r.Field("Adsbool", &D::Adsbool);
    r.Field("Achievebool", &D::Achievebool);
    r.Field("MainComebackbool", &D::MainComebackbool);
    r.Field("boxMiniAdManager", &D::boxMiniAdManager);
    r.Op("MiniDiaTransCheck", &D::MiniDiaTransCheck);
    r.Op("MiniGameCount_Delay", &D::MiniGameCount_Delay);
    r.Op("LoadingPanelReset", &D::LoadingPanelReset);
    r.Op("LeaderboardOn", &D::LeaderboardOn);
    r.Op("ShareOn", &D::ShareOn);
}

}  // namespace grovanta
