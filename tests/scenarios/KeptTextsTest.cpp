// Texts and totals the main screen keeps from one frame to the next are built
// again as soon as what they show changed: a press, a recount, fever, and also
// a tool's `set` of a field or `pref set` of a stored value.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/Harness.h"

namespace grovanta {
namespace {

struct KeptCase {
    const char* name;
    std::vector<std::string> lines;  // driver lines run after the first frame, then one more frame
    const char* check;               // a driver line
    const char* answer;              // what it answers then
};

const KeptCase kCases[] = {
    {"CreateCounterAfterPrefSet",
     {"pref set currentCoolTree int 1", "pref set maxCoolTree int 4"},
     "get TreeCoolMaker.coolTreeCountText",
     "1/4"},
    {"CreateCounterAfterPrefDelete",
     {"pref delete currentCoolTree"},
     "get TreeCoolMaker.coolTreeCountText",
     "0/3"},
    {"CreateCounterAfterFlashEnds",
     {"set DataController.currentCoolTree 2", "call TreeCoolMaker.coolTreeCountTextColor", "wait 0.3"},
     "get TreeCoolMaker.coolTreeCountText",
     "2/3"},
    {"ExchangeAmountAfterSet", {"set DiaTransfer.RedCount 7"}, "get DiaTransfer.RedDiaText", "x 7"},
    {"ExchangeLockAfterSet", {"set DiaTransfer.RedCount 7"}, "shown DiaTransfer.RedList[2]", "hidden"},
    {"ExchangeLockAfterOpening",
     {"set DiaTransfer.RedCount 7", "frames 1", "pref set DiaCount_ int 0", "call DiaTransfer.TransferOpen",
      "frames 1", "set DiaTransfer.RedCount 0"},
     "shown DiaTransfer.RedList[2]",
     "shown"},
    {"IncomeAfterSetOfIncomePerTree",
     {"call DataController.ItemButtonsCount 0 3", "frames 1", "set ItemButton[0].goldPerSec 1000"},
     "get UIManager.goldPerSecDisplayer",
     "Total: 3A/s"},
    {"IncomeAfterSetOfTreeCount",
     {"call DataController.ItemButtonsCount 0 3", "set ItemButton[0].goldPerSec 1000", "frames 1",
      "set ItemButton[0].TreeCount 5"},
     "get UIManager.goldPerSecDisplayer",
     "Total: 5A/s"},
    {"IncomeAfterRecount",
     {"call DataController.ItemButtonsCount 0 3", "set ItemButton[0].goldPerSec 1000", "frames 1",
      "call DataController.ItemButtonsCount 0 4"},
     "get UIManager.goldPerSecDisplayer",
     "Total: 4A/s"},
    {"IncomeOfSpecialTreesInFever",
     {"call DataController.ItemButtonsCount 0 3", "set ItemButton[0].goldPerSec 1000",
      "set SpecialButton[0].isPurchased true", "set SpecialButton[0].goldPerSec 2000", "frames 1",
      "set DataController.feverbool true"},
     "get UIManager.goldPerSecDisplayer",
     "Total: 5A/s"},
    {"IncomeOfSpecialTreesAfterPurchase",
     {"set SpecialButton[0].goldPerSec 2000", "frames 1", "set SpecialButton[0].isPurchased true"},
     "get UIManager.Sp_goldPerSecDisplayer",
     "Total: 2A/s"},
};

void PrintTo(const KeptCase& c, std::ostream* out) { *out << c.name; }

class KeptTexts : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptTexts, FollowTheChangeOnTheNextFrame) {
    const KeptCase& c = GetParam();
    Harness game;
    game.Frames(1);
    for (const std::string& line : c.lines)
        ASSERT_EQ(game.Command(line).rfind("error", 0), std::string::npos) << line;
    game.Frames(1);
    EXPECT_EQ(game.Command(c.check), c.answer);
    game.Frames(3);
    EXPECT_EQ(game.Command(c.check), c.answer) << "and keeps it while nothing changes";
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptTexts, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KeptCase>& info) { return info.param.name; });

}  // namespace
}  // namespace grovanta
