/*
 * Sends driver command lines to a game inside the test process and compares the answers. Most of
 * the coverage is a table of scripts run by one parameterized test; a script's lines share one
 * game, so later lines can read what earlier ones wrote. The separate tests cover what an answer
 * alone cannot show, such as frame counts, the device clock and the end of a run. Others wire
 * scene objects into controller fields first, so that paths through arrays and children have
 * something to reach.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/DataController.h"
#include "economy/TreeList.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using platform::Label;
using platform::SceneObject;

// One driver line and what it answers. An answer ending in "..." is a prefix.
struct Exchange {
    const char* line;
    const char* answer;
};

// Compares whole texts unless the expected one ends in three dots, which are then cut off:
// "commands: ..." accepts any answer that starts with "commands: ". The length is tested first
// because some expected answers are empty, and size() - 3 would wrap around on them. Searching
// backwards from position 0 can match only at the start.
bool Matches(const std::string& actual, const std::string& expected) {
    const std::string dots = "...";
    if (expected.size() >= dots.size() && expected.compare(expected.size() - 3, 3, dots) == 0)
        return actual.rfind(expected.substr(0, expected.size() - 3), 0) == 0;
    return actual == expected;
}

// A script per command: what a tool sends, in order, on one fresh game.
struct Script {
    // Becomes part of the test's name, so it must be unique in the table and hold only characters
    // googletest allows there, which excludes spaces and dashes.
    const char* name;
    std::vector<Exchange> lines;
};
// Googletest finds this by argument lookup, so it has to stay in Script's namespace. Without it a
// failure would print the raw bytes of the struct.
void PrintTo(const Script& s, std::ostream* out) { *out << s.name; }

class DriverScript : public ::testing::TestWithParam<Script> {};

TEST_P(DriverScript, AnswersEachLine) {
    // One game serves the whole script, so the order of its lines matters.
    Harness game;
    for (const Exchange& e : GetParam().lines) {
        std::string answer = game.Command(e.line);
        EXPECT_TRUE(Matches(answer, e.answer))
            << e.line << "\n  answered: " << answer << "\n  expected: " << e.answer;
        // A tool reads one line per command, so a line break inside an answer would shift all the
        // answers after it.
        EXPECT_EQ(answer.find('\n'), std::string::npos) << e.line;
    }
}

// Refused commands must leave the game as it was. In SetWritesAsTheGameWould, Dia is set to 41,
// then "many" and 2147483648, one above the largest 32-bit int, are refused, and the last get
// still answers 41. The pref lines there show that setting a field also writes its stored
// preference, whose key may differ: FeverTimer is kept as RedTimer. In Pref, K changes type from
// int to float to string under the same key, and deleting it twice is no error. BadLines ends with
// a normal get to show that the driver still answers after bad input.
const Script kScripts[] = {
    {"Frames",
     {{"frames 3", "ok"},
      {"frames 0", "ok"},
      {"frames -1", "error: bad frame count -1"},
      {"frames x", "error: bad frame count x"},
      {"frames", "error: usage: frames N"},
      {"frames 1 2", "error: usage: frames N"}}},
    {"Wait",
     {{"wait 0.5", "ok"},
      {"wait 0", "ok"},
      {"wait -1", "error: bad seconds -1"},
      {"wait nan", "error: bad seconds nan"},
      {"wait soon", "error: bad seconds soon"}}},
    {"Call",
     {{"call BigIntegerCtrl_global.ChangeMoney 1234", "1.234A"},
      {"call BigIntegerCtrl_global[0].ChangeMoney 1000000", "1B"},
      {"call DataController.ItemTextInput", "ok"},
      {"call DataController.ItemTextInput 5", "error: expects 0 argument(s), got 1"},
      {"call BigIntegerCtrl_global.ChangeMoney", "error: expects 1 argument(s), got 0"},
      {"call DataController.Fly", "error: unknown operation DataController.Fly"},
      {"call Nobody.Fly", "error: unknown class Nobody"},
      {"call DataController[3].ItemTextInput", "error: DataController has 1 instance(s)"},
      {"call DataController[x].ItemTextInput", "error: bad instance index in DataController[x]"},
      {"call ChangeMoney", "error: expected Class.Operation, got ChangeMoney"},
      {"call", "error: usage: call Class.Operation [ARG...]"}}},
    {"GetNumbersAndFlags",
     {{"get DataController.Dia", "0"},
      {"get DataController.FeverTimer", "10"},
      {"get DataController.AutoRutinebool", "false"},
      {"get DataController[0].maxAllTree", "5"},
      {"get DataController.gold", "0"},
      {"get DataController.instance", "shown"},
      {"get DataController.ItemBtnGoldPerSec", "0"},
      {"get DataController.Nothing", "error: unknown field DataController.Nothing"},
      {"get DataController", "error: expected Class.field, got DataController"},
      {"get Nobody.x", "error: unknown class Nobody"},
      {"get", "error: usage: get Class.field"}}},
    {"SetWritesAsTheGameWould",
     {{"set DataController.FeverTimer 14.9", "ok"},
      {"get DataController.FeverTimer", "14.9"},
      {"pref get RedTimer", "14.9"},
      {"set DataController.AutoCoroutineTime 0.35", "ok"},
      {"get DataController.AutoCoroutineTime", "0.35"},
      {"set DataController.coolDownTime 10.4", "ok"},
      {"pref get cool_DownTime", "10.4"},
      {"set DataController.Dia 41", "ok"},
      {"pref get DiaCount_", "41"},
      {"set DataController.gold 123456789012345678901234567890", "ok"},
      {"pref get Gold", "123456789012345678901234567890"},
      {"set DataController.AutoRutinebool true", "ok"},
      {"get DataController.AutoRutinebool", "true"},
      {"set DataController.TreeMaxLevelcount 40", "ok"},
      {"get DataController.TreeMaxLevelcount", "40"},
      {"set DataController.Dia many", "error: bad value for Dia: many"},
      {"set DataController.Dia 2147483648", "error: bad value for Dia: 2147483648"},
      {"set DataController.gold 12x", "error: bad value for gold: 12x"},
      {"set DataController.HighTreeText hello", "error: HighTreeText cannot be set"},
      {"set DataController.barList[0] 1", "error: set takes a whole field, not DataController.barList[0]"},
      {"set DataController.Dia", "error: usage: set Class.field VALUE"},
      {"get DataController.Dia", "41"}}},
    {"Pref",
     {{"pref get Nothing", "<none>"},
      {"pref set K int 5", "ok"},
      {"pref get K", "5"},
      {"pref set K float 0.1", "ok"},
      {"pref get K", "0.1"},
      {"pref set K string two words", "ok"},
      {"pref get K", "two words"},
      {"pref set K \"quoted text\"", "error: usage: ..."},
      {"pref delete K", "ok"},
      {"pref get K", "<none>"},
      {"pref delete K", "ok"},
      {"pref set K int 1.5", "error: bad int 1.5"},
      {"pref set K float x", "error: bad float x"},
      {"pref set K double 1", "error: bad type double (int, float or string)"},
      {"pref list", "error: usage: ..."},
      {"pref", "error: usage: ..."}}},
    {"Clock",
     {{"clock set \"2024-05-01 09:00:00\"", "ok"},
      {"clock set 2024-05-01 09:00:00", "ok"},
      {"clock advance 90", "ok"},
      {"clock advance -30", "ok"},
      {"clock set 2024-13-01 00:00:00", "error: bad moment 2024-13-01 00:00:00 (YYYY-MM-DD HH:MM:SS)"},
      {"clock set tomorrow", "error: bad moment tomorrow (YYYY-MM-DD HH:MM:SS)"},
      {"clock advance later", "error: bad seconds later"},
      {"clock advance inf", "error: bad seconds inf"},
      {"clock stop", "error: usage: ..."}}},
    {"PointerAndKeys",
     {{"down 360 640", "ok"},
      {"move 370 650.5", "ok"},
      {"up 370 650.5", "ok"},
      {"tap 100 200", "ok"},
      {"down 360", "error: usage: down|move|up X Y"},
      {"move a b", "error: bad point a b"},
      {"up 1 inf", "error: bad point 1 inf"},
      {"tap 1", "error: usage: tap X Y"},
      {"key Escape", "ok"},
      {"key Left", "ok"},
      {"key r", "ok"},
      {"key F13", "error: unknown key F13 (Escape, Left, Right, Up, Down, a-z)"},
      {"key R", "error: unknown key ..."},
      {"key", "error: usage: key NAME"},
      {"wheel 1", "ok"},
      {"wheel -2.5", "ok"},
      {"wheel lots", "error: bad steps lots"}}},
    {"SceneRestartQuit",
     {{"scene", "Play_01"},
      {"scene now", "error: usage: scene"},
      {"set DataController.Dia 7", "ok"},
      {"restart", "ok"},
      {"get DataController.Dia", "7"},
      {"restart now", "error: usage: restart"},
      {"quit now", "error: usage: quit"},
      {"quit", "ok"}}},
    {"BadLines",
     {{"bogus", "error: unknown command bogus (try help)"},
      {"get \"DataController.Dia", "error: unclosed quote"},
      {"", ""},
      {"   ", ""},
      {"# a comment", ""},
      {"help", "commands: ..."},
      {"get DataController.Dia", "0"}}},
};

INSTANTIATE_TEST_SUITE_P(Commands, DriverScript, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<Script>& info) {
                             return std::string(info.param.name);
                         });

TEST(Driver, WaitRunsWholeFramesOfGameTime) {
    Harness game;
    const double before = game.Engine().Time();
    const uint64_t frames = game.Engine().FrameCount();
    EXPECT_EQ(game.Command("wait 0.5"), "ok");
    // Half a second is 30 frames, so a frame is 1/60 s. Both values are compared with those taken
    // before the command, so the frames the harness may already have run do not count. The time
    // gets a small tolerance because adding up sixtieths is not exact.
    EXPECT_EQ(game.Engine().FrameCount() - frames, 30u);
    EXPECT_NEAR(game.Engine().Time() - before, 0.5, 1e-9);
}

TEST(Driver, ClockCommandsMoveTheDeviceClock) {
    Harness game;
    game.Command("clock set \"2024-05-01 09:00:00\"");
    EXPECT_EQ(game.Clock().Now().ToText(), "2024-05-01 09:00:00");
    // 3661 seconds are 1 h, 1 min and 1 s, so every part of the time has to carry correctly from
    // 09:00:00 to 10:01:01.
    game.Command("clock advance 3661");
    EXPECT_EQ(game.Clock().Now().ToText(), "2024-05-01 10:01:01");
    // Frames move it too: a headless second is a second of device time.
    game.Command("wait 2");
    EXPECT_EQ(game.Clock().Now().ToText(), "2024-05-01 10:01:03");
}

TEST(Driver, QuitEndsTheRunAndLaterLinesAreNotRead) {
    Harness game;
    Driver driver(game.Session());
    // Six lines go in and three answers come out: the blank line and the comment are silent, and
    // the second scene comes after quit. The bogus line shows that an error does not end the run.
    std::istringstream in("scene\nbogus\n\n# skipped\nquit\nscene\n");
    std::ostringstream out;
    driver.Run(in, out);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(out.str(), "Play_01\nerror: unknown command bogus (try help)\nok\n");
}

// Objects of the kind the main screen gives the store: bars with labelled rows.
struct Bars {
    SceneObject* first;
    SceneObject* second;
};

// Bar0 stays without children and Bar1 gets two rows. Index steps follow the order of creation, so
// Row0 is /0, Row1 is /1 and Glow is /1/0; creating them in another order would change the
// expected answers. The list is set on TreeList, although the driver lines reach it as
// DataController.barList. Its third element is null on purpose, for the answers about empty slots.
Bars WireBars(Harness& game) {
    SceneObject* root = game.Engine().CreateObject("TestBars");
    Bars bars{root->CreateChild("Bar0"), root->CreateChild("Bar1")};
    bars.second->CreateChild("Row0")->AddComponent<Label>()->text = "Lv 4";
    SceneObject* row1 = bars.second->CreateChild("Row1");
    row1->CreateChild("Glow");
    row1->AddComponent<Label>()->text = "two\nlines";
    game.Find<TreeList>()->barList = {bars.first, bars.second, nullptr};
    return bars;
}

TEST(Driver, ArrayElementsAndChildrenAreNamedByIndexSteps) {
    Harness game;
    Bars bars = WireBars(game);
    // A path is followed step by step, and an error names the part reached so far. For
    // barList[1]/1/0/0 the walk gets to Glow, which has no children, so the answer names
    // barList[1]/1/0. A null element still counts towards the size: [2] answers null, while [3] is
    // out of range. Reading a null slot with get is no error, but stepping into it or asking
    // whether it is shown is.
    const Exchange lines[] = {
        {"get DataController.barList[0]", "shown"},
        {"get DataController.barList[1]/0", "Lv 4"},
        {"get DataController.barList[1]/1", "two lines"},  // one answer line, whatever the text holds
        {"get DataController.barList[1]/1/0", "shown"},
        {"shown DataController.barList[1]/0", "shown"},
        {"get DataController.barList[2]", "null"},
        {"get DataController.barList[3]", "error: barList has 3 element(s)"},
        {"get DataController.barList[1]/2", "error: barList[1] has 2 child(ren)"},
        {"get DataController.barList[1]/1/0/0", "error: barList[1]/1/0 has 0 child(ren)"},
        {"get DataController.barList[2]/0", "error: barList[2] is null"},
        {"get DataController.barList[x]", "error: bad index in [x]"},
        {"get DataController.barList[-1]", "error: bad index in [-1]"},
        {"get DataController.barList[0", "error: bad index in [0"},
        {"get DataController.barList/0", "error: barList is not an object"},
        {"get DataController.Dia[0]", "error: Dia is not an array"},
        {"shown DataController.Dia", "error: DataController.Dia is not an object"},
        {"shown DataController.barList[2]", "error: DataController.barList[2] is null"},
    };
    for (const Exchange& e : lines) EXPECT_EQ(game.Command(e.line), e.answer) << e.line;

    // Shown means the object and every parent are active; get on a label still gives its text.
    bars.second->SetActive(false);
    EXPECT_EQ(game.Command("shown DataController.barList[1]/0"), "hidden");
    EXPECT_EQ(game.Command("get DataController.barList[1]/0"), "Lv 4");
    // Glow itself was never switched off; it is hidden because Bar1, two levels up, is.
    EXPECT_EQ(game.Command("get DataController.barList[1]/1/0"), "hidden");
    EXPECT_EQ(game.Command("get DataController.barList[1]"), "hidden");
}

TEST(Driver, ShownWorksForLabelsAndPlainObjects) {
    Harness game;
    SceneObject* panel = game.Engine().CreateObject("Panel");
    auto* label = panel->CreateChild("Count")->AddComponent<Label>();
    label->text = "x3";
    DataController* data = DataController::Instance();
    // One field holds a label and the other a plain object. For shown they behave alike, but get
    // gives the label's text and the object's visibility. The label sits on a child of the panel,
    // so hiding the panel hides both.
    data->ItemRedText = label;
    data->SlideOnButton = panel;
    EXPECT_EQ(game.Command("get DataController.ItemRedText"), "x3");
    EXPECT_EQ(game.Command("shown DataController.ItemRedText"), "shown");
    EXPECT_EQ(game.Command("shown DataController.SlideOnButton"), "shown");
    panel->SetActive(false);
    EXPECT_EQ(game.Command("shown DataController.ItemRedText"), "hidden");
    EXPECT_EQ(game.Command("shown DataController.SlideOnButton"), "hidden");
    EXPECT_EQ(game.Command("get DataController.SlideOnButton"), "hidden");
}

TEST(Driver, FloatsPrintAsTheShortestTextThatReadsBack) {
    Harness game;
    // The field and its stored preference must both give back the text that was set. Printing too
    // many digits would turn 14.9 into something longer, and too few would lose the end of
    // 123456.79, where neighbouring floats are about 0.008 apart.
    for (const char* text : {"14.9", "10.4", "50", "0.35", "3600", "0.1", "1e-07", "123456.79", "-2.5"}) {
        ASSERT_EQ(game.Set("DataController.AutoTimer", text), "ok") << text;
        EXPECT_EQ(game.Get("DataController.AutoTimer"), text);
        EXPECT_EQ(game.Command("pref get AutoTimer"), text);
    }
    // A text with more digits than a float holds prints as the float it became.
    game.Set("DataController.AutoTimer", "0.100000001");
    // 0.100000001 and 0.1 round to the same float, so the shorter text is the one printed.
    EXPECT_EQ(game.Get("DataController.AutoTimer"), "0.1");
}

TEST(Driver, BigNumbersPrintInFullDecimal) {
    Harness game;
    // A 1 followed by 859 eights is far beyond any built-in integer type, so a detour through one
    // would show up here.
    std::string digits(860, '8');
    digits.front() = '1';
    ASSERT_EQ(game.Set("DataController.gold", digits), "ok");
    EXPECT_EQ(game.Get("DataController.gold"), digits);
    // Each suffix step stands for three digits: A is 1, Z is 26, AA is 27, and JZ is 10 * 26 + 26
    // = 286, or 858 digits. Of the 860 digits two are left in front, giving 18. The decimals are
    // cut, not rounded, or the answer would end in 889.
    EXPECT_EQ(game.Call("BigIntegerCtrl_global.ChangeMoney", digits), "18.888JZ");
}

}  // namespace
}  // namespace grovanta
