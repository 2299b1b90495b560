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

// A special row: bought once with diamonds and leaves, it plants its special
// tree on the board and from then on pays a fixed income once a second.
class SpecialButton : public platform::Component {
  public:
    GROVANTA_COMPONENT(SpecialButton)
    using BigInteger = platform::BigInteger;
    using Label = platform::Label;

    Label* NameText = nullptr;
    Label* DiaCostText = nullptr;
    Label* LeafCostText = nullptr;
    Label* GoldPerSecText = nullptr;
    int32_t TreeCount = 0;
    platform::SceneObject* itemBuyLcok = nullptr;
    platform::SceneObject* itemClear = nullptr;
    platform::SceneObject* sliderMaskAni = nullptr;
    int32_t itemNum = 0;
    std::string itemName;
    int32_t currentDia = 1;
    BigInteger currentCost;
    std::string startCurrentCost = "1";
    BigInteger goldPerSec;
    std::string startGoldPerSecStr = "10";
    BigInteger startGoldPerSec;
    BigInteger upgradePow = 2;
    BigInteger costPow = 3;
    bool isPurchased = false;
    TileSavePosition* tileSavePosition = nullptr;
    // The row's name in the player's language; empty shows itemName.
    std::string titleString;

    // goldPerSec x TreeCount: this row's share of the totals.
    const BigInteger& Income();

    void isPurchasedCheck();
    void UpdateUI();
    void PurchaseItem();
    void CreateTree(int32_t number);
    void ItemTreeLockOff();
    void UpdateItem() {}

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    platform::Routine AddGoldLoop();

    RowIncome income_;
    // The price and income labels only change with their texts.
    std::string shownGoldText_, shownCostText_;
    int32_t shownDia_ = -1;
};

}  // namespace grovanta
