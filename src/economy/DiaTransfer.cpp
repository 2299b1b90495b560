#include "economy/DiaTransfer.h"

#include <string>

#include "core/DataController.h"
#include "core/SceneController.h"
#include "core/Services.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

namespace {

constexpr size_t kAddOneLock = 0, kAddTenLock = 1, kExchangeLock = 2;
// Achievement counter of potions bought with diamonds.
constexpr int32_t kExchangeAchievement = 2;
DiaTransfer* instance = nullptr;

void ShowLock(const std::vector<platform::SceneObject*>& locks, size_t i, bool shown) {
    if (i < locks.size() && locks[i]) locks[i]->SetActive(shown);
}

}  // namespace

DiaTransfer* DiaTransfer::Instance() { return instance = SceneControllerOrNew(instance); }

// A component whose scene failed to build before it woke gets no OnDestroy:
// the shared pointer must not outlive it all the same.
DiaTransfer::~DiaTransfer() {
    if (instance == this) instance = nullptr;
}

void DiaTransfer::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int32_t& DiaTransfer::Count(Row row) {
    switch (row) {
        case Row::Blue:
            return BlueCount;
        case Row::Red:
            return RedCount;
        default:
            return PurpleCount;
    }
}

void DiaTransfer::TransferOpen() {
    // Every lock is shown again, so the exchange locks are drawn anew.
    ++opened_;
    for (auto* list : {&BlueList, &RedList, &PurpleList})
        for (platform::SceneObject* lock : *list)
            if (lock) lock->SetActive(true);
    const int32_t dia = DataController::Of(GetEngine())->Dia();
    // Without diamonds everything stays locked and the amounts stay as they were.
    if (dia <= 0) return;
    for (auto* list : {&BlueList, &RedList, &PurpleList}) ShowLock(*list, kAddOneLock, false);
    BlueCount = RedCount = PurpleCount = 0;
    if (dia > 9)
        for (auto* list : {&BlueList, &RedList, &PurpleList}) ShowLock(*list, kAddTenLock, false);
}

void DiaTransfer::AddOne(Row row) {
    int32_t& amount = Count(row);
    if (amount < DataController::Of(GetEngine())->Dia()) amount += 1;
}

void DiaTransfer::AddTen(Row row) {
    int32_t& amount = Count(row);
    const int32_t dia = DataController::Of(GetEngine())->Dia();
    if (amount < dia) amount += 10;
    // Ten more than the diamonds cover is taken back, so the amount never exceeds them.
    if (dia < amount) amount -= 10;
}

void DiaTransfer::Exchange(Row row) {
    DataController* data = DataController::Of(GetEngine());
    int32_t& amount = Count(row);
    if (data->Dia() < amount) return;
    if (row == Row::Purple && data->AutoItem() + amount > data->maxAutoItem()) return;
    data->SetDia(data->Dia() - amount);
    switch (row) {
        case Row::Blue:
            data->SetItemBlue(data->ItemBlue() + amount);
            break;
        case Row::Red:
            data->SetItemRed(data->ItemRed() + amount);
            break;
        case Row::Purple:
            data->SetAutoItem(data->AutoItem() + amount);
            break;
    }
    SceneServices::Of(GetEngine()).achievements->CurrentPlus(kExchangeAchievement, amount);
    amount = 0;
    // The auto item's counter is redrawn every frame by the top bar.
    if (row != Row::Purple) data->ItemTextInput();
    TransferOpen();
}

void DiaTransfer::BlueBtnx1() { AddOne(Row::Blue); }
void DiaTransfer::BlueBtnx10() { AddTen(Row::Blue); }
void DiaTransfer::BlueBtnDia() { Exchange(Row::Blue); }
void DiaTransfer::RedBtnx1() { AddOne(Row::Red); }
void DiaTransfer::RedBtnx10() { AddTen(Row::Red); }
void DiaTransfer::RedBtnDia() { Exchange(Row::Red); }
void DiaTransfer::PurpleBtnx1() { AddOne(Row::Purple); }
void DiaTransfer::PurpleBtnx10() { AddTen(Row::Purple); }
void DiaTransfer::PurpleBtnDia() { Exchange(Row::Purple); }

// The three amounts and their exchange locks change only by a press, an
// opening or a field set from outside: drawn again only then.
void DiaTransfer::Update() {
    const Shown now{{BlueCount, RedCount, PurpleCount}, GetEngine().Changes().fields, opened_};
    if (shown_ && *shown_ == now) return;
    shown_ = now;
    struct View {
        platform::Label* label;
        int32_t amount;
        std::vector<platform::SceneObject*>* locks;
    };
    for (const View& v : {View{BlueDiaText, BlueCount, &BlueList}, View{RedDiaText, RedCount, &RedList},
                          View{PurpleDiaText, PurpleCount, &PurpleList}}) {
        if (v.label) v.label->text = "x " + std::to_string(v.amount);
        ShowLock(*v.locks, kExchangeLock, v.amount <= 0);
    }
}

GROVANTA_REGISTER(DiaTransfer) {
    using T = DiaTransfer;
    r.Field("BlueList", &T::BlueList);
    r.Field("RedList", &T::RedList);
    r.Field("PurpleList", &T::PurpleList);
    r.Field("BlueCount", &T::BlueCount);
    r.Field("RedCount", &T::RedCount);
    r.Field("PurpleCount", &T::PurpleCount);
    r.Field("BlueDiaText", &T::BlueDiaText);
    r.Field("RedDiaText", &T::RedDiaText);
    r.Field("PurpleDiaText", &T::PurpleDiaText);
    r.Op("TransferOpen", &T::TransferOpen);
    r.Op("BlueBtnx1", &T::BlueBtnx1);
    r.Op("BlueBtnx10", &T::BlueBtnx10);
    r.Op("BlueBtnDia", &T::BlueBtnDia);
    r.Op("RedBtnx1", &T::RedBtnx1);
    r.Op("RedBtnx10", &T::RedBtnx10);
    r.Op("RedBtnDia", &T::RedBtnDia);
    r.Op("PurpleBtnx1", &T::PurpleBtnx1);
    r.Op("PurpleBtnx10", &T::PurpleBtnx10);
    r.Op("PurpleBtnDia", &T::PurpleBtnDia);
}

}  // namespace grovanta
