/*
 * Runs one row of the tree list: it restores the row's saved state, shows it, sells its levels and
 * pays its income. Enabling the row loads it and starts the payment routine; after that, each
 * frame compares the fields with what is on screen. Unlocking and buying both change the fields
 * first, then report the income change to the store, then save the row.
 */
#include "economy/ItemButton.h"

#include <algorithm>

#include "core/BigIntegerCtrl_global.h"
#include "core/DataController.h"
#include "economy/ForestLinks.h"
#include "economy/TreeList.h"
#include "forest/TileSavePosition.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "ui/Texts.h"

namespace grovanta {

using platform::BigInteger;

void ItemButton::Awake() { ParseStartGoldPerSec(); }

void ItemButton::OnEnable() {
    // A row already bought is written out before the load, so the load does not bring back an
    // older save over its current fields.
    if (isPurchased) TreeList::SaveItemButton(*this);
    TreeList::LoadItemButton(*this);
    StartRoutine(AddGoldLoop());
    UpdateUI();
}

void ItemButton::Update() { UpdateUI(); }

void ItemButton::UpdateUI() {
    ShowName();
    if (LevelText && shownLevel_ != level) {
        LevelText->text = Text("fixed", "rowLevelText") + std::to_string(level);
        shownLevel_ = level;
    }
    if (GoldPerSecText) {
        // The income changes only with the store's IncomeChanged() or a field
        // set from outside: until then it is not even compared.
        const DataController* store = DataController::Of(GetEngine());
        const uint64_t revision = store->IncomeRevision(), fields = GetEngine().FieldSets();
        if (!shownIncomeValid_ || store != incomeStore_ || revision != incomeRevision_ ||
            fields != incomeFields_) {
            static const BigInteger zero;
            const BigInteger& shown = TreeCount <= 0 ? zero : Income();
            // Formatting a big number costs more than the rest of the row: only when it changed.
            if (!shownIncomeValid_ || shown != shownIncome_) {
                GoldPerSecText->text = BigIntegerCtrl_global::Format(shown.ToString()) + "/s";
                shownIncome_ = shown;
                shownIncomeValid_ = true;
            }
            // Remembered even when the amount came out the same, so the next frame can skip the
            // comparison.
            incomeStore_ = store;
            incomeRevision_ = revision;
            incomeFields_ = fields;
        }
    }
    // Equal flags mean a mismatch: a purchased row (true) whose lock still shows (true) gets the
    // lock hidden.
    if (itemBuyLcok && itemBuyLcok->ActiveSelf() == isPurchased) itemBuyLcok->SetActive(!isPurchased);
}

void ItemButton::ItemTreeLockOff() {
    if (TreeCount <= 0) return;
    isPurchased = true;
    DataController::Of(GetEngine())->IncomeChanged();
    TreeList::SaveItemButton(*this);
}

void ItemButton::PurchaseItem() {
    DataController* store = DataController::Of(GetEngine());
    // Gold equal to the cost is enough: 100 against 100 buys and leaves 0.
    if (store->gold() < currentCost || ForestSpawnInProgress()) return;
    isPurchased = true;
    store->SetGold(store->gold() - currentCost);
    level += 1;
    // A negative level would wrap to a huge exponent in the cast, so it counts as 0.
    uint32_t exponent = static_cast<uint32_t>(std::max(level, 0));
    // Income accumulates while the cost is recomputed from its start: going from level 2 to 3 adds
    // startGoldPerSec * upgradePow^3, and the next cost is startCurrentCost * costPow^3.
    goldPerSec += startGoldPerSec * upgradePow.Pow(exponent);
    store->IncomeChanged();
    currentCost = BigInteger(startCurrentCost) * costPow.Pow(exponent);
    UpdateUI();
    TreeList::SaveItemButton(*this);
}

platform::Routine ItemButton::AddGoldLoop() {
    return PayRowIncomeEverySecond(GetEngine(), isPurchased,
                                   [this]() -> const BigInteger& { return Income(); });
}

GROVANTA_REGISTER(ItemButton) {
    using B = ItemButton;
    r.Base<TreeRow>();
    r.Field("itemDisplayer", &B::itemDisplayer);
    r.Field("LevelText", &B::LevelText);
    r.Field("TreeCountText", &B::TreeCountText);
    r.Field("Treeimage", &B::Treeimage);
    r.Field("Locklevel", &B::Locklevel);
    r.Field("level", &B::level);
    r.Field("startCurrentCost", &B::startCurrentCost);
    r.Op("UpdateUI", &B::UpdateUI);
    r.Op("ItemTreeLockOff", &B::ItemTreeLockOff);
    r.Op("PurchaseItem", &B::PurchaseItem);
}

}  // namespace grovanta
