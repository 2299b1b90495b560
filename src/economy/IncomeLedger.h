#pragma once

#include "platform/BigInteger.h"
#include "platform/Component.h"

namespace grovanta {

class DataController;

// Collects the leaves that the one-second income routines pay within one
// frame and writes them to `gold` once, at the end of that frame. Sixty rows
// that pay in the same frame so cost one store write instead of sixty; the
// payment is still in the store before the frame is over, and a reload or
// kill between frames loses nothing.
class IncomeLedger : public platform::Component {
  public:
    GROVANTA_COMPONENT(IncomeLedger)
    using BigInteger = platform::BigInteger;

    // The scene's ledger, or null (then payments go straight to the store).
    static IncomeLedger* Instance();
    // Adds `amount` to gold: through the scene's ledger if there is one.
    static void Pay(const BigInteger& amount);

    // Leaves paid this frame and not yet written.
    const BigInteger& Pending() const { return pending_; }
    // Writes the pending leaves now.
    void Flush();

    void OnDisable() override;
    void OnDestroy() override;

  private:
    platform::Routine FlushAtEndOfFrame();
    void Add(const BigInteger& amount);
    void WriteTo(DataController* store);

    BigInteger pending_;
    bool scheduled_ = false;
};

}  // namespace grovanta
