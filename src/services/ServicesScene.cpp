// The rewarded videos' part of the main scene that cannot be data: the ad
// identifiers are the player's settings, known only once the game has started.
#include "core/Services.h"
#include "economy/MainScreenTuning.h"
#include "platform/AdNetworks.h"
#include "platform/Engine.h"
#include "platform/SceneFile.h"
#include "services/ADS_Ctrl.h"
#include "services/AdManager.h"
#include "services/GameServicesBtn.h"

namespace grovanta {

GROVANTA_SCENE_STEP(AdSettings) {
    const platform::AdNetworks::Config& settings = build.GetEngine().Ads().Settings();
    // Known before the controller wakes at the end of the build: it asks for its first video then.
    auto* ad = build.Get<AdManager>("/Controllers/AdManager");
    ad->android_video_id = settings.adUnitId;
    auto* fallback = build.Get<ADS_Ctrl>("/Controllers/AdManager");
    fallback->gameId = settings.fallbackGameId;
    fallback->testMode = settings.fallbackTestMode;
}

}  // namespace grovanta

namespace grovanta {

// The run's game-services button is the first one made: a return to the main
// scene brings a copy that goes at its waking, so the scene's sharing is
// connected here to the first, with the store page the scene data names for
// a player whose settings name none.
GROVANTA_SCENE_STEP(GameServices) {
    platform::Engine& e = build.GetEngine();
    GameServicesBtn* first = e.FindComponent<GameServicesBtn>();
    if (!first) return;
    if (first->defaultStoreUrl.empty()) first->defaultStoreUrl = DefaultStoreUrl();
    SceneServices::Of(e).sharing.Connect(*first);
}

}  // namespace grovanta
