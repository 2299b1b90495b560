// The rewarded videos' part of the main scene that cannot be data: the ad
// identifiers are the player's settings, known only once the game has started.
#include "platform/AdNetworks.h"
#include "platform/Engine.h"
#include "platform/SceneFile.h"
#include "services/ADS_Ctrl.h"
#include "services/AdManager.h"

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
