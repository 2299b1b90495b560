#pragma once

#include <cstdint>
#include <string>

#include "economy/RowIncome.h"
#include "platform/BigInteger.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

class TileSavePosition;

// One row of the tree list: one tree level. It unlocks the first time a tree
// of its level stands on the board and then pays, once a second, its income
// per tree times the number of trees of its level.
class ItemButton : public platform::Component {
  public:
    GROVANTA_COMPONENT(ItemButton)
    using BigInteger = platform::BigInteger;
    using Label = platform::Label;

    Label* itemDisplayer = nullptr;
    Label* NameText = nullptr;
    Label* LevelText = nullptr;
    Label* GoldPerSecText = nullptr;
    Label* TreeCountText = nullptr;
    int32_t TreeCount = 0;
    platform::Image* Treeimage = nullptr;
    platform::SceneObject* itemBuyLcok = nullptr;
    int32_t itemNum = 0;
    std::string itemName;
    int32_t Locklevel = 0;
    int32_t level = 0;
    BigInteger currentCost;
    int32_t startCurrentCost = 1;
    BigInteger goldPerSec;
    std::string startGoldPerSecStr = "10";
    BigInteger startGoldPerSec;
    BigInteger upgradePow = 2;
    BigInteger costPow = 3;
    bool isPurchased = false;
    TileSavePosition* tileSavePosition = nullptr;
    // The row's name in the player's language (set with the texts); empty
    // shows itemName, which also prefixes the row's stored keys.
    std::string titleString;

    // goldPerSec x TreeCount, recomputed only when one of them changed.
    const BigInteger& Income();

    void UpdateUI();
    void ItemTreeLockOff();
    // The gold purchase the rows carry; no control of the game is bound to it.
    void PurchaseItem();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    platform::Routine AddGoldLoop();

    RowIncome income_;
    // What the labels show now, so a frame with no change formats nothing.
    BigInteger shownIncome_;
    int32_t shownLevel_ = -1;
    bool shownIncomeValid_ = false;
};

}  // namespace grovanta
