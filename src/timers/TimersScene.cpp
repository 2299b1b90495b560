// The timers' parts of the main scene that cannot be data: their tuning lives
// in data/scene/timers.toml beside the other values the rules leave to us, and
// is set here on the components the scene files made.
#include "platform/DataFile.h"
#include "platform/SceneFile.h"
#include "timers/OfflineTimerCtrl.h"

namespace grovanta {

using platform::DataFile;

GROVANTA_SCENE_STEP(OfflineTuning) {
    const DataFile values = DataFile::LoadScene("timers.toml");
    // Up to a month: a longer period would never offer anything to a player who comes back.
    build.Get<OfflineTimerCtrl>("/Canvas/Popups/OfflineReward")->MaxTime = static_cast<float>(
        values.Number(values.Table(values.Table(), "OfflineTimerCtrl"), "MaxTime", 1, 30 * 86400));
}

}  // namespace grovanta
