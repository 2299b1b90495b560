#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <set>
#include <string>

#include "core/BigIntegerCtrl_global.h"
#include "platform/BigInteger.h"
#include "platform/Widgets.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using platform::BigInteger;

std::string Repeat(char c, size_t count) { return std::string(count, c); }
// 10 to the power `zeros`, as decimal text.
std::string PowerOfTen(size_t zeros) { return "1" + Repeat('0', zeros); }

struct LabelCase {
    std::string number;
    std::string label;
};
void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << c.number.size() << " digits -> " << c.label.substr(0, 20);
}

// The labels players see for the amounts that matter most: the edges of each
// rule (three digits, the first suffix, no rounding, the lower-case tenth
// suffix, the two-letter suffixes, the end of the table).
const LabelCase kLabels[] = {
    {"0", "0"},
    {"999", "999"},
    {"1000", "1A"},
    {"1234", "1.234A"},
    {"1050", "1.05A"},
    {"1005", "1.005A"},
    {"999999", "999.999A"},
    {"1000000", "1B"},
    {"1999999", "1.999B"},
    {"12345678901", "12.345C"},
    {PowerOfTen(30), "1j"},
    {PowerOfTen(33), "1K"},
    {PowerOfTen(78), "1Z"},
    {PowerOfTen(81), "1AA"},
    {PowerOfTen(858), "1JZ"},
    {Repeat('9', 861), "999.999JZ"},
    {PowerOfTen(861), PowerOfTen(861)},
};

class ChangeMoneyLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ChangeMoneyLabel, IsWhatTheMainScreenShows) {
    Harness game;
    EXPECT_EQ(game.Call("BigIntegerCtrl_global.ChangeMoney", GetParam().number), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Table, ChangeMoneyLabel, ::testing::ValuesIn(kLabels),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                             // Names by digit count: the numbers themselves run to 862 digits.
                             return "Digits" + std::to_string(info.param.number.size()) + "_" +
                                    std::to_string(info.index);
                         });

TEST(ChangeMoney, ShortTextComesBackUnchanged) {
    for (const char* text : {"0", "7", "42", "100", "999"})
        EXPECT_EQ(BigIntegerCtrl_global::Format(text), text);
}

TEST(ChangeMoney, NextGroupKeepsLeadingZerosAndDropsTrailingOnes) {
    const LabelCase cases[] = {
        {"1000001", "1B"},  // digits past the next group are dropped
        {"1001000", "1.001B"}, {"1010000", "1.01B"}, {"1100000", "1.1B"},
        {"1000999", "1B"},  // ... not rounded
        {"20000", "20A"},      {"20500", "20.5A"},   {"123456", "123.456A"},
        {"123450", "123.45A"}, {"999000", "999A"},
    };
    for (const auto& c : cases) EXPECT_EQ(BigIntegerCtrl_global::Format(c.number), c.label) << c.number;
}

TEST(ChangeMoney, NegativeAmountsKeepTheirSignInFrontOfTheLabel) {
    const LabelCase cases[] = {
        {"-5", "-5"},         {"-999", "-999"},     {"-1000", "-1A"},
        {"-1234", "-1.234A"}, {"-100000", "-100A"}, {"-12345678901", "-12.345C"},
    };
    for (const auto& c : cases) EXPECT_EQ(BigIntegerCtrl_global::Format(c.number), c.label) << c.number;
}

TEST(ChangeMoney, TextThatIsNotAnAmountComesBackUnchanged) {
    for (const char* text : {"", "abcd", "12a45", "1 000", "1.5e9", "+1234", "--1234", "1234\n"})
        EXPECT_EQ(BigIntegerCtrl_global::Format(text), std::string(text)) << text;
    EXPECT_EQ(BigIntegerCtrl_global::Format("-"), "-");
}

