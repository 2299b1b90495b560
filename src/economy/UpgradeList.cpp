#include "economy/UpgradeList.h"

#include <cmath>
#include <iterator>
#include <string>

#include "core/DataController.h"
#include "core/StoredProperties.h"
#include "economy/ForestLinks.h"
#include "economy/RowOps.h"
#include "economy/UpgradeButton.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/UnreadValues.h"

namespace grovanta {

using platform::BigInteger;

namespace {

// What one purchase of an upgrade changes: row i of the list is upgrade i.
struct UpgradeRule {
    // The value the row shows, and what one purchase adds to it (an integer
    // value always grows by 1).
    const StoredProperty* value;
    float step;
    // A value changed first that the row does not show, or null.
    const StoredProperty* alsoValue = nullptr;
    float alsoStep = 0;
    // Runs after every apply and show: the capacity upgrades restart their refill gauges.
    void (*after)(DataController&) = nullptr;
};

constexpr UpgradeRule kUpgradeRules[] = {
    {&IntProperty("maxAllTree"), 1},
    {&IntProperty("maxCoolTree"), 1, nullptr, 0, ForestShowTreeRefillGauge},
    {&FloatProperty("coolDownTime"), -0.1f},
    {&IntProperty("maxAutoItem"), 1, nullptr, 0, ForestShowAutoRefillGauge},
    {&FloatProperty("AutoItemMakeTimer"), -1.0f},
    {&FloatProperty("AutoTimer"), 0.2f},
    {&FloatProperty("FeverTimer"), 0.4f},
    // The row shows the speed figure; the pace auto-merge keeps is AutoCoroutineTime.
    {&FloatProperty("AutoMergeSpeed"), 1.0f, &FloatProperty("AutoCoroutineTime"), -0.01f},
};

// To the nearest hundredth, as the row shows its float values.
float Hundredths(float value) { return std::round(value * 100.0f) / 100.0f; }

void Step(DataController& store, const StoredProperty& value, float step) {
    if (value.type == StoredType::Int)
        store.SetInt(value, store.Int(value) + static_cast<int32_t>(step));
    else
        store.SetFloat(value, store.Float(value) + step);
}

// The value now and after one more purchase: an integer as it is, a float in hundredths.
void Show(UpgradeButton& row, DataController& store, const UpgradeRule& rule) {
    if (rule.value->type == StoredType::Int) {
        const int32_t value = store.Int(*rule.value);
        row.maxValue = static_cast<float>(value);
        row.nextmaxValue = static_cast<float>(value) + 1.0f;
    } else {
        const float value = store.Float(*rule.value);
        row.maxValue = Hundredths(value);
        row.nextmaxValue = Hundredths(value + rule.step);
    }
}

}  // namespace

UpgradeList* UpgradeList::Of(DataController& store) { return store.Object().GetComponent<UpgradeList>(); }

void UpgradeList::CollectRows() {
    barList_B.clear();
    if (Root_B)
        for (size_t i = 0; i < Root_B->ChildCount(); ++i) barList_B.push_back(Root_B->GetChild(i));
    upgradeButtons.clear();
    for (SceneObject* bar : barList_B) {
        SceneObject* holder = bar ? bar->FindDeep("Upgrade") : nullptr;
        upgradeButtons.push_back(holder ? holder->GetComponent<UpgradeButton>() : nullptr);
    }
    for (size_t i = 0; i < upgradeButtons.size(); ++i) UpgradCtrl(static_cast<int32_t>(i));
}

void UpgradeList::UpgradCtrl(int32_t Number) {
    if (Number < 0 || static_cast<size_t>(Number) >= upgradeButtons.size() || !upgradeButtons[Number]) {
        platform::LogLine("UpgradCtrl: there is no upgrade " + std::to_string(Number));
        return;
    }
    if (static_cast<size_t>(Number) >= std::size(kUpgradeRules)) {
        platform::LogLine("UpgradCtrl: upgrade " + std::to_string(Number) + " changes no value");
        return;
    }
    UpgradeButton& row = *upgradeButtons[Number];
    const UpgradeRule& rule = kUpgradeRules[Number];
    DataController& store = *DataController::Of(GetEngine());
    if (row.startcheck) {
        if (rule.alsoValue) Step(store, *rule.alsoValue, rule.alsoStep);
        Step(store, *rule.value, rule.step);
    }
    Show(row, store, rule);
    if (rule.after) rule.after(store);
}

void UpgradeList::LoadUpgradeButton(UpgradeButton& row) {
    DataController& store = *DataController::Of(row.GetEngine());
    row.level = platform::ReadIntOrKeep(row.GetEngine().Prefs(), row.upgradeName + "_level", 1, 0);
    row.goldByUpgrade =
        store.StoredBig(row.upgradeName + "_goldByUpgrade", BigInteger(row.startgoldByUpgrade));
    row.currentCost = store.StoredBig(row.upgradeName + "_cost", BigInteger(row.startCurrentCost));
}

void UpgradeList::SaveUpgradeButton(UpgradeButton& row) {
    DataController& store = *DataController::Of(row.GetEngine());
    store.GetEngine().Prefs().SetInt(row.upgradeName + "_level", row.level);
    store.SetStoredBig(row.upgradeName + "_goldByUpgrade", row.goldByUpgrade);
    store.SetStoredBig(row.upgradeName + "_cost", row.currentCost);
}

// The store answers for the upgrade list's fields and operations, as it always has.
GROVANTA_REGISTER(DataController) {
    using D = DataController;
    r.Computed("Root_B", [](D& d) { return platform::detail::ToValue(ListMember(d, &UpgradeList::Root_B)); });
    r.Computed("barList_B",
               [](D& d) { return platform::detail::ToValue(ListMember(d, &UpgradeList::barList_B)); });
    r.Computed("upgradeButtons",
               [](D& d) { return platform::detail::ToValue(ListMember(d, &UpgradeList::upgradeButtons)); });
    r.Op("UpgradCtrl", [](D& d, RowArgs args, std::string& error) {
        int32_t number = 0;
        if (args.size() != 1)
            error = "expects 1 argument(s), got " + std::to_string(args.size());
        else if (!platform::ParseInt(args[0], number))
            error = "bad argument 1: " + args[0];
        else if (UpgradeList* list = UpgradeList::Of(d))
            list->UpgradCtrl(number);
        else
            platform::LogLine("UpgradCtrl: there is no upgrade " + std::to_string(number));
        return platform::Value();
    });
    r.Op("LoadUpgradeButton", [](D& d, RowArgs a, std::string& e) {
        return RowOp(a, e, ListMember(d, &UpgradeList::upgradeButtons), "an upgrade number",
                     UpgradeList::LoadUpgradeButton);
    });
    r.Op("SaveUpgradeButton", [](D& d, RowArgs a, std::string& e) {
        return RowOp(a, e, ListMember(d, &UpgradeList::upgradeButtons), "an upgrade number",
                     UpgradeList::SaveUpgradeButton);
    });
}

// What the scene gives the list: its bars' parent.
GROVANTA_REGISTER(UpgradeList) { r.Field("Root_B", &UpgradeList::Root_B); }

}  // namespace grovanta
