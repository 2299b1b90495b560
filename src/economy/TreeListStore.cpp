// The store's side of the tree list: collecting the rows, the recount that
// unlocks them, the totals and the rows' keys.
#include <string>

#include "core/DataController.h"
#include "core/Services.h"
#include "economy/EconomyStoreRows.h"
#include "economy/ForestLinks.h"
#include "economy/ItemButton.h"
#include "economy/SpecialButton.h"
#include "economy/StoredValues.h"
#include "forest/ForLoopCtrl.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

using platform::BigInteger;

namespace {

constexpr size_t kBars = 20;

}  // namespace

// Rebuilds both lists from the scene, clearing them first so that a second call does not double
// the rows. Without Root_A they stay empty, and the loops over itemButtons then do nothing.
void CollectTreeRows(DataController& d) {
    d.barList.clear();
    d.itemButtons.clear();
    if (!d.Root_A) return;
    // The list is made for 20 bars of 3, row i standing for level i + 1; extra bars are not rows.
    for (size_t b = 0; b < d.Root_A->ChildCount() && b < kBars; ++b) {
        platform::SceneObject* bar = d.Root_A->GetChild(b);
        d.barList.push_back(bar);
        for (size_t j = 0; j < 3; ++j) {
            platform::SceneObject* cell = bar->GetChild(j);
            // A missing cell still pushes null, because the position carries the meaning: bar 2,
            // cell 1 lands at 2 * 3 + 1 = 7 and so gets the count of level 8. Leaving the slot out
            // would shift each later row to the wrong level.
            d.itemButtons.push_back(cell ? cell->GetComponent<ItemButton>() : nullptr);
        }
    }
}

void SetRowPictures(DataController& d) {
    for (ItemButton* row : d.itemButtons)
        if (row && row->Treeimage) row->Treeimage->sprite = "Tree/Tree_" + std::to_string(row->level);
}

// Takes the counts from the linked controller when there is one and otherwise asks the forest for
// them; the overload below does the work for both.
void DataController::ItemButtonsCount() {
    if (forLoopCtrl)
        ItemButtonsCount(forLoopCtrl->InfoIntFind);
    else
        ItemButtonsCount(ForestLevelCounts());
}

// Spreads the counts over the rows and rebuilds AllTreeCount from zero. Counts {0, 5, 2} give row
// 0 five trees, row 1 two and the rest none, a total of 7. Entry 0 is not read, and a null row's
// count is left out of the total.
void DataController::ItemButtonsCount(const std::vector<int32_t>& infoIntFind) {
    AllTreeCount = 0;
    for (size_t i = 0; i < itemButtons.size(); ++i) {
        ItemButton* row = itemButtons[i];
        if (!row) continue;
        // A vector that ends early counts as zero trees for the remaining rows instead of being
        // read past its end.
        int32_t count = i + 1 < infoIntFind.size() ? infoIntFind[i + 1] : 0;
        row->TreeCount = count;
        if (row->TreeCountText) {
            // Appended, not "x" + text: GCC 12 warns falsely (-Wrestrict) on the latter.
            std::string text = "x";
            text += std::to_string(count);
            row->TreeCountText->text = std::move(text);
        }
        AllTreeCount += count;
        // FirstTreeItem returns at once for a purchased row, so the announcement comes before the
        // lock is taken off. Rows run from low to high, so when one recount unlocks several levels
        // the popup ends on the highest.
        if (count > 0 && !row->isPurchased) {
            FirstTreeItem(*row);
            row->ItemTreeLockOff();
        }
    }
}

// Announces a row that is not yet purchased: the popup, the stored tree level, the HighTree label
// and the extras tied to certain levels. It leaves isPurchased alone, and a popup part or label
// that is null is skipped.
void DataController::FirstTreeItem(ItemButton& row) {
    if (row.isPurchased) return;
    if (popupAni) {
        // Off and on again, so the popup starts over when two levels arrive close together.
        popupAni->SetActive(false);
        popupAni->SetActive(true);
        if (auto* first = popupAni->GetChild(0)) first->SetActive(true);
        if (auto* second = popupAni->GetChild(1)) second->SetActive(false);
    }
    if (popupTreeImage)
        if (auto* image = popupTreeImage->GetComponent<platform::Image>())
            image->sprite = "Tree/Tree_" + std::to_string(row.level);
    if (popupTreeLvText)
        if (auto* label = popupTreeLvText->GetComponent<Label>())
            label->text = "Tree Level " + std::to_string(row.level);
    SetTreeLevelInt(row.level);
    // Read back from the store, so the field, the label and the checks below share the stored
    // value. The checks test for equality, so each extra belongs to exactly one level.
    treeLevelInt = TreeLevelInt();
    if (HighTreeText) HighTreeText->text = "HighTree: Lv" + std::to_string(treeLevelInt);
    if (treeLevelInt == 6) RB_SlideIcon_True();
    if (treeLevelInt == 7) SceneServices::Of(GetEngine()).giftBox->StartGiftBox();
    if (treeLevelInt == 8) SceneServices::Of(GetEngine()).randomDraw->ShowHintFinger();
}

// Sums the income of purchased rows; special rows join in only while feverbool is set. With 10
// from tree rows and 4 from special rows it gives 10, or 14 in fever.
BigInteger DataController::GetGoldPerSec() const {
    BigInteger total;
    for (ItemButton* row : itemButtons)
        if (row && row->isPurchased) total += row->Income();
    if (feverbool)
        for (SpecialButton* row : specialButtons)
            if (row && row->isPurchased && row->TreeCount != 0) total += row->Income();
    return total;
}

