#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/BigInteger.h"
#include "platform/Routine.h"
#include "platform/Widgets.h"

namespace platform {
class Engine;
}

namespace grovanta {

// What the tree-list rows (ItemButton, SpecialButton) share: the income of
// the row, its name label and its one-second payment.

// goldPerSec x TreeCount, recomputed only when one of them changed.
class RowIncome {
  public:
    const platform::BigInteger& Of(const platform::BigInteger& goldPerSec, int32_t treeCount);

  private:
    platform::BigInteger rate_, income_;
    int32_t count_ = 0;
    bool valid_ = false;
};

// Shows the row's name in the player's language, or itemName while there is none.
void ShowRowName(platform::Label* nameText, const std::string& titleString, const std::string& itemName);

// Pays amount() once a second from now, while the row is bought and no fever
// runs (fever pays for all rows). Each payment is due one second after the
// one before, counted from the start, so a frame that ends past the second
// does not push the next one.
platform::Routine PayRowIncomeEverySecond(platform::Engine& engine, const bool& isPurchased,
                                          std::function<const platform::BigInteger&()> amount);

}  // namespace grovanta
