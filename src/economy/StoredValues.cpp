/*
 * Parses an amount from text: "0" and larger whole numbers are returned, while "-5" or unreadable
 * text is logged and replaced by the fallback.
 */
#include "economy/StoredValues.h"

#include "platform/Log.h"

namespace grovanta {

using platform::BigInteger;

BigInteger ParseAmount(const std::string& text, const BigInteger& fallback, const std::string& what) {
    auto parsed = BigInteger::Parse(text);
    if (parsed && parsed->Sign() >= 0) return *parsed;
    platform::LogLine(what + " \"" + text + "\" is not a non-negative whole number; using " +
                      fallback.ToString());
    return fallback;
}

}  // namespace grovanta