// The special rows' share alone, whatever feverbool says; a purchased row with TreeCount 0 adds
// nothing.
BigInteger DataController::Sp_GetGoldPerSec() const {
    BigInteger total;
    for (SpecialButton* row : specialButtons)
        if (row && row->isPurchased && row->TreeCount != 0) total += row->Income();
    return total;
}

namespace {

// The keys both kinds of rows keep under their itemName: "<itemName>_cost",
// "_goldPerSec" and "_isPurchased".
template <class Row>
void LoadRowKeys(Row& row, const BigInteger& startCost) {
    // startCost comes from the caller because the two row types hold it differently: an
    // ItemButton's converts straight to BigInteger, a SpecialButton's goes through ParseAmount.
    row.currentCost = ReadStoredBig(row.itemName + "_cost", startCost);
    row.goldPerSec = ReadStoredBig(row.itemName + "_goldPerSec", row.startGoldPerSec);
    row.isPurchased = ReadStoredInt(row.itemName + "_isPurchased", 0) == 1;
}

template <class Row>
void SaveRowKeys(platform::PreferenceStore& prefs, const Row& row) {
    prefs.SetString(row.itemName + "_goldPerSec", row.startGoldPerSec.ToString());
    prefs.SetInt(row.itemName + "_isPurchased", row.isPurchased ? 1 : 0);
}

}  // namespace

void DataController::LoadItemButton(ItemButton& row) { LoadRowKeys(row, BigInteger(row.startCurrentCost)); }

void DataController::SaveItemButton(ItemButton& row) { SaveRowKeys(GetEngine().Prefs(), row); }

void DataController::LoadSpecialBTN(SpecialButton& row) {
    LoadRowKeys(row, ParseAmount(row.startCurrentCost, BigInteger(1), row.itemName + " startCurrentCost"));
}

void DataController::SaveSpecialBTN(SpecialButton& row) { SaveRowKeys(GetEngine().Prefs(), row); }

namespace {

// Operations given a row by its index, for the driver.
template <class Row, void (DataController::*Fn)(Row&)>
platform::Value RowOp(DataController& d, const std::vector<std::string>& args, std::string& error,
                      const std::vector<Row*>& rows) {
    int32_t i = 0;
    // The order of the checks matters: args[0] exists only after the size test, and a negative i
    // must be refused before the cast turns it into a huge index. The null test comes last, once i
    // is in range.
    if (args.size() != 1 || !platform::ParseInt(args[0], i) || i < 0 ||
        static_cast<size_t>(i) >= rows.size() || !rows[i]) {
        // An empty list reports 0..0, since size() - 1 would wrap around.
        error = "expects a row index 0.." + std::to_string(rows.empty() ? 0 : rows.size() - 1);
        return {};
    }
    (d.*Fn)(*rows[i]);
    return {};
}

}  // namespace

GROVANTA_REGISTER(DataController) {
    using D = DataController;
    using Args = const std::vector<std::string>&;
    r.Field("itemButtons", &D::itemButtons);
    r.Field("specialButtons", &D::specialButtons);
    // With no arguments the counts come from the board's last recount; tools
    // may give them instead: entry k = trees of level k, entry 0 first.
    r.Op("ItemButtonsCount", [](D& d, Args args, std::string& error) {
        if (args.empty()) {
            d.ItemButtonsCount();
            return platform::Value();
        }
        // The counts are all parsed before a row changes, so one bad argument leaves the list as
        // it was.
        std::vector<int32_t> counts;
        for (const std::string& a : args) {
            int32_t n = 0;
            if (!platform::ParseInt(a, n) || n < 0) {
                error = "tree counts are whole numbers of 0 or more, not " + a;
                return platform::Value();
            }
            counts.push_back(n);
        }
        d.ItemButtonsCount(counts);
        return platform::Value();
    });
    r.Op("GetGoldPerSec", [](D& d, Args, std::string&) { return platform::Value(d.GetGoldPerSec()); });
    r.Op("Sp_GetGoldPerSec", [](D& d, Args, std::string&) { return platform::Value(d.Sp_GetGoldPerSec()); });
    // Runs just the announcement for a row: unlike a recount, it does not call ItemTreeLockOff.
    r.Op("FirstTreeItem", [](D& d, Args a, std::string& e) {
        return RowOp<ItemButton, &D::FirstTreeItem>(d, a, e, d.itemButtons);
    });
    r.Op("LoadItemButton", [](D& d, Args a, std::string& e) {
        return RowOp<ItemButton, &D::LoadItemButton>(d, a, e, d.itemButtons);
    });
    r.Op("SaveItemButton", [](D& d, Args a, std::string& e) {
        return RowOp<ItemButton, &D::SaveItemButton>(d, a, e, d.itemButtons);
    });
    r.Op("LoadSpecialBTN", [](D& d, Args a, std::string& e) {
        return RowOp<SpecialButton, &D::LoadSpecialBTN>(d, a, e, d.specialButtons);
    });
    r.Op("SaveSpecialBTN", [](D& d, Args a, std::string& e) {
        return RowOp<SpecialButton, &D::SaveSpecialBTN>(d, a, e, d.specialButtons);
    });
}

}  // namespace grovanta
