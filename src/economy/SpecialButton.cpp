/*
 * Sells a one-off special tree and pays its income. Awake parses the start texts, OnEnable loads
 * the stored state and starts the payment loop, and Update keeps the labels and the lock current.
 * PurchaseItem takes both prices, marks and saves the row, then plants the tree. isPurchased ties
 * these together: the payment loop, the overlay and the tree list's totals all read it.
 */
#include "economy/SpecialButton.h"

#include "core/BigIntegerCtrl_global.h"
#include "core/DataController.h"
#include "economy/ForestLinks.h"
#include "economy/StoredValues.h"
#include "economy/TreeList.h"
#include "forest/TileSavePosition.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "ui/Warnings.h"

namespace grovanta {

using platform::BigInteger;

void SpecialButton::Awake() {
    ParseStartGoldPerSec();
    currentCost = ParseAmount(startCurrentCost, BigInteger(1), itemName + " startCurrentCost");
}

void SpecialButton::OnEnable() {
    // A row already marked bought is saved first, because the load overwrites isPurchased from the
    // stored key and could otherwise drop the mark.
    if (isPurchased) TreeList::SaveSpecialBTN(*this);
    TreeList::LoadSpecialBTN(*this);
    StartRoutine(AddGoldLoop());
}

void SpecialButton::Start() {
    isPurchasedCheck();
    UpdateUI();
}

void SpecialButton::Update() { UpdateUI(); }

void SpecialButton::isPurchasedCheck() {
    if (!isPurchased) return;
    if (itemClear) itemClear->SetActive(true);
    if (sliderMaskAni) sliderMaskAni->SetActive(true);
}

void SpecialButton::UpdateUI() {
    ShowName();
    if (GoldPerSecText && shownGoldText_ != startGoldPerSecStr) {
        GoldPerSecText->text = BigIntegerCtrl_global::Format(startGoldPerSecStr) + "/s";
        shownGoldText_ = startGoldPerSecStr;
    }
    // shownDia_ starts at -1, so a price of 0 is still written the first time.
    if (DiaCostText && shownDia_ != currentDia) {
        DiaCostText->text = std::to_string(currentDia);
        shownDia_ = currentDia;
    }
    if (LeafCostText && shownCostText_ != startCurrentCost) {
        LeafCostText->text = BigIntegerCtrl_global::Format(startCurrentCost);
        shownCostText_ = startCurrentCost;
    }
    if (itemBuyLcok) {
        DataController* store = DataController::Of(GetEngine());
        bool affordable = store->Dia() >= currentDia && store->gold() >= currentCost;
        if (itemBuyLcok->ActiveSelf() == affordable) itemBuyLcok->SetActive(!affordable);
    }
}

void SpecialButton::PurchaseItem() {
    DataController* store = DataController::Of(GetEngine());
    if (store->AutoRutinebool) {
        ShowWarning(7);
        return;
    }
    // A bought row is covered by its overlay; a second press that reaches it
    // anyway must not charge again for a tree the row already pays for.
    if (isPurchased) return;
    if (store->Dia() < currentDia || store->gold() < currentCost) return;
    // Every refusal comes before the first change, so a refused press costs nothing.
    if (ForestSpawnInProgress()) return;
    isPurchased = true;
    // The tree list's cached totals count bought rows, so they have to be summed again.
    store->IncomeChanged();
    store->SetDia(store->Dia() - currentDia);
    store->SetGold(store->gold() - currentCost);
    store->SetSpecialTreeCount(store->SpecialTreeCount() + 1);
    if (store->SpecialTreeCountText)
        store->SpecialTreeCountText->text = std::to_string(store->SpecialTreeCount());
    isPurchasedCheck();
    UpdateUI();
    // Saved after the flag is set, so the stored key holds 1 and the next load keeps the row
    // bought.
    TreeList::SaveSpecialBTN(*this);
    CreateTree(itemNum);
}

void SpecialButton::CreateTree(int32_t number) {
    if (tileSavePosition)
        tileSavePosition->SpecialTreeInstantiate(number);
    else
        ForestPlantSpecialTree(number);
}

void SpecialButton::ItemTreeLockOff() {
    // A tree already counted for this row marks it bought without a charge; a count of 0 leaves
    // the row as it is.
    if (TreeCount <= 0) return;
    isPurchased = true;
    DataController::Of(GetEngine())->IncomeChanged();
    TreeList::SaveSpecialBTN(*this);
}

platform::Routine SpecialButton::AddGoldLoop() {
    // Pays goldPerSec as it stands, not Income(), so TreeCount plays no part; returning a
    // reference lets a reloaded rate count from the next payment.
    return PayRowIncomeEverySecond(GetEngine(), isPurchased,
                                   [this]() -> const BigInteger& { return goldPerSec; });
}

GROVANTA_REGISTER(SpecialButton) {
    using B = SpecialButton;
    r.Base<TreeRow>();
    r.Field("DiaCostText", &B::DiaCostText);
    r.Field("LeafCostText", &B::LeafCostText);
    r.Field("itemClear", &B::itemClear);
    r.Field("sliderMaskAni", &B::sliderMaskAni);
    r.Field("currentDia", &B::currentDia);
    r.Field("startCurrentCost", &B::startCurrentCost);
    r.Op("isPurchasedCheck", &B::isPurchasedCheck);
    r.Op("UpdateUI", &B::UpdateUI);
    r.Op("PurchaseItem", &B::PurchaseItem);
    r.Op("CreateTree", &B::CreateTree);
    r.Op("ItemTreeLockOff", &B::ItemTreeLockOff);
    r.Op("UpdateItem", &B::UpdateItem);
}

}  // namespace grovanta
