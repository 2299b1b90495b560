// The store's side of the upgrades: collecting the rows, applying an
// upgrade's step to its value, and the rows' keys.
#include <cmath>
#include <string>

#include "core/DataController.h"
#include "economy/EconomyStoreRows.h"
#include "economy/ForestLinks.h"
#include "economy/StoredValues.h"
#include "economy/UpgradeButton.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace grovanta {

using platform::BigInteger;

// Needs barList_B filled beforehand. Row i must come from bar i, since the index is the upgrade
// number, so a bar without a holder keeps a null slot.
void CollectUpgradeRows(DataController& d) {
    d.upgradeButtons.clear();
    for (platform::SceneObject* bar : d.barList_B) {
        platform::SceneObject* holder = bar ? bar->FindDeep("Upgrade") : nullptr;
        d.upgradeButtons.push_back(holder ? holder->GetComponent<UpgradeButton>() : nullptr);
    }
    // Rows that have not started merely show their values here. For a row with startcheck set this
    // call would apply a purchase's step, so collecting belongs before the rows' Start. A null
    // slot just logs a line.
    for (size_t i = 0; i < d.upgradeButtons.size(); ++i) d.UpgradCtrl(static_cast<int32_t>(i));
}

namespace {

// To the nearest hundredth, as the row shows its float values.
float Hundredths(float value) { return std::round(value * 100.0f) / 100.0f; }

// An integer upgrade: +1 per purchase.
void ShowInt(UpgradeButton& row, int32_t value) {
    row.maxValue = static_cast<float>(value);
    row.nextmaxValue = static_cast<float>(value) + 1.0f;
}

// A float upgrade: the value now and after one more step, in hundredths.
void ShowFloat(UpgradeButton& row, float value, float step) {
    // Rounding touches only what the row shows and is not fed back into the store. A value of 14.9
    // with a step of -0.1 shows 14.9 now and 14.8 next.
    row.maxValue = Hundredths(value);
    row.nextmaxValue = Hundredths(value + step);
}

}  // namespace

// Applies one purchase's step and refreshes the row's two shown values. Neither gold nor maxlevel
// is checked here. kUpgradeRules in UpgradeList pairs the same numbers with the same steps, so a
// change to a case concerns both.
void DataController::UpgradCtrl(int32_t Number) {
    if (Number < 0 || static_cast<size_t>(Number) >= upgradeButtons.size() || !upgradeButtons[Number]) {
        platform::LogLine("UpgradCtrl: there is no upgrade " + std::to_string(Number));
        return;
    }
    UpgradeButton& row = *upgradeButtons[Number];
    // Until the row has started, the call is only a request to show the stored value; a step then
    // would change it without a purchase.
    const bool apply = row.startcheck;
    switch (Number) {
        case 0:
            if (apply) SetMaxAllTree(maxAllTree() + 1);
            // Read again after the step, so the row shows what the store holds, not a value worked
            // out here.
            ShowInt(row, maxAllTree());
            break;
        case 1:
            if (apply) SetMaxCoolTree(maxCoolTree() + 1);
            ShowInt(row, maxCoolTree());
            // A larger capacity can leave room for another charge, so the refill gauge is brought
            // up to date, also when no step was applied.
            ForestShowTreeRefillGauge(*this);
            break;
        case 2:
            if (apply) SetCoolDownTime(coolDownTime() - 0.1f);
            // The step passed here has to match the one applied above, or the row would promise a
            // wrong next value.
            ShowFloat(row, coolDownTime(), -0.1f);
            break;
        case 3:
            if (apply) SetMaxAutoItem(maxAutoItem() + 1);
            ShowInt(row, maxAutoItem());
            ForestShowAutoRefillGauge(*this);
            break;
        case 4:
            if (apply) SetAutoItemMakeTimer(AutoItemMakeTimer() - 1.0f);
            ShowFloat(row, AutoItemMakeTimer(), -1.0f);
            break;
        case 5:
            if (apply) SetAutoTimer(AutoTimer() + 0.2f);
            ShowFloat(row, AutoTimer(), 0.2f);
            break;
        case 6:
            if (apply) SetFeverTimer(FeverTimer() + 0.4f);
            ShowFloat(row, FeverTimer(), 0.4f);
            break;
        case 7:
            // Two values change; the row shows the speed figure, the pace is AutoCoroutineTime.
            if (apply) {
                SetAutoCoroutineTime(AutoCoroutineTime() - 0.01f);
                SetAutoMergeSpeed(AutoMergeSpeed() + 1.0f);
            }
            ShowFloat(row, AutoMergeSpeed(), 1.0f);
            break;
        default:
            platform::LogLine("UpgradCtrl: upgrade " + std::to_string(Number) + " changes no value");
            break;
    }
}

// A new upgrade falls back to level 1 and its start values. Gain and price are read back, not
// recomputed from the level, so the three keys have to be saved together.
void DataController::LoadUpgradeButton(UpgradeButton& row) {
    row.level = ReadStoredInt(row.upgradeName + "_level", 1);
    row.goldByUpgrade = ReadStoredBig(row.upgradeName + "_goldByUpgrade", BigInteger(row.startgoldByUpgrade));
    row.currentCost = ReadStoredBig(row.upgradeName + "_cost", BigInteger(row.startCurrentCost));
}

void DataController::SaveUpgradeButton(UpgradeButton& row) {
    auto& prefs = GetEngine().Prefs();
    prefs.SetInt(row.upgradeName + "_level", row.level);
    prefs.SetString(row.upgradeName + "_goldByUpgrade", row.goldByUpgrade.ToString());
    prefs.SetString(row.upgradeName + "_cost", row.currentCost.ToString());
}

GROVANTA_REGISTER(DataController) {
    using D = DataController;
    using Args = const std::vector<std::string>&;
    r.Field("upgradeButtons", &D::upgradeButtons);
    r.Op("UpgradCtrl", &D::UpgradCtrl);
    // Builds the same index-checked operation for either member function; fn is captured by value
    // because the inner lambda outlives this call.
    auto rowOp = [](void (D::*fn)(UpgradeButton&)) {
        return [fn](D& d, Args args, std::string& error) {
            int32_t i = 0;
            if (args.size() != 1 || !platform::ParseInt(args[0], i) || i < 0 ||
                static_cast<size_t>(i) >= d.upgradeButtons.size() || !d.upgradeButtons[i]) {
                error = "expects an upgrade number 0.." + std::to_string(d.upgradeButtons.size() - 1);
                return platform::Value();
            }
            (d.*fn)(*d.upgradeButtons[i]);
            return platform::Value();
        };
    };
    r.Op("LoadUpgradeButton", rowOp(&D::LoadUpgradeButton));
    r.Op("SaveUpgradeButton", rowOp(&D::SaveUpgradeButton));
}

}  // namespace grovanta
