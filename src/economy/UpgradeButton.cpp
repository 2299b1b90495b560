/*
 * Runs one upgrade row: keeps its labels and lock in step with its price and level, and carries
 * out a purchase. Start loads the saved level, gain and price through UpgradeList. A purchase
 * moves gold and gold per click in DataController, has UpgradeList apply the upgrade's own step,
 * then recomputes, redraws and saves the row. UpgradeList::UpgradCtrl also fills maxValue and
 * nextmaxValue, so it has to run before the redraw.
 */
#include "economy/UpgradeButton.h"

#include <cmath>
#include <cstdio>

#include "core/BigIntegerCtrl_global.h"
#include "core/DataController.h"
#include "core/Services.h"
#include "economy/UpgradeList.h"
#include "platform/Registry.h"
#include "ui/Texts.h"

namespace grovanta {

using platform::BigInteger;

namespace {

// Achievement counter of upgrade purchases.
constexpr int32_t kUpgradeAchievement = 6;

}  // namespace

// Seven significant digits hide float noise: 14.9f, held as about 14.8999996, prints as 14.9. From
// about 1e7 up, or below 1e-4, %g turns to an exponent and the value is printed again with two
// decimals: 10000000 goes from 1e+07 to 10000000.00, then is stripped to 10000000.
std::string UpgradeButton::FormatValue(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    std::string s = text;
    if (s.find_first_of("eE") == std::string::npos) return s;
    // Far outside what an upgrade reaches, but never shown in exponent form.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    s = text;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string UpgradeButton::DisplayText(const std::string& title, float now, float next) {
    return title + "  " + FormatValue(now) + " -> " + FormatValue(next);
}

void UpgradeButton::Start() {
    UpgradeList::LoadUpgradeButton(*this);
    UpdateUI();
    // Set last: until then UpgradCtrl only shows the value, so filling the list does not count as
    // a purchase.
    startcheck = true;
}

void UpgradeButton::Update() {
    if (!UpgradeLock) return;
    // Gold equal to the price is enough, as in PurchaseUpgrade.
    bool locked = DataController::Of(GetEngine())->gold() < currentCost;
    if (UpgradeLock->ActiveSelf() != locked) UpgradeLock->SetActive(locked);
}

void UpgradeButton::UpdateUI() {
    if (upgradeBuy) {
        // Without the flag, a fresh shownCost_ that happened to equal the price would leave
        // costText_ empty.
        if (!shownCostValid_ || shownCost_ != currentCost) {
            costText_ = BigIntegerCtrl_global::Format(currentCost.ToString());
            shownCost_ = currentCost;
            shownCostValid_ = true;
        }
        upgradeBuy->text = level >= maxlevel ? Text("fixed", "maxText") : costText_;
    }
    LanguageUI();
}

void UpgradeButton::LanguageUI() {
    if (!upgradeDisplayer) return;
    // At the top level there is no next value to promise: the row shows the value reached.
    upgradeDisplayer->text = level >= maxlevel ? titleString + "  " + FormatValue(maxValue)
                                               : DisplayText(titleString, maxValue, nextmaxValue);
}

void UpgradeButton::PurchaseUpgrade() {
    DataController* store = DataController::Of(GetEngine());
    if (store->gold() < currentCost) return;
    if (level >= maxlevel) {
        if (upgradeBuy) upgradeBuy->text = Text("fixed", "maxText");
        return;
    }
    SceneServices::Of(GetEngine()).achievements->CurrentPlus(kUpgradeAchievement, 1);
    store->SetGold(store->gold() - currentCost);
    level += 1;
    // Adds the gain of the level just left; UpdateUpgrade replaces goldByUpgrade only afterwards.
    store->SetGoldPerClick(store->goldPerClick() + goldByUpgrade);
    if (UpgradeList* list = UpgradeList::Of(*store)) list->UpgradCtrl(upgradeNumber);
    UpdateUpgrade();
    UpdateUI();
    UpgradeList::SaveUpgradeButton(*this);
}

void UpgradeButton::UpdateUpgrade() {
    // A negative level counts as 0, since the cast alone would wrap to a huge exponent. With the
    // default starts of 1 and factors of 2 and 3, level 2 gives a gain of 4 and a price of 9.
    uint32_t exponent = level > 0 ? static_cast<uint32_t>(level) : 0;
    goldByUpgrade = BigInteger(startgoldByUpgrade) * upgradePow.Pow(exponent);
    currentCost = BigInteger(startCurrentCost) * costPow.Pow(exponent);
}

GROVANTA_REGISTER(UpgradeButton) {
    using B = UpgradeButton;
    r.Field("upgradeDisplayer", &B::upgradeDisplayer);
    r.Field("upgradeBuy", &B::upgradeBuy);
    r.Field("titleString", &B::titleString);
    r.Field("upgradeNumber", &B::upgradeNumber);
    r.Field("upgradeName", &B::upgradeName);
    r.Field("maxValue", &B::maxValue);
    r.Field("nextmaxValue", &B::nextmaxValue);
    r.Field("startcheck", &B::startcheck);
    r.Field("UpgradeLock", &B::UpgradeLock);
    r.Field("goldByUpgrade", &B::goldByUpgrade);
    r.Field("startgoldByUpgrade", &B::startgoldByUpgrade);
    r.Field("currentCost", &B::currentCost);
    r.Field("startCurrentCost", &B::startCurrentCost);
    r.Field("level", &B::level);
    r.Field("maxlevel", &B::maxlevel);
    r.Field("upgradePow", &B::upgradePow);
    r.Field("costPow", &B::costPow);
    r.Op("UpdateUI", &B::UpdateUI);
    r.Op("LanguageUI", &B::LanguageUI);
    r.Op("PurchaseUpgrade", &B::PurchaseUpgrade);
    r.Op("UpdateUpgrade", &B::UpdateUpgrade);
}

}  // namespace grovanta
