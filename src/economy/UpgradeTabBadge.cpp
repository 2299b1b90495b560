/*
 * Shows the mark while at least one row below its top level has an inactive lock, and hides it
 * otherwise.
 */
#include "economy/UpgradeTabBadge.h"

#include "core/DataController.h"
#include "economy/UpgradeButton.h"
#include "economy/UpgradeList.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

void UpgradeTabBadge::Update() {
    if (!mark) return;
    bool affordable = false;
    if (UpgradeList* list = UpgradeList::Of(*DataController::Of(GetEngine()))) {
        // CollectRows stores null for a bar without an upgrade row; a row without a lock never
        // lights the mark.
        for (const UpgradeButton* row : list->upgradeButtons)
            if (row && row->level < row->maxlevel && row->UpgradeLock && !row->UpgradeLock->ActiveSelf()) {
                affordable = true;
                break;
            }
    }
    if (mark->ActiveSelf() != affordable) mark->SetActive(affordable);
}

GROVANTA_REGISTER(UpgradeTabBadge) { r.Field("mark", &UpgradeTabBadge::mark); }

}  // namespace grovanta
