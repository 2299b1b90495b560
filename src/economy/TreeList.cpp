/*
 * Keeps the rows of the tree list in step with the board and adds up their income. CollectRows
 * builds the row vectors from Root_A and has to run first; a recount then goes through
 * ItemButtonsCount, which announces new levels through FirstTreeItem. IncomeTotals caches the sums
 * behind the income getters and the fever payment, and relies on the store's IncomeChanged() being
 * called when a row's count, rate or purchase changes. The DataController registration offers the
 * rows and their operations under the store's name.
 */
#include "economy/TreeList.h"

#include <string>

#include "core/DataController.h"
#include "core/Services.h"
#include "economy/ForestLinks.h"
#include "economy/IncomeLedger.h"
#include "economy/ItemButton.h"
#include "economy/RowOps.h"
#include "economy/SpecialButton.h"
#include "economy/StoredValues.h"
#include "forest/ForLoopCtrl.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/UnreadValues.h"
#include "ui/StartPanels.h"
#include "ui/Texts.h"

namespace grovanta {

using platform::BigInteger;

namespace {

constexpr size_t kBars = 20;
constexpr int kFeverFactor = 3;

}  // namespace

TreeList* TreeList::Of(DataController& store) { return store.Object().GetComponent<TreeList>(); }

void TreeList::CollectRows() {
    barList.clear();
    itemButtons.clear();
    DataController::Of(GetEngine())->IncomeChanged();
    if (!Root_A) return;
    // The list is made for 20 bars of 3, row i standing for level i + 1; extra bars are not rows.
    for (size_t b = 0; b < Root_A->ChildCount() && b < kBars; ++b) {
        SceneObject* bar = Root_A->GetChild(b);
        barList.push_back(bar);
        for (size_t j = 0; j < 3; ++j) {
            SceneObject* cell = bar->GetChild(j);
            // A missing cell or component is kept as null so that positions hold: cell 1 of bar 2
            // is index 7, level 8.
            itemButtons.push_back(cell ? cell->GetComponent<ItemButton>() : nullptr);
        }
    }
}

void TreeList::ShowRowPictures() {
    for (ItemButton* row : itemButtons)
        if (row && row->Treeimage) row->Treeimage->sprite = "Tree/Tree_" + std::to_string(row->level);
}

void TreeList::ItemButtonsCount() {
    DataController* store = DataController::Of(GetEngine());
    if (store && store->forLoopCtrl)
        ItemButtonsCount(store->forLoopCtrl->InfoIntFind);
    else
        ItemButtonsCount(ForestLevelCounts());
}

void TreeList::ItemButtonsCount(const std::vector<int32_t>& infoIntFind) {
    DataController& store = *DataController::Of(GetEngine());
    store.AllTreeCount = 0;
    for (size_t i = 0; i < itemButtons.size(); ++i) {
        ItemButton* row = itemButtons[i];
        if (!row) continue;
        // infoIntFind is indexed by level, so row 4 reads entry 5; levels past its end count as 0.
        int32_t count = i + 1 < infoIntFind.size() ? infoIntFind[i + 1] : 0;
        if (row->TreeCount != count) store.IncomeChanged();
        row->TreeCount = count;
        if (row->TreeCountText) {
            // Appended, not "x" + text: GCC 12 warns falsely (-Wrestrict) on the latter.
            std::string text = "x";
            text += std::to_string(count);
            row->TreeCountText->text = std::move(text);
        }
        store.AllTreeCount += count;
        if (count > 0 && !row->isPurchased) {
            // FirstTreeItem goes before the unlock, since it returns at once for a row already
            // marked bought. Rows run upward, so with levels 5 and 6 both new in one recount, 6 is
            // handled last and its picture and number stay on the popup.
            FirstTreeItem(*row);
            row->ItemTreeLockOff();
        }
    }
}

void TreeList::FirstTreeItem(ItemButton& row) {
    if (row.isPurchased) return;
    DataController& store = *DataController::Of(GetEngine());
    if (SceneObject* popup = store.popupAni) {
        StartPanels::Of(GetEngine()).Open(popup, StartPanels::TreeLevel, [popup] {
            // Off and on again, so the popup starts over when two levels arrive close together.
            popup->SetActive(false);
            popup->SetActive(true);
            if (auto* first = popup->GetChild(0)) first->SetActive(true);
            if (auto* second = popup->GetChild(1)) second->SetActive(false);
        });
    }
    if (store.popupTreeImage)
        if (auto* image = store.popupTreeImage->GetComponent<platform::Image>())
            image->sprite = "Tree/Tree_" + std::to_string(row.level);
    if (store.popupTreeLvText)
        if (auto* label = store.popupTreeLvText->GetComponent<platform::Label>())
            label->text = Text("fixed", "treeLevelText") + std::to_string(row.level);
    store.SetTreeLevelInt(row.level);
    // Read back from the store, so the label and the checks below go by the level it holds, not by
    // the row's.
    store.treeLevelInt = store.TreeLevelInt();
    ShowHighTree(store);
    // These test for equality, so each unlock answers to its own level; 8 is also kOpenLevel,
    // where the draw opens.
    if (store.treeLevelInt == 6) store.RB_SlideIcon_True();
    if (store.treeLevelInt == 7) SceneServices::Of(GetEngine()).giftBox->StartGiftBox();
    if (store.treeLevelInt == 8) SceneServices::Of(GetEngine()).randomDraw->ShowHintFinger();
}

const TreeList::Totals& TreeList::IncomeTotals() const {
    const DataController& store = *DataController::Of(GetEngine());
    const uint64_t fieldSets = GetEngine().Changes().fields;
    Totals& t = totals_;
    // All of these must hold: the revision covers counts, rates and purchases, fever changes what
    // the full sum contains, and the field count covers values set from outside.
    if (t.valid && t.revision == store.IncomeRevision() && t.fever == store.feverbool &&
        t.fieldSets == fieldSets)
        return t;
    t.special = BigInteger();
    // The special sum is made outside fever too, since Sp_GetGoldPerSec returns it by itself; a
    // bought row with a TreeCount of 0 adds nothing.
    for (SpecialButton* row : specialButtons)
        if (row && row->isPurchased && row->TreeCount != 0) t.special += row->Income();
    t.all = BigInteger();
    for (ItemButton* row : itemButtons)
        if (row && row->isPurchased) t.all += row->Income();
    // With ordinary rows at 100 and special ones at 20, the full sum is 100 in normal play and 120
    // during fever, which FeverAddGoldLoop pays as 360.
    if (store.feverbool) t.all += t.special;
    t.revision = store.IncomeRevision();
    t.fever = store.feverbool;
    t.fieldSets = fieldSets;
    t.valid = true;
    return t;
}

// The reference points into the cache, and its value changes with the next new sum; copy it to
// keep it.
const BigInteger& TreeList::GetGoldPerSec() const { return IncomeTotals().all; }

const BigInteger& TreeList::Sp_GetGoldPerSec() const { return IncomeTotals().special; }

platform::Routine TreeList::FeverAddGoldLoop(DataController& store) {
    for (;;) {
        // The one-second beat goes on between fevers, so a fever's first payment falls on the next
        // beat, not a full second after its start.
        co_await platform::Seconds(1);
        if (store.feverbool) IncomeLedger::Pay(GetGoldPerSec() * BigInteger(kFeverFactor));
    }
}

namespace {

template <class Row>
void LoadRowKeys(Row& row, const BigInteger& startCost) {
    DataController& store = *DataController::Of(row.GetEngine());
    // The load may change both the rate and the bought flag, which the totals are built from.
    store.IncomeChanged();
    row.currentCost = store.StoredBig(row.itemName + "_cost", startCost);
    // startGoldPerSec has to be parsed before this, as SpecialButton does in Awake.
    row.goldPerSec = store.StoredBig(row.itemName + "_goldPerSec", row.startGoldPerSec);
    row.isPurchased =
        platform::ReadIntOrKeep(row.GetEngine().Prefs(), row.itemName + "_isPurchased", 0, 0) == 1;
}

// The income key is written from startGoldPerSec and the price key not at
// all: a row's stored price and income are those it started with.
template <class Row>
void SaveRowKeys(const Row& row) {
    DataController& store = *DataController::Of(row.GetEngine());
    // A later load therefore sets goldPerSec to startGoldPerSec, whatever it was in play.
    store.SetStoredBig(row.itemName + "_goldPerSec", row.startGoldPerSec);
    store.GetEngine().Prefs().SetInt(row.itemName + "_isPurchased", row.isPurchased ? 1 : 0);
}

}  // namespace

void TreeList::LoadItemButton(ItemButton& row) { LoadRowKeys(row, BigInteger(row.startCurrentCost)); }

void TreeList::SaveItemButton(ItemButton& row) { SaveRowKeys(row); }

void TreeList::LoadSpecialBTN(SpecialButton& row) {
    LoadRowKeys(row, ParseAmount(row.startCurrentCost, BigInteger(1), row.itemName + " startCurrentCost"));
}

void TreeList::SaveSpecialBTN(SpecialButton& row) { SaveRowKeys(row); }

// The store answers for the tree list's fields and operations, as it always has.
void ShowHighTree(DataController& store) {
    if (store.HighTreeText)
        store.HighTreeText->text = Text("fixed", "highTreeText") + std::to_string(store.treeLevelInt);
}

GROVANTA_REGISTER(DataController) {
    using D = DataController;
    using platform::detail::ToValue;
    // ListMember gives an empty value when the scene has no tree list, so these can be read there
    // too.
    r.Computed("Root_A", [](D& d) { return ToValue(ListMember(d, &TreeList::Root_A)); });
    r.Computed("barList", [](D& d) { return ToValue(ListMember(d, &TreeList::barList)); });
    r.Computed("itemButtons", [](D& d) { return ToValue(ListMember(d, &TreeList::itemButtons)); });
    r.Computed("specialButtons", [](D& d) { return ToValue(ListMember(d, &TreeList::specialButtons)); });
    // Without a list RowOp sees no rows and reports an error, so TreeList::Of(d) is not null by
    // the time the inner lambda runs.
    r.Op("FirstTreeItem", [](D& d, RowArgs a, std::string& e) {
        return RowOp(a, e, ListMember(d, &TreeList::itemButtons), "a row index",
                     [&d](ItemButton& row) { TreeList::Of(d)->FirstTreeItem(row); });
    });
    r.Op("LoadItemButton", [](D& d, RowArgs a, std::string& e) {
        return RowOp(a, e, ListMember(d, &TreeList::itemButtons), "a row index", TreeList::LoadItemButton);
    });
    r.Op("SaveItemButton", [](D& d, RowArgs a, std::string& e) {
        return RowOp(a, e, ListMember(d, &TreeList::itemButtons), "a row index", TreeList::SaveItemButton);
    });
    r.Op("LoadSpecialBTN", [](D& d, RowArgs a, std::string& e) {
        return RowOp(a, e, ListMember(d, &TreeList::specialButtons), "a row index", TreeList::LoadSpecialBTN);
    });
    r.Op("SaveSpecialBTN", [](D& d, RowArgs a, std::string& e) {
        return RowOp(a, e, ListMember(d, &TreeList::specialButtons), "a row index", TreeList::SaveSpecialBTN);
    });
}

// What the scene gives the list: its rows' parent and the special rows, in order.
GROVANTA_REGISTER(TreeList) {
    // barList and itemButtons are left out because CollectRows fills them from Root_A.
    r.Field("Root_A", &TreeList::Root_A);
    r.Field("specialButtons", &TreeList::specialButtons);
}

}  // namespace grovanta
