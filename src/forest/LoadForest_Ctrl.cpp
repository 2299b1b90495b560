/*
 * Shows one randomly drawn picture of TFList whenever the component is enabled.
 */
#include "forest/LoadForest_Ctrl.h"

#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

void LoadForest_Ctrl::OnEnable() {
    if (TFList.empty()) return;
    shown = GetEngine().Rand().Range(0, static_cast<int>(TFList.size()));
    // Hiding them all first removes the picture left from last time; null entries are skipped.
    for (platform::SceneObject* picture : TFList)
        if (picture) picture->SetActive(false);
    if (TFList[shown]) TFList[shown]->SetActive(true);
}

GROVANTA_REGISTER(LoadForest_Ctrl) {
    r.Field("TFList", &LoadForest_Ctrl::TFList);
    r.Field("shown", &LoadForest_Ctrl::shown);
}

}  // namespace grovanta
