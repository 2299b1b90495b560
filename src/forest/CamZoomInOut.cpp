/*
 * Steps the board camera through three framings and keeps the chosen number in the engine's
 * preferences. Both buttons read the stored number, move it by one with wrap-around, store it and
 * then apply it. Start applies the stored one again, so the scene opens with the framing it was
 * left in.
 */
#include "forest/CamZoomInOut.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

using namespace platform;

namespace {
constexpr const char* kCamcountKey = "Camcount_";
constexpr int32_t kFramingCount = 3;
}  // namespace

int32_t CamZoomInOut::Camcount() const { return GetEngine().Prefs().GetInt(kCamcountKey, 1); }
void CamZoomInOut::SetCamcount(int32_t value) { GetEngine().Prefs().SetInt(kCamcountKey, value); }

void CamZoomInOut::CamCurrentState(int32_t count) {
    if (count >= 1 && count <= kFramingCount) {
        // Counts start at 1 and the arrays at 0, so count 3 reads index 2.
        const size_t f = static_cast<size_t>(count - 1);
        if (auto* cam = Object().GetComponent<Camera>()) cam->orthographicSize = framingSizes[f];
        Object().position = framingPositions[f];
    }
    // Runs for a count outside 1..3 too, where the camera keeps its earlier framing.
    if (countText) countText->text = std::to_string(count);
}

void CamZoomInOut::ZoomInBtn() {
    int32_t count = Camcount() + 1;
    if (count > kFramingCount) count = 1;
    SetCamcount(count);
    CamCurrentState(count);
}

void CamZoomInOut::ZoomOutBtn() {
    int32_t count = Camcount() - 1;
    if (count <= 0) count = kFramingCount;
    SetCamcount(count);
    CamCurrentState(count);
}

void CamZoomInOut::Start() { CamCurrentState(Camcount()); }

GROVANTA_REGISTER(CamZoomInOut) {
    r.Property("Camcount", &CamZoomInOut::Camcount, &CamZoomInOut::SetCamcount);
    r.Op("CamCurrentState", &CamZoomInOut::CamCurrentState);
    r.Op("ZoomInBtn", &CamZoomInOut::ZoomInBtn);
    r.Op("ZoomOutBtn", &CamZoomInOut::ZoomOutBtn);
    r.Field("countText", &CamZoomInOut::countText);
    r.Field("framingSizes", &CamZoomInOut::framingSizes);
    r.Field("framingPositions", &CamZoomInOut::framingPositions);
}

}  // namespace grovanta
