// The driver's `dump`: the live scene as text, one thing a line, written to a file.

#include <gtest/gtest.h>

#include <string>

#include "app/SceneDump.h"
#include "platform/SceneObject.h"
#include "platform/TempFolder.h"
#include "platform/Widgets.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

using platform::testing::ReadBytes;
using platform::testing::TempFolder;

// Matches a whole line, with a newline on both sides, so it cannot find the first line of a text.
// The dump's opening `scene` line is checked with `rfind` instead.
bool HasLine(const std::string& text, const std::string& line) {
    return text.find("\n" + line + "\n") != std::string::npos;
}

TEST(SceneDump, DumpWritesTheSceneWithWidgetsAndRegistryFields) {
    Harness game;
    game.Frames(2);
    platform::SceneObject* root = game.Engine().CreateObject("DumpProbe");
    root->tag = "Probe";
    auto* label = root->CreateChild("Text")->AddComponent<platform::Label>();
    label->text = "two\nlines";
    label->bold = true;
    auto* button = root->CreateChild("Press")->AddComponent<platform::Button>();
    // The button is bound by text and never pressed; the dump has to show that same text after
    // `button call`.
    button->Bind("GM.ExitPanel_No");
    game.Set("DataController.Dia", "7");

    TempFolder folder;
    const std::string file = folder.File("scene.txt");
    ASSERT_EQ(game.Command("dump " + file), "ok");
    const std::string text = ReadBytes(file);
    EXPECT_EQ(text, DumpScene(game.Engine()));
    // `rfind` with position 0 can match only at the start, so this is a test for a prefix. The
    // time itself is left open.
    EXPECT_EQ(text.rfind("scene Play_01 time=", 0), 0u) << text.substr(0, 80);

    const std::string probe = ScenePath(root);
    EXPECT_NE(text.find("\nobject " + probe + " active=on tag=Probe layer=0 ui=false"), std::string::npos);
    EXPECT_TRUE(HasLine(text, "  component 0 Label enabled=true"));
    // The label's line break comes out as a backslash and an n, which keeps one text on one line
    // of the dump.
    EXPECT_TRUE(HasLine(text, "    label text=two\\nlines"));
    EXPECT_NE(text.find(" bold=true align=Center,Middle"), std::string::npos);
    EXPECT_TRUE(HasLine(text, "    button call GM.ExitPanel_No"));
    // A registry field, one a line, and a field that holds an object by its path.
    EXPECT_TRUE(HasLine(text, "    field Dia=7"));
    EXPECT_NE(text.find("    field ExitPanel=->Canvas#"), std::string::npos);
    // Objects come in tree order: a child after its parent.
    EXPECT_LT(text.find("object " + probe + " "), text.find("object " + probe + "/Text#0 "));
}

TEST(SceneDump, TheSameGameDumpsTheSameTextAndAnUnwritablePathIsAnError) {
    // Each call builds and ends a game of its own, so the second play takes nothing over from the
    // first.
    auto play = [] {
        Harness game;
        game.Frames(30);
        return DumpScene(game.Engine());
    };
    const std::string first = play();
    // Compared inside `EXPECT_TRUE` so that a failure prints the short message and not two whole
    // dumps.
    EXPECT_TRUE(first == play()) << "two plays of the same game dump different scenes";

    Harness game;
    const std::string answer = game.Command("dump /nowhere/at/all/scene.txt");
    // Only the text up to the second colon is fixed; the reason after it may differ.
    EXPECT_EQ(answer.rfind("error: cannot write /nowhere/at/all/scene.txt: ", 0), 0u) << answer;
    EXPECT_EQ(game.Command("dump"), "error: usage: dump FILE");
}

}  // namespace
}  // namespace grovanta
