#pragma once

#include "core/Services.h"

namespace grovanta {

// The store's start-up steps for the lists the economy defines: the tree
// rows and the upgrade rows collected, their pictures and the fever income.
class EconomyStoreRows : public StoreRows {
  public:
    void CollectRows(DataController& store) override;
    void StartRows(DataController& store) override;
};

// The steps one by one, each beside the list it belongs to.
void CollectTreeRows(DataController& store);     // TreeListStore.cpp
void SetRowPictures(DataController& store);      // TreeListStore.cpp
void CollectUpgradeRows(DataController& store);  // UpgradeStore.cpp

}  // namespace grovanta
