/*
 * Checks how an amount written as decimal text becomes a short label: one to three leading digits,
 * the next three after a point with trailing zeros dropped, and a suffix picked by the number of
 * three-digit groups behind the top one. The parameterized table goes through a running game by
 * way of the Harness, while the ChangeMoney tests call the static Format directly. SuffixNames()
 * is a separate handwritten list, so the labels and the table from Suffixes() are compared with
 * something the formatter did not produce. The closing tests turn to the component itself: which
 * copy stays registered in bigInteger, what becomes of further copies, and what a restart does.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// Both sides are exact text. An amount beyond the suffix table has itself as its label, so the two
// fields are then equal, and the test name generator relies on that.
struct LabelCase {
    std::string number;
    std::string label;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LabelCase. The label is cut to 20 characters because a plain one can run to 862 digits; substr
// accepts shorter labels as they are.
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
    // Either side of each change of suffix family, worked out by hand: 10^(3k)
    // is "1" and suffix k; 3k nines are "999.999" and suffix k - 1.
    {"1002003004", "1.002C"},
    {"45006000", "45.006B"},
    {PowerOfTen(27), "1I"},
    {Repeat('9', 30), "999.999I"},
    {Repeat('9', 33), "999.999j"},
    {Repeat('9', 81), "999.999Z"},
    {"12" + Repeat('0', 81), "12AA"},
    {PowerOfTen(156), "1AZ"},
    {Repeat('9', 159), "999.999AZ"},
    {PowerOfTen(159), "1BA"},
    {PowerOfTen(234), "1BZ"},
    {PowerOfTen(237), "1CA"},
    {Repeat('9', 783), "999.999IZ"},
    {PowerOfTen(783), "1JA"},
    {PowerOfTen(855), "1JY"},
    {Repeat('9', 858), "999.999JY"},
    {"305" + Repeat('0', 855) + "007", "305JZ"},
    {"4050" + Repeat('0', 855), "4.05JZ"},
    {Repeat('9', 862), Repeat('9', 862)},
};

class ChangeMoneyLabel : public ::testing::TestWithParam<LabelCase> {};

// Each row starts a game of its own and calls the method by its registered name, so the name and
// the passing of text arguments are covered together with the formatting.
TEST_P(ChangeMoneyLabel, IsWhatTheMainScreenShows) {
    Harness game;
    EXPECT_EQ(game.Call("BigIntegerCtrl_global.ChangeMoney", GetParam().number), GetParam().label);
}

// GoogleTest wants parameter names that are unique and made of letters, digits and underscores.
// The digit count keeps rows apart: 1000 becomes Digits4_1A and 1234 becomes Digits4_1_234A.
INSTANTIATE_TEST_SUITE_P(Table, ChangeMoneyLabel, ::testing::ValuesIn(kLabels),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                             // Digit count and label: the numbers themselves run to 862 digits.
                             const LabelCase& c = info.param;
                             // An unabbreviated amount would put all its digits in the name, so it
                             // is cut to three: 862 nines give Digits862_Plain999. Up to three
                             // digits the label is short enough to be used whole.
                             std::string label = c.label == c.number && c.number.size() > 3
                                                     ? "Plain" + c.number.substr(0, 3)
                                                     : c.label;
                             // A point is not allowed in a test name, so 1.05A turns into 1_05A.
                             for (char& ch : label)
                                 if (ch == '.') ch = '_';
                             return "Digits" + std::to_string(c.number.size()) + "_" + label;
                         });

TEST(ChangeMoney, ShortTextComesBackUnchanged) {
    for (const char* text : {"0", "7", "42", "100", "999"})
        EXPECT_EQ(BigIntegerCtrl_global::Format(text), text);
}

// Only the group right after the top one is shown. 1001000 splits into 1, 001 and 000 and reads
// 1.001B, because the zeros in front carry place value; 1100000 has 100 there and reads 1.1B; a
// group of 000 leaves no point at all.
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

// The sign must not count as a digit when the groups are formed: -100000 has six digits, so the
// top group is 100 and the label is -100A.
TEST(ChangeMoney, NegativeAmountsKeepTheirSignInFrontOfTheLabel) {
    const LabelCase cases[] = {
        {"-5", "-5"},         {"-999", "-999"},     {"-1000", "-1A"},
        {"-1234", "-1.234A"}, {"-100000", "-100A"}, {"-12345678901", "-12.345C"},
    };
    for (const auto& c : cases) EXPECT_EQ(BigIntegerCtrl_global::Format(c.number), c.label) << c.number;
}

// Most of these are longer than three characters, so a formatter that looked at length alone would
// cut them up and add a suffix. One leading minus is accepted, but a plus, a second minus, a
// space, a point or a line break makes the text something other than an amount.
TEST(ChangeMoney, TextThatIsNotAnAmountComesBackUnchanged) {
    for (const char* text : {"", "abcd", "12a45", "1 000", "1.5e9", "+1234", "--1234", "1234\n"})
        EXPECT_EQ(BigIntegerCtrl_global::Format(text), std::string(text)) << text;
    // A sign with no digits behind it is not an amount either.
    EXPECT_EQ(BigIntegerCtrl_global::Format("-"), "-");
}

// The suffixes of the powers of 1000, written out by hand: "j" is the one
// lower-case entry, then the two-letter names "AA" to "JZ".
const std::vector<std::string>& SuffixNames() {
    // Built on the first call and kept, so the reference handed out stays valid for the whole run.
    static const std::vector<std::string> names = [] {
        const char* text =
            "A B C D E F G H I j K L M N O P Q R S T U V W X Y Z "
            "AA AB AC AD AE AF AG AH AI AJ AK AL AM AN AO AP AQ AR AS AT AU AV AW AX AY AZ "
            "BA BB BC BD BE BF BG BH BI BJ BK BL BM BN BO BP BQ BR BS BT BU BV BW BX BY BZ "
            "CA CB CC CD CE CF CG CH CI CJ CK CL CM CN CO CP CQ CR CS CT CU CV CW CX CY CZ "
            "DA DB DC DD DE DF DG DH DI DJ DK DL DM DN DO DP DQ DR DS DT DU DV DW DX DY DZ "
            "EA EB EC ED EE EF EG EH EI EJ EK EL EM EN EO EP EQ ER ES ET EU EV EW EX EY EZ "
            "FA FB FC FD FE FF FG FH FI FJ FK FL FM FN FO FP FQ FR FS FT FU FV FW FX FY FZ "
            "GA GB GC GD GE GF GG GH GI GJ GK GL GM GN GO GP GQ GR GS GT GU GV GW GX GY GZ "
            "HA HB HC HD HE HF HG HH HI HJ HK HL HM HN HO HP HQ HR HS HT HU HV HW HX HY HZ "
            "IA IB IC ID IE IF IG IH II IJ IK IL IM IN IO IP IQ IR IS IT IU IV IW IX IY IZ "
            "JA JB JC JD JE JF JG JH JI JJ JK JL JM JN JO JP JQ JR JS JT JU JV JW JX JY JZ";
        // Index 0 is taken by the amounts below 1000, which have no suffix. That makes index k the
        // suffix of 1000 to the power k, and the total 1 + 26 + 10 * 26 = 287.
        std::vector<std::string> list{""};
        std::istringstream words(text);
        for (std::string w; words >> w;) list.push_back(w);
        return list;
    }();
    return names;
}

TEST(ChangeMoney, TopGroupOfOneToThreeDigitsBeforeEachCountOfGroups) {
    // The loop below runs to the end of the handwritten list, so a word left out there would shift
    // the later suffixes. With k = 2 and a top group of 11 the input is eight ones and the label
    // is 11.111B.
    ASSERT_EQ(SuffixNames().size(), 287u);
    // One to three leading digits, then k groups of three: suffix k, at every length up to 861 digits.
    for (size_t k = 1; k < SuffixNames().size(); ++k)
        for (const std::string top : {"1", "11", "111"})
            EXPECT_EQ(BigIntegerCtrl_global::Format(top + Repeat('1', 3 * k)),
                      top + ".111" + SuffixNames()[k])
                << top.size() + 3 * k << " digits";
    // 862 digits are one leading digit and 287 groups, the first length that would need index 287,
    // one past the last suffix.
    for (size_t digits : {862u, 863u, 900u, 2000u})
        EXPECT_EQ(BigIntegerCtrl_global::Format(Repeat('4', digits)), Repeat('4', digits)) << digits;
}

// Here the input comes from BigInteger arithmetic rather than from pasted text, so Pow and
// ToString have to agree with the formatter about the number of digits.
TEST(ChangeMoney, EveryPowerOfAThousandNamesItsSuffix) {
    ASSERT_EQ(SuffixNames().size(), 287u);
    for (size_t k = 1; k < SuffixNames().size(); ++k)
        EXPECT_EQ(BigIntegerCtrl_global::Format(BigInteger(1000).Pow(static_cast<uint32_t>(k)).ToString()),
                  "1" + SuffixNames()[k])
            << k;
}

TEST(ChangeMoneySuffixes, TableHas287EntriesInTheirOrder) {
    const auto& suffixes = BigIntegerCtrl_global::Suffixes();
    // Fatal on purpose: the fixed indexes below reach 286 and would read past the end of a shorter
    // table.
    ASSERT_EQ(suffixes.size(), 287u);
    const std::pair<size_t, const char*> fixed[] = {
        {0, ""},    {1, "A"},   {9, "I"},   {10, "j"},  {11, "K"},   {26, "Z"},   {27, "AA"},
        {52, "AZ"}, {53, "BA"}, {78, "BZ"}, {79, "CA"}, {261, "JA"}, {285, "JY"}, {286, "JZ"},
    };
    for (auto [index, suffix] : fixed) EXPECT_EQ(suffixes[index], suffix) << index;
    for (size_t k = 0; k < suffixes.size(); ++k) EXPECT_EQ(suffixes[k], SuffixNames()[k]) << k;
    std::set<std::string> seen;
    for (size_t k = 1; k < suffixes.size(); ++k) {
        const std::string& s = suffixes[k];
        EXPECT_TRUE(seen.insert(s).second) << "suffix " << k << " repeats " << s;
        // Indexes 1 to 26 are single letters and 27 to 286 are pairs.
        EXPECT_EQ(s.size(), k < 27 ? 1u : 2u) << k;
        // Index 10 is the lower-case j and is exempt. The cast is needed because isupper is
        // undefined for negative char values.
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
    // The outcome for both copies is read only after a frame has run. From here on the pointer
    // lone must not be used, since its object is expected to be gone.
    game.Frames(1);
    EXPECT_EQ(BigIntegerCtrl_global::bigInteger, first);
    // Looked up by name, because a kept pointer could not tell whether the object still exists.
    EXPECT_EQ(game.Engine().FindObject("SecondFormatter"), nullptr);
    EXPECT_NE(game.Engine().FindObject("SharedHolder"), nullptr);
    EXPECT_FALSE(sharedCopy->Enabled());
    EXPECT_EQ(game.Call("BigIntegerCtrl_global.ChangeMoney", "1234"), "1.234A");

    // A relaunch registers the new scene's formatter.
    game.Restart();
    // Compared with the formatter found in the new scene, not with first: that pointer belongs to
    // the scene before the restart, and its address might be used again.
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
