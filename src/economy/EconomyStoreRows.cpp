#include "economy/EconomyStoreRows.h"

#include "core/DataController.h"

namespace grovanta {

void EconomyStoreRows::CollectRows(DataController& store) {
    CollectTreeRows(store);
    CollectUpgradeRows(store);
}

void EconomyStoreRows::StartRows(DataController& store) {
    SetRowPictures(store);
    store.StartRoutine(store.FeverAddGoldLoop());
}

}  // namespace grovanta
