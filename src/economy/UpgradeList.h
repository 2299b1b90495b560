#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace grovanta {

class DataController;
class UpgradeButton;

// The upgrade list of the main screen: one bar per upgrade under Root_B, the
// row on each bar's "Upgrade" child, and what one purchase of each upgrade
// changes in the store. It sits on the store's object; the driver reads its
// fields and calls its operations as the store's (DataController.upgradeButtons, …).
class UpgradeList : public platform::Component {
  public:
    GROVANTA_COMPONENT(UpgradeList)
    using SceneObject = platform::SceneObject;

    SceneObject* Root_B = nullptr;
    std::vector<SceneObject*> barList_B;
    std::vector<UpgradeButton*> upgradeButtons;

    // The upgrade list beside the store, or null when the scene has none.
    static UpgradeList* Of(DataController& store);

    // barList_B from the children of Root_B, row i from bar i's "Upgrade"
    // descendant; then every upgrade shows its value.
    void CollectRows();
    // Upgrade `Number`: once its row has started, one purchase's step is
    // applied; then the row shows the value now and after the next purchase.
    void UpgradCtrl(int32_t Number);

    // The row's keys: "<upgradeName>_level", "_goldByUpgrade" and "_cost".
    static void LoadUpgradeButton(UpgradeButton& row);
    static void SaveUpgradeButton(UpgradeButton& row);
};

}  // namespace grovanta
