#include "economy/RowIncome.h"

#include "core/DataController.h"
#include "economy/IncomeLedger.h"
#include "economy/StoredValues.h"
#include "platform/Engine.h"

namespace grovanta {

using platform::BigInteger;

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

void ShowRowName(platform::Label* nameText, const std::string& titleString, const std::string& itemName) {
    const std::string& name = titleString.empty() ? itemName : titleString;
    if (nameText && nameText->text != name) nameText->text = name;
}

platform::Routine PayRowIncomeEverySecond(platform::Engine& engine, const bool& isPurchased,
                                          std::function<const BigInteger&()> amount) {
    double due = engine.Time();
    for (;;) {
        DataController* store = DataController::Instance();
        if (isPurchased && !store->feverbool) IncomeLedger::Pay(amount());
        due += 1.0;
        co_await platform::Seconds(due - engine.Time());
    }
}

}  // namespace grovanta
