/*
 * Holds what the tree-list rows share: a cached income, the starting rate, the name label and the
 * one-second payment. A row hands its isPurchased flag and its amount to the payment routine,
 * which pays into IncomeLedger while no fever runs.
 */
#include "economy/RowIncome.h"

#include "core/DataController.h"
#include "economy/IncomeLedger.h"
#include "economy/StoredValues.h"
#include "forest/TileSavePosition.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

using platform::BigInteger;

// The result refers to the cached income_, so a later call with other values changes what the
// caller holds.
const BigInteger& RowIncome::Of(const BigInteger& goldPerSec, int32_t treeCount) {
    if (!valid_ || count_ != treeCount || rate_ != goldPerSec) {
        rate_ = goldPerSec;
        count_ = treeCount;
        income_ = goldPerSec * BigInteger(treeCount);
        valid_ = true;
    }
    return income_;
}

void TreeRow::ParseStartGoldPerSec() {
    startGoldPerSec = ParseAmount(startGoldPerSecStr, BigInteger(10), itemName + " startGoldPerSecStr");
}

void TreeRow::ShowName() {
    const std::string& name = titleString.empty() ? itemName : titleString;
    // A changed count means some field was set from outside, perhaps the label's text, so the
    // label is compared again even if the name is the same.
    const uint64_t fields = GetEngine().FieldSets();
    if (shownNameValid_ && shownNameLabel_ == NameText && shownNameFields_ == fields && shownName_ == name)
        return;
    if (NameText && NameText->text != name) NameText->text = name;
    shownName_ = name;
    shownNameLabel_ = NameText;
    shownNameFields_ = fields;
    shownNameValid_ = true;
}

// isPurchased is held by reference, so a purchase takes effect at the next payment; the row must
// outlive the routine.
platform::Routine PayRowIncomeEverySecond(platform::Engine& engine, const bool& isPurchased,
                                          std::function<const BigInteger&()> amount) {
    double due = engine.Time();
    for (;;) {
        DataController* store = DataController::Of(engine);
        if (isPurchased && !store->feverbool) IncomeLedger::Pay(amount());
        due += 1.0;
        // If the payment due at 1.0 runs at 1.3, the next is due at 2.0 and the wait is 0.7
        // seconds.
        co_await platform::Seconds(due - engine.Time());
    }
}

GROVANTA_REGISTER_BASE(TreeRow) {
    using B = TreeRow;
    r.Field("NameText", &B::NameText);
    r.Field("GoldPerSecText", &B::GoldPerSecText);
    r.Field("TreeCount", &B::TreeCount);
    r.Field("itemBuyLcok", &B::itemBuyLcok);
    r.Field("itemNum", &B::itemNum);
    r.Field("itemName", &B::itemName);
    r.Field("currentCost", &B::currentCost);
    r.Field("goldPerSec", &B::goldPerSec);
    r.Field("startGoldPerSecStr", &B::startGoldPerSecStr);
    r.Field("startGoldPerSec", &B::startGoldPerSec);
    r.Field("upgradePow", &B::upgradePow);
    r.Field("costPow", &B::costPow);
    r.Field("isPurchased", &B::isPurchased);
    r.Field("tileSavePosition", &B::tileSavePosition);
    r.Field("titleString", &B::titleString);
}

}  // namespace grovanta
