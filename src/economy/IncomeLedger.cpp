#include "economy/IncomeLedger.h"

#include "core/DataController.h"
#include "core/SceneController.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

using platform::BigInteger;

IncomeLedger* IncomeLedger::Instance() {
    platform::Engine* engine = platform::Engine::Current();
    if (!engine) return nullptr;
    auto* ledger = engine->FindComponent<IncomeLedger>();
    return ledger && ledger->IsActiveAndEnabled() ? ledger : nullptr;
}

void IncomeLedger::Pay(const BigInteger& amount) {
    if (amount.IsZero()) return;
    if (IncomeLedger* ledger = Instance()) {
        ledger->Add(amount);
        return;
    }
    if (DataController* store = DataController::Instance()) store->EarnGold(amount);
}

void IncomeLedger::Add(const BigInteger& amount) {
    pending_ += amount;
    if (scheduled_) return;
    scheduled_ = true;
    StartRoutine(FlushAtEndOfFrame());
}

platform::Routine IncomeLedger::FlushAtEndOfFrame() {
    co_await platform::EndOfFrame();
    Flush();
}

void IncomeLedger::Flush() { WriteTo(DataController::Of(GetEngine())); }

void IncomeLedger::WriteTo(DataController* store) {
    scheduled_ = false;
    if (pending_.IsZero() || !store) return;
    BigInteger amount = std::move(pending_);
    pending_ = BigInteger();
    store->EarnGold(amount);
}

// Stopping the ledger ends its routine: what it holds is written at once
// instead, to the store that is still registered (a scene being unloaded
// must not create a new one).
void IncomeLedger::OnDisable() { WriteTo(OfEngine(DataController::instance, &GetEngine())); }
void IncomeLedger::OnDestroy() { WriteTo(OfEngine(DataController::instance, &GetEngine())); }

GROVANTA_REGISTER(IncomeLedger) {
    r.ReadOnly("Pending", &IncomeLedger::Pending);
    r.Op("Flush", &IncomeLedger::Flush);
}

}  // namespace grovanta
