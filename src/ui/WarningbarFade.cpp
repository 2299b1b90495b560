/*
 * Counts the time a warning has been up, lowers the group's alpha once the hold time is over, and
 * deactivates the markers and its own object at the end.
 */
#include "ui/WarningbarFade.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

void WarningbarFade::Restart() {
    elapsed = 0;
    if (group) group->alpha = 1;
}

void WarningbarFade::OnEnable() { Restart(); }

void WarningbarFade::Update() {
    elapsed += static_cast<float>(GetEngine().DeltaTime());
    float fading = elapsed - holdSeconds;
    // With a hold of 1.6 and a fade of 0.4, an elapsed time of 1.8 gives 1 - 0.2 / 0.4 = 0.5. The
    // lower bound on the divisor prevents a division by zero when fadeSeconds is 0.
    if (group) group->alpha = fading <= 0 ? 1 : std::max(0.f, 1 - fading / std::max(fadeSeconds, 1e-3f));
    if (elapsed < holdSeconds + fadeSeconds) return;
    if (markers) markers->SetActive(false);
    Object().SetActive(false);
}

GROVANTA_REGISTER(WarningbarFade) {
    r.Op("Restart", &WarningbarFade::Restart);
    r.ReadOnly("Warningbar", &WarningbarFade::Warningbar);
    r.ReadOnly("alpha", &WarningbarFade::alpha);
    r.Field("holdSeconds", &WarningbarFade::holdSeconds);
    r.Field("fadeSeconds", &WarningbarFade::fadeSeconds);
    r.Field("elapsed", &WarningbarFade::elapsed);
    r.Field("markers", &WarningbarFade::markers);
    r.Field("group", &WarningbarFade::group);
}

}  // namespace grovanta
