#pragma once

#include <cstdint>
#include <string>

#include "platform/BigInteger.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// One of the eight upgrades bought with leaves. It shows its title, the value
// now and after the next purchase, and its price, which triples per level up
// to `maxlevel`; the value itself lives in the game state store.
class UpgradeButton : public platform::Component {
  public:
    GROVANTA_COMPONENT(UpgradeButton)
    using BigInteger = platform::BigInteger;
    using Label = platform::Label;

    Label* upgradeDisplayer = nullptr;
    Label* upgradeBuy = nullptr;
    std::string titleString;
    int32_t upgradeNumber = 0;
    std::string upgradeName;
    float maxValue = 0;
    float nextmaxValue = 0;
    bool startcheck = false;
    platform::SceneObject* UpgradeLock = nullptr;
    BigInteger goldByUpgrade = 1;
    int32_t startgoldByUpgrade = 1;
    BigInteger currentCost = 1;
    int32_t startCurrentCost = 1;
    int32_t level = 1;
    int32_t maxlevel = 0;
    BigInteger upgradePow = 2;
    BigInteger costPow = 3;

    // "title  now -> next", each number in its shortest plain form.
    static std::string DisplayText(const std::string& title, float now, float next);
    // A value as the row shows it: plain decimal, at most 7 significant digits,
    // no trailing zeros (15, 14.9, 0.99).
    static std::string FormatValue(float value);

    void UpdateUI();
    void LanguageUI();
    void PurchaseUpgrade();
    void UpdateUpgrade();

    void Start() override;
    void Update() override;

  private:
    // The price label's text for currentCost, kept so a frame formats nothing new.
    BigInteger shownCost_;
    bool shownCostValid_ = false;
    std::string costText_;
};

}  // namespace grovanta
