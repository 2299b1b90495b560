#pragma once

#include <cstdint>
#include <string>

#include "platform/BigInteger.h"

namespace grovanta {

// Reads of the rows' own keys. A key that holds something other than what
// its write stores (text that is not a number, a value of another type)
// reads as the default and logs one line naming the key, so a damaged save
// costs that one value, not the game.

// A non-negative integer stored as decimal text, read by the store's one
// reader of big numbers: a bad value is logged once, not on every read.
platform::BigInteger ReadStoredBig(const std::string& key, const platform::BigInteger& fallback);
int32_t ReadStoredInt(const std::string& key, int32_t fallback);

// Decimal text from scene data or a field; the fallback (and one log line
// naming `what`) when it is not a non-negative integer.
platform::BigInteger ParseAmount(const std::string& text, const platform::BigInteger& fallback,
                                 const std::string& what);

}  // namespace grovanta