TEST(ChangeMoney, TopGroupHasOneToThreeDigitsAtEveryLength) {
    // A number of d digits keeps (d - 1) mod 3 + 1 leading digits, for every length the table covers.
    for (size_t digits = 4; digits <= 861; ++digits) {
        const std::string number = Repeat('1', digits);
        const size_t groups = (digits - 1) / 3;
        const std::string top = Repeat('1', digits - 3 * groups);
        EXPECT_EQ(BigIntegerCtrl_global::Format(number),
                  top + ".111" + BigIntegerCtrl_global::Suffixes()[groups])
            << digits << " digits";
    }
    for (size_t digits : {862u, 863u, 900u, 2000u})
        EXPECT_EQ(BigIntegerCtrl_global::Format(Repeat('4', digits)), Repeat('4', digits)) << digits;
}

TEST(ChangeMoney, EveryPowerOfAThousandNamesItsSuffix) {
    const auto& suffixes = BigIntegerCtrl_global::Suffixes();
    for (size_t k = 1; k < BigIntegerCtrl_global::kSuffixCount; ++k) {
        EXPECT_EQ(BigIntegerCtrl_global::Format(BigInteger(1000).Pow(static_cast<uint32_t>(k)).ToString()),
                  "1" + suffixes[k])
            << k;
    }
}

TEST(ChangeMoneySuffixes, TableHas287EntriesInTheirOrder) {
    const auto& suffixes = BigIntegerCtrl_global::Suffixes();
    ASSERT_EQ(suffixes.size(), 287u);
    const std::pair<size_t, const char*> fixed[] = {
        {0, ""},    {1, "A"},   {9, "I"},   {10, "j"},  {11, "K"},   {26, "Z"},   {27, "AA"},
        {52, "AZ"}, {53, "BA"}, {78, "BZ"}, {79, "CA"}, {261, "JA"}, {285, "JY"}, {286, "JZ"},
    };
    for (auto [index, suffix] : fixed) EXPECT_EQ(suffixes[index], suffix) << index;
    std::set<std::string> seen;
    for (size_t k = 1; k < suffixes.size(); ++k) {
        const std::string& s = suffixes[k];
        EXPECT_TRUE(seen.insert(s).second) << "suffix " << k << " repeats " << s;
        EXPECT_EQ(s.size(), k < 27 ? 1u : 2u) << k;
        for (char c : s) EXPECT_TRUE(k == 10 || std::isupper(static_cast<unsigned char>(c))) << k;
    }
    // Built once: the same table on every call.
    EXPECT_EQ(&BigIntegerCtrl_global::Suffixes(), &suffixes);
}

TEST(BigIntegerCtrl_global, OneFormatterPerGameAndASecondCopyRemovesItself) {
    Harness game;
    BigIntegerCtrl_global* first = BigIntegerCtrl_global::bigInteger;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, game.Find<BigIntegerCtrl_global>());

    // A lone copy takes its empty holder with it; one sharing an object only switches off.
    platform::SceneObject* lone = game.Engine().CreateObject("SecondFormatter");
    lone->AddComponent<BigIntegerCtrl_global>();
    platform::SceneObject* shared = game.Engine().CreateObject("SharedHolder");
    shared->AddComponent<platform::Label>();
    auto* sharedCopy = shared->AddComponent<BigIntegerCtrl_global>();
    game.Frames(1);
    EXPECT_EQ(BigIntegerCtrl_global::bigInteger, first);
    EXPECT_EQ(game.Engine().FindObject("SecondFormatter"), nullptr);
    EXPECT_NE(game.Engine().FindObject("SharedHolder"), nullptr);
    EXPECT_FALSE(sharedCopy->Enabled());
    EXPECT_EQ(game.Call("BigIntegerCtrl_global.ChangeMoney", "1234"), "1.234A");

    // A relaunch registers the new scene's formatter.
    game.Restart();
    EXPECT_NE(BigIntegerCtrl_global::bigInteger, nullptr);
    EXPECT_EQ(BigIntegerCtrl_global::bigInteger, game.Find<BigIntegerCtrl_global>());
}

TEST(BigIntegerCtrl_global, FormatsGoldAsTheLeavesLabelWould) {
    Harness game;
    game.Set("DataController.gold", "12345678901");
    EXPECT_EQ(game.Call("BigIntegerCtrl_global.ChangeMoney", game.Get("DataController.gold")), "12.345C");
}

}  // namespace
}  // namespace grovanta
