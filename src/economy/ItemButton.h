#pragma once

#include <cstdint>
#include <string>

#include "economy/RowIncome.h"
#include "platform/BigInteger.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

class DataController;

// One row of the tree list: one tree level. It unlocks the first time a tree
// of its level stands on the board and then pays, once a second, its income
// per tree times the number of trees of its level.
class ItemButton : public TreeRow {
  public:
    GROVANTA_COMPONENT(ItemButton)

    Label* itemDisplayer = nullptr;
    Label* LevelText = nullptr;
    Label* TreeCountText = nullptr;
    platform::Image* Treeimage = nullptr;
    int32_t Locklevel = 0;
    int32_t level = 0;
    int32_t startCurrentCost = 1;

    void UpdateUI();
    void ItemTreeLockOff();
    // The gold purchase the rows carry; no control of the game is bound to it.
    void PurchaseItem();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    platform::Routine AddGoldLoop();

    // What the labels show now, so a frame with no change formats nothing.
    BigInteger shownIncome_;
    int32_t shownLevel_ = -1;
    bool shownIncomeValid_ = false;
    // The store, its income revision and the fields set from outside when the income was last compared.
    const DataController* incomeStore_ = nullptr;
    uint64_t incomeRevision_ = 0, incomeFields_ = 0;
};

}  // namespace grovanta
