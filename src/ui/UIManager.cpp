/*
 * Keeps the main screen's totals in step with DataController by polling it every frame. Each value
 * passes through a Shown cache that rebuilds its text only when the value differs from the last
 * one. The result is then assigned to the label, if the scene has one. The two incomes go through
 * Refresh, which caches the amount and the finished line together.
 */
#include "ui/UIManager.h"

#include "core/BigIntegerCtrl_global.h"
#include "core/DataController.h"
#include "platform/Registry.h"
#include "ui/Texts.h"

namespace grovanta {

namespace {

// "Total: " + amount + "/s", built by appending (GCC 12 warns falsely on the sum).
std::string TotalText(const std::string& amount) {
    std::string text = Text("fixed", "totalText");
    text.append(amount).append("/s");
    return text;
}

std::string Ratio(int32_t have, int32_t most) {
    std::string text = std::to_string(have);
    text.append("/").append(std::to_string(most));
    return text;
}

}  // namespace

// Get runs the lambda only on a miss, so `changed` tells whether the total line is stale as well.
// The returned reference is the caller's own `income`, so it stays valid after Refresh is called
// for another one.
const UIManager::Income& UIManager::Refresh(const platform::BigInteger& value, Income& income) {
    bool changed = false;
    const std::string& amount = income.amount.Get(value, [&] {
        changed = true;
        return BigIntegerCtrl_global::Format(value.ToString());
    });
    if (changed) income.total = TotalText(amount);
    return income;
}

void UIManager::Update() {
    DataController* data = DataController::Of(GetEngine());
    // Gold keeps its decimal text; it is only formatted again when that changed.
    const std::string& decimal = data->GoldText();
    // The key is the decimal text itself, so an unchanged amount costs a string comparison instead
    // of a new format.
    const std::string& gold = gold_.Get(decimal, [&] { return BigIntegerCtrl_global::Format(decimal); });
    if (goldDisplayer) goldDisplayer->text = gold;

    const Income& perSec = Refresh(data->GetGoldPerSec(), perSec_);
    if (goldPerSecDisplayer) goldPerSecDisplayer->text = perSec.total;
    if (Sp_goldPerSecDisplayer)
        Sp_goldPerSecDisplayer->text = Refresh(data->Sp_GetGoldPerSec(), spPerSec_).total;
    // A missing label skips its getters and its cache too; the cache then catches up on the first
    // frame that has a label.
    if (TreeCountDisplayer) {
        const std::pair<int32_t, int32_t> trees{data->AllTreeCount, data->maxAllTree()};
        TreeCountDisplayer->text = trees_.Get(trees, [&] { return Ratio(trees.first, trees.second); });
    }
    if (autoDisplayer) {
        const std::pair<int32_t, int32_t> autos{data->AutoItem(), data->maxAutoItem()};
        autoDisplayer->text = autos_.Get(autos, [&] { return Ratio(autos.first, autos.second); });
    }
    if (DiaDisplayer) {
        const int32_t dia = data->Dia();
        DiaDisplayer->text = dia_.Get(dia, [&] {
            std::string text = "x";
            return text.append(std::to_string(dia));
        });
    }
    // Takes the bare formatted amount, without the total word and "/s", and is set even when no
    // income label exists.
    OffgoldPerSecStr = perSec.amount.text;
}

GROVANTA_REGISTER(UIManager) {
    using U = UIManager;
    r.Field("goldDisplayer", &U::goldDisplayer);
    r.Field("goldPerDisplayer", &U::goldPerDisplayer);
    r.Field("TreeCountDisplayer", &U::TreeCountDisplayer);
    r.Field("goldPerSecDisplayer", &U::goldPerSecDisplayer);
    r.Field("OffgoldPerSecStr", &U::OffgoldPerSecStr);
    r.Field("Sp_goldPerSecDisplayer", &U::Sp_goldPerSecDisplayer);
    r.Field("autoDisplayer", &U::autoDisplayer);
    r.Field("DiaDisplayer", &U::DiaDisplayer);
}

}  // namespace grovanta
