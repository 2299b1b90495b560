#pragma once

#include <cstdint>
#include <string>

#include "economy/RowIncome.h"
#include "platform/BigInteger.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// A special row: bought once with diamonds and leaves, it plants its special
// tree on the board and from then on pays a fixed income once a second.
class SpecialButton : public TreeRow {
  public:
    GROVANTA_COMPONENT(SpecialButton)

    Label* DiaCostText = nullptr;
    Label* LeafCostText = nullptr;
    platform::SceneObject* itemClear = nullptr;
    platform::SceneObject* sliderMaskAni = nullptr;
    int32_t currentDia = 1;
    std::string startCurrentCost = "1";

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

    // The price and income labels only change with their texts.
    std::string shownGoldText_, shownCostText_;
    int32_t shownDia_ = -1;
};

}  // namespace grovanta
