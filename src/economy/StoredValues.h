#pragma once

#include <cstdint>
#include <string>

#include "platform/BigInteger.h"

namespace grovanta {

// Reads of the rows' own integer keys (their big numbers are read through
// DataController::StoredBig). A key that holds a value of another type reads
// as the default and logs one line naming the key, so a damaged save costs
// that one value, not the game.
int32_t ReadStoredInt(const std::string& key, int32_t fallback);

// Decimal text from scene data or a field; the fallback (and one log line
// naming `what`) when it is not a non-negative integer.
platform::BigInteger ParseAmount(const std::string& text, const platform::BigInteger& fallback,
                                 const std::string& what);

}  // namespace grovanta
