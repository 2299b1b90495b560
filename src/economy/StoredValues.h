#pragma once

#include <cstdint>
#include <string>

#include "platform/BigInteger.h"

namespace grovanta {

// Decimal text from scene data or a field; the fallback (and one log line
// naming `what`) when it is not a non-negative integer.
platform::BigInteger ParseAmount(const std::string& text, const platform::BigInteger& fallback,
                                 const std::string& what);

}  // namespace grovanta
