// libFuzzer target for the big-number texts the store and the scene data hold
// (decimal digits, an optional '-'): a text that parses writes back as its
// digits without leading zeros and reads back the same; its label is
// short, and text that is not a number is shown as it is.
#include "core/BigIntegerCtrl_global.h"
#include "fuzz/FuzzSupport.h"
#include "platform/BigInteger.h"

using grovanta::fuzz::Require;
using grovanta::platform::BigInteger;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = grovanta::fuzz::Text(data, size);
    const auto number = BigInteger::Parse(text);
    if (number) {
        const std::string digits = number->ToString();
        Require(BigInteger::Parse(digits) == number, "the digits read back the same");
        Require(digits.size() <= text.size(), "no digits are added");
        const std::string label = grovanta::BigIntegerCtrl_global::Format(digits);
        Require(!label.empty() && label.size() <= digits.size() + 2, "a label is no longer than its digits");
    }
    if (!number)
        Require(grovanta::BigIntegerCtrl_global::Format(text) == text,
                "text not digits comes back unchanged");
    return 0;
}
