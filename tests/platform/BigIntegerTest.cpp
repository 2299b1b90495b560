/*
 * Checks BigInteger against decimal text, since its values outgrow the built-in integers. Operands
 * too large for a literal enter through Big, which parses a string, and the tables compare results
 * through ToString. Further tests cover mixing with plain integers, the limits of conversion in
 * both directions and ordering by value.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/BigInteger.h"
#include "platform/TempFolder.h"

namespace grovanta::platform {
namespace {

BigInteger Big(const std::string& text) {
    auto value = BigInteger::Parse(text);
    EXPECT_TRUE(value) << text;
    // EXPECT_TRUE does not stop the test, so a failed parse goes on with zero instead of reading
    // an empty optional.
    return value.value_or(BigInteger());
}

TEST(BigInteger, ArithmeticTable) {
    struct Case {
        std::string a;
        char op;
        std::string b, expected;
    };
    const Case cases[] = {
        {"0", '+', "0", "0"},
        {"99999999999999999999", '+', "1", "100000000000000000000"},
        {"-5", '+', "3", "-2"},
        {"100000000000000000000", '-', "1", "99999999999999999999"},
        {"3", '-', "10", "-7"},
        {"123456789012345678901234567890", '*', "987654321098765432109876543210",
         "121932631137021795226185032733622923332237463801111263526900"},
        {"-4", '*', "25", "-100"},
        {"0", '*', "-25", "0"},
        {"7", '/', "2", "3"},
        {"-7", '/', "2", "-3"},
        {"7", '/', "-2", "-3"},
        {"-7", '/', "-2", "3"},
        {"1", '/', "2", "0"},
        {"121932631137021795226185032733622923332237463801111263526900", '/',
         "987654321098765432109876543210", "123456789012345678901234567890"},
        {"12345", '/', "0", "0"},
        {"-12345", '/', "0", "0"},
    };
    for (const Case& c : cases) {
        BigInteger a = Big(c.a), b = Big(c.b);
        // Division cuts towards zero, so -7 / 2 is -3 and not -4, and dividing by zero gives 0
        // rather than a fault. A zero product has no sign: 0 * -25 prints 0.
        BigInteger result = c.op == '+' ? a + b : c.op == '-' ? a - b : c.op == '*' ? a * b : a / b;
        EXPECT_EQ(result.ToString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

TEST(BigInteger, CompoundAssignmentMatchesOperators) {
    // The value runs 10, 15, 12, 48 and ends at 48 / 6 = 8.
    BigInteger gold = 10;
    gold += 5;
    gold -= 3;
    gold *= 4;
    gold /= 6;
    EXPECT_EQ(gold, 8);
    EXPECT_EQ(-gold, -8);
}

TEST(BigInteger, MixesWithPlainIntegers) {
    BigInteger gold = 10;
    EXPECT_EQ(gold + 5, 15);
    EXPECT_EQ(5 + gold, 15);
    EXPECT_EQ(100 - gold, 90);
    EXPECT_EQ(gold * int64_t{3}, 30);
    // Evaluated left to right: 7 / 2 is cut to 3, then doubled to 6, where exact division would
    // give 7.
    EXPECT_EQ(BigInteger(7) / 2 * 2, 6);
    EXPECT_TRUE(gold < 11u && gold > -1);
}

TEST(BigInteger, PowTable) {
    struct Case {
        std::string base;
        uint32_t exponent;
        std::string expected;
    };
    const Case cases[] = {
        {"0", 0, "1"},
        {"5", 0, "1"},
        {"0", 3, "0"},
        {"-3", 3, "-27"},
        {"-3", 2, "9"},
        {"2", 64, "18446744073709551616"},
        {"10", 30, "1" + std::string(30, '0')},
    };
    // Exponent 0 gives 1 even for base 0, and 2^64 is the first power of two beyond uint64_t.
    for (const Case& c : cases) {
        EXPECT_EQ(Big(c.base).Pow(c.exponent).ToString(), c.expected) << c.base << '^' << c.exponent;
    }
    EXPECT_EQ(BigInteger(10).Pow(859).ToString().size(), 860u);
}

TEST(BigInteger, ParseRejectsAnythingButSignAndDigits) {
    for (const char* text : {"", "-", "12a", " 1", "1 ", "+1", "1-", "--1", "1.5", "1e5", "0x10", "١٢"}) {
        EXPECT_EQ(BigInteger::Parse(text), std::nullopt) << '"' << text << '"';
    }
    // The literal is split because \0 followed directly by 3 would be read as the octal escape
    // \03. The explicit length of 4 carries the view past the NUL, so the parser has to refuse it
    // as a character and not take it for the end.
    EXPECT_EQ(BigInteger::Parse(std::string_view("12\0"
                                                 "3",
                                                 4)),
              std::nullopt);
}

TEST(BigInteger, ParseAcceptsSignedDigits) {
    struct Case {
        std::string text, canonical;
    };
    const Case cases[] = {
        {"0", "0"}, {"-0", "0"}, {"007", "7"}, {"-12", "-12"}, {"4294967296", "4294967296"}};
    // Leading zeros and the sign of -0 do not survive, so equal numbers have one text.
    for (const Case& c : cases) EXPECT_EQ(Big(c.text).ToString(), c.canonical) << c.text;
}

TEST(BigInteger, ParseReadsOnlyTheGivenView) {
    std::string text = "12345";
    // The view has no terminator after 123; reading on to the string's NUL would give 12345.
    EXPECT_EQ(BigInteger::Parse(std::string_view(text).substr(0, 3)), 123);
}

TEST(BigInteger, LongNumbersRoundTrip) {
    const std::string digits = testing::LongDigits();
    EXPECT_EQ(Big(digits).ToString(), digits);
    EXPECT_EQ(Big("-" + digits).ToString(), "-" + digits);
    EXPECT_EQ((Big(digits) + 1 - 1).ToString(), digits);
}

TEST(BigInteger, ConvertsFromEveryIntegerWidth) {
    EXPECT_EQ(BigInteger(std::numeric_limits<int32_t>::min()).ToString(), "-2147483648");
    // The magnitude here is 2^63, one more than int64_t can hold as a positive number, so negating
    // the argument in its own type would overflow.
    EXPECT_EQ(BigInteger(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigInteger(std::numeric_limits<int64_t>::max()).ToString(), "9223372036854775807");
    EXPECT_EQ(BigInteger(std::numeric_limits<uint64_t>::max()).ToString(), "18446744073709551615");
    EXPECT_EQ(BigInteger(static_cast<uint8_t>(200)).ToString(), "200");
    EXPECT_EQ(BigInteger().ToString(), "0");
}

TEST(BigInteger, ToInt64OnlyWhenItFits) {
    EXPECT_EQ(BigInteger(std::numeric_limits<int64_t>::min()).ToInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Big("9223372036854775807").ToInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Big("9223372036854775808").ToInt64(), std::nullopt);
    EXPECT_EQ(Big("-9223372036854775809").ToInt64(), std::nullopt);
}

TEST(BigInteger, ComparesByValue) {
    const std::string digits = testing::LongDigits();
    EXPECT_LT(Big("-" + digits), BigInteger(-1));
    EXPECT_LT(BigInteger(-1), BigInteger(0));
    EXPECT_LT(BigInteger(5), Big(digits));
    EXPECT_GT(Big(digits), Big(digits) - 1);
    EXPECT_EQ(Big("-0"), BigInteger(0));
    EXPECT_NE(Big(digits), Big(digits) + 1);
    EXPECT_TRUE(Big("100") >= 100);
    EXPECT_EQ(BigInteger(3) <=> BigInteger(3), std::strong_ordering::equal);
    EXPECT_EQ(BigInteger(-3).Sign(), -1);
    EXPECT_TRUE(BigInteger(0).IsZero());
}

}  // namespace
}  // namespace grovanta::platform
