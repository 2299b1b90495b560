#include "economy/EconomyStoreRows.h"

#include "core/DataController.h"
#include "economy/TreeList.h"
#include "economy/UpgradeList.h"

namespace grovanta {

void EconomyStoreRows::CollectRows(DataController&) {
    trees_.CollectRows();
    upgrades_.CollectRows();
}

void EconomyStoreRows::StartRows(DataController& store) {
    ShowHighTree(store);
    trees_.ShowRowPictures();
    // The fever income is the store's routine, as every other one-second payment is a row's.
    store.StartRoutine(trees_.FeverAddGoldLoop(store));
}

void EconomyStoreRows::CountRows(const std::vector<int32_t>& perLevel) { trees_.ItemButtonsCount(perLevel); }

void EconomyStoreRows::CountRowsOnBoard() { trees_.ItemButtonsCount(); }

const platform::BigInteger& EconomyStoreRows::GoldPerSec() const { return trees_.GetGoldPerSec(); }

const platform::BigInteger& EconomyStoreRows::SpecialGoldPerSec() const { return trees_.Sp_GetGoldPerSec(); }

}  // namespace grovanta
