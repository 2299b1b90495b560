#include "services/GameServicesBtn.h"

#include "core/DataController.h"
#include "economy/MyLevelCtrl.h"
#include "economy/PlayerLevelDef.h"
#include "platform/Engine.h"
#include "platform/GameServicesClient.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Settings.h"
#include "services/GameServicesIds.h"
#include "services/LeaderboardPanel.h"
#include "services/ShareChooser.h"

namespace grovanta {

using namespace platform;

GameServicesBtn* GameServicesBtn::Instance() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    auto* found = engine->FindComponent<GameServicesBtn>();
    return found && !found->Object().Destroying() ? found : nullptr;
}

void GameServicesBtn::Awake() {
    // One for the whole run: the copy a return to the main scene brings goes at once.
    if (GameServicesBtn* first = GetEngine().FindComponent<GameServicesBtn>(); first && first != this) {
        duplicate_ = true;
        Object().Destroy();
        return;
    }
    Object().CarryOver();
    GameServicesClient& client = GetEngine().GameServices();
    client.Activate();
    client.SetDebugLogging(client.Settings().debugLogging);
    if (body.empty()) body = Settings::Get("storePageUrl", defaultStoreUrl);
    // The client's leaderboard screen is the panel of the scene of the moment.
    client.SetLeaderboardScreen([this] {
        if (auto* panel = GetEngine().FindComponent<LeaderboardPanel>();
            panel && !panel->Object().Destroying())
            panel->Open();
    });
}

void GameServicesBtn::Start() {
    if (duplicate_) return;
    if (GetEngine().Prefs().GetInt(kSignInFlagKey, 0) != 0) StartLogin();
}

void GameServicesBtn::OnDestroy() {
    *alive_ = false;
    if (duplicate_) return;
    GetEngine().GameServices().SetLeaderboardScreen({});
    if (auto* services = dynamic_cast<SceneServices*>(GetEngine().Context()))
        services->sharing.Disconnect(*this);
}

void GameServicesBtn::StartLogin() { LoginCheck(); }

void GameServicesBtn::LoginCheck() {
    GameServicesClient& client = GetEngine().GameServices();
    // A sign-in on its way is not asked again (the start's and a press in the same moment).
    if (client.IsSignedIn() || signingIn_) return;
    signingIn_ = true;
    client.SignIn([this, alive = alive_](bool success) {
        if (!*alive) return;
        signingIn_ = false;
        Loginbool = success;
        if (success) GetEngine().Prefs().SetInt(kSignInFlagKey, 1);
    });
}

void GameServicesBtn::Leaderboard_Save() {
    GameServicesClient& client = GetEngine().GameServices();
    PreferenceStore& prefs = GetEngine().Prefs();
    // Read now, so a post carries the values of the moment. The box stacker's
    // scene has no store of its own: there the stored values are the current ones.
    DataController* store = GetEngine().FindComponent<DataController>();
    if (store && store->Object().Destroying()) store = nullptr;
    const int32_t level = store && store->myLevelCtrl
                              ? store->myLevelCtrl->level
                              : prefs.GetInt(LoadPlayerLevelDef().myname + "_level", 1);
    const int32_t bestTree = store ? store->TreeLevelInt() : prefs.GetInt("TreeLevelInt", 1);
    const int32_t boxBest = prefs.GetInt(kBoxBestScoreKey, 0);
    client.ReportScore(static_cast<int64_t>(level),
                       GameServicesIds::leaderboard_total_level__lv1_tree_planting());
    client.ReportScore(static_cast<int64_t>(bestTree), GameServicesIds::leaderboard_best_tree_level());
    client.ReportScore(static_cast<int64_t>(boxBest), GameServicesIds::leaderboard_boxgame_best_score());
}

void GameServicesBtn::Leaderboard_Show() {
    Leaderboard_Save();
    GetEngine().GameServices().ShowLeaderboardUI();
}

void GameServicesBtn::ShareShow() { StartRoutine(Share()); }

platform::ShareIntent GameServicesBtn::Intent() const {
    ShareIntent intent;
    intent.subject = subject;
    intent.text = body;
    return intent;
}

platform::Routine GameServicesBtn::Share() {
    // What the frame still does to the screen is done before the chooser covers it.
    co_await EndOfFrame();
    const ShareIntent intent = Intent();
    LogFileLine(ShareLogLine(intent, kShareChooserTitle));
    if (ShareChooser* chooser = GetEngine().FindComponent<ShareChooser>())
        chooser->Offer(intent, kShareChooserTitle);
}

void GameServicesBtn::SignOut() {
    GameServicesClient& client = GetEngine().GameServices();
    if (client.IsSignedIn()) client.SignOut();
}

GROVANTA_REGISTER(GameServicesBtn) {
    using G = GameServicesBtn;
    r.Field("Loginbool", &G::Loginbool);
    r.Field("Avatar", &G::Avatar);
    r.Field("subject", &G::subject);
    r.Field("body", &G::body);
    r.Field("defaultStoreUrl", &G::defaultStoreUrl);
    r.Computed("SignedIn", [](G& g) { return Value(g.GetEngine().GameServices().IsSignedIn()); });
    r.Op("StartLogin", &G::StartLogin);
    r.Op("LoginCheck", &G::LoginCheck);
    r.Op("Leaderboard_Save", &G::Leaderboard_Save);
    r.Op("Leaderboard_Show", &G::Leaderboard_Show);
    r.Op("ShareShow", &G::ShareShow);
    r.Op("SignOut", &G::SignOut);
}

}  // namespace grovanta
