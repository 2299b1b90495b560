#pragma once

#include "core/Services.h"

namespace grovanta {

class TreeList;
class UpgradeList;

// The store's way to the lists the economy keeps: the tree list and the
// upgrade list on the store's object.
class EconomyStoreRows : public StoreRows {
  public:
    EconomyStoreRows(TreeList& trees, UpgradeList& upgrades) : trees_(trees), upgrades_(upgrades) {}

    void CollectRows(DataController& store) override;
    void StartRows(DataController& store) override;
    void CountRows(const std::vector<int32_t>& perLevel) override;
    void CountRowsOnBoard() override;
    const platform::BigInteger& GoldPerSec() const override;
    const platform::BigInteger& SpecialGoldPerSec() const override;

  private:
    TreeList& trees_;
    UpgradeList& upgrades_;
};

}  // namespace grovanta
