#include "ui/UIManager.h"

#include "core/BigIntegerCtrl_global.h"
#include "core/DataController.h"
#include "platform/Registry.h"

namespace grovanta {

namespace {

// "Total: " + amount + "/s", built by appending (GCC 12 warns falsely on the sum).
std::string TotalText(const std::string& amount) {
    std::string text = "Total: ";
    text.append(amount).append("/s");
    return text;
}

std::string Ratio(int32_t have, int32_t most) {
    std::string text = std::to_string(have);
    text.append("/").append(std::to_string(most));
    return text;
}

}  // namespace

const std::string& UIManager::Format(const platform::BigInteger& value, Shown& shown) {
    if (!shown.valid || !(shown.value == value)) {
        shown.value = value;
        shown.text = BigIntegerCtrl_global::Format(value.ToString());
        shown.valid = true;
    }
    return shown.text;
}

void UIManager::Update() {
    DataController* data = DataController::Instance();
    // Gold keeps its decimal text; it is only formatted again when that changed.
    const std::string& decimal = data->GoldText();
    if (goldText_.empty() || decimal != goldDecimal_) {
        goldDecimal_ = decimal;
        goldText_ = BigIntegerCtrl_global::Format(decimal);
    }
    if (goldDisplayer) goldDisplayer->text = goldText_;

    const std::string& perSec = Format(data->GetGoldPerSec(), perSec_);
    if (goldPerSecDisplayer) goldPerSecDisplayer->text = TotalText(perSec);
    if (Sp_goldPerSecDisplayer)
        Sp_goldPerSecDisplayer->text = TotalText(Format(data->Sp_GetGoldPerSec(), spPerSec_));
    if (TreeCountDisplayer) TreeCountDisplayer->text = Ratio(data->AllTreeCount, data->maxAllTree());
    if (autoDisplayer) autoDisplayer->text = Ratio(data->AutoItem(), data->maxAutoItem());
    if (DiaDisplayer) {
        std::string text = "x";
        DiaDisplayer->text = text.append(std::to_string(data->Dia()));
    }
    OffgoldPerSecStr = perSec;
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
