// The fever income: while fever is on, the rows pay nothing and this one
// routine of the store pays three times the total income each second.

#include "core/DataController.h"
#include "economy/IncomeLedger.h"

namespace grovanta {

namespace {

constexpr int kFeverFactor = 3;

}  // namespace

platform::Routine DataController::FeverAddGoldLoop() {
    for (;;) {
        co_await platform::Seconds(1);
        if (feverbool) IncomeLedger::Pay(GetGoldPerSec() * platform::BigInteger(kFeverFactor));
    }
}

}  // namespace grovanta
