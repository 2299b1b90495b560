#pragma once

#include <cstdint>
#include <vector>

#include "platform/BigInteger.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace grovanta {

class DataController;
class ItemButton;
class SpecialButton;

// The tree list of the main screen: the 60 rows of the tree levels, in bars
// of three under Root_A, and the special rows. It counts the board's trees
// into the rows, unlocks a row at its first tree and sums their income. It
// sits on the store's object; the driver reads its fields and calls its
// operations as the store's (DataController.itemButtons, …).
class TreeList : public platform::Component {
  public:
    GROVANTA_COMPONENT(TreeList)
    using BigInteger = platform::BigInteger;
    using SceneObject = platform::SceneObject;

    SceneObject* Root_A = nullptr;
    std::vector<SceneObject*> barList;
    std::vector<ItemButton*> itemButtons;
    std::vector<SpecialButton*> specialButtons;

    // The tree list beside the store, or null when the scene has none.
    static TreeList* Of(DataController& store);

    // barList and itemButtons from Root_A: 20 bars of 3, row i for level i + 1.
    void CollectRows();
    // Every row shows its level's tree picture.
    void ShowRowPictures();
    // After every board recount: TreeCount of row i = trees of level i + 1,
    // AllTreeCount, and the unlock (with its popup) of every level seen first.
    void ItemButtonsCount();
    void ItemButtonsCount(const std::vector<int32_t>& infoIntFind);
    // A level reached for the first time: the popup, the best level and what it unlocks.
    void FirstTreeItem(ItemButton& row);
    // Income per second: ordinary rows, plus the special rows during fever.
    // Summed again only after the store's IncomeChanged(), a change of fever
    // or a field set from outside: the top bar shows both every frame.
    const BigInteger& GetGoldPerSec() const;
    const BigInteger& Sp_GetGoldPerSec() const;
    // While fever is on the rows pay nothing and this pays three times their
    // income each second; the store runs it as its own routine.
    platform::Routine FeverAddGoldLoop(DataController& store);

    // The keys both kinds of rows keep under their itemName: "<itemName>_cost",
    // "_goldPerSec" and "_isPurchased".
    static void LoadItemButton(ItemButton& row);
    static void SaveItemButton(ItemButton& row);
    static void LoadSpecialBTN(SpecialButton& row);
    static void SaveSpecialBTN(SpecialButton& row);

  private:
    struct Totals {
        uint64_t revision = 0;
        uint64_t fieldSets = 0;
        bool fever = false;
        bool valid = false;
        BigInteger all, special;
    };
    const Totals& IncomeTotals() const;
    mutable Totals totals_;
};

// The top bar's best tree, "HighTree: Lv" + the store's treeLevelInt.
void ShowHighTree(DataController& store);

}  // namespace grovanta
