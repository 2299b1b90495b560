/*
 * Pins down how ParseCommandLine turns a list of words into LaunchOptions, and the exact message
 * it gives when it refuses them. The accepting tests check the return value first, since the
 * fields mean nothing after a failed parse, and print the parser's error if it fails. The refusing
 * test runs a table of bad inputs against their full messages. The last test checks that the usage
 * text mentions the listed options.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace grovanta {
namespace {

using Mode = LaunchOptions::Mode;

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    // The same expectations run twice: first with name and value as two words, then joined as
    // "--name=value".
    for (bool inlineValues : {false, true}) {
        auto opt = [&](const std::string& name, const std::string& value) {
            return inlineValues ? std::vector<std::string>{name + "=" + value}
                                : std::vector<std::string>{name, value};
        };
        std::vector<std::string> args = {"--headless"};
        for (auto part :
             {opt("--data-dir", "/tmp/g d"), opt("--seed", "42"), opt("--now", "2024-05-01 09:30:00"),
              opt("--lang", "ko"), opt("--set", "store_page_url=https://example.invalid/x=y"),
              opt("--set", "game_title=Grovanta")})
            args.insert(args.end(), part.begin(), part.end());
        LaunchOptions options;
        std::string error;
        ASSERT_TRUE(ParseCommandLine(args, options, error)) << error;
        EXPECT_EQ(options.mode, Mode::Headless);
        EXPECT_EQ(options.dataDir, "/tmp/g d");
        // seed and now are optionals, so each is asserted to hold a value before it is
        // dereferenced; an EXPECT would carry on into an empty one.
        ASSERT_TRUE(options.seed);
        EXPECT_EQ(*options.seed, 42u);
        ASSERT_TRUE(options.now);
        EXPECT_EQ(options.now->ToText(), "2024-05-01 09:30:00");
        EXPECT_EQ(options.language, "ko");
        // at() throws for a missing key, so a lost setting fails the test instead of being
        // compared as an empty string.
        EXPECT_EQ(options.settings.at("store_page_url"), "https://example.invalid/x=y");
        EXPECT_EQ(options.settings.at("game_title"), "Grovanta");
    }
}

TEST(CommandLine, PicksTheMode) {
    struct Case {
        std::vector<std::string> args;
        Mode mode;
    };
    const Case cases[] = {
        {{}, Mode::Window},
        {{"--headless"}, Mode::Headless},
        {{"--screenshot", "shot.png"}, Mode::Screenshot},
        {{"--screenshot", "shot.png", "--after", "2.5"}, Mode::Screenshot},
        {{"--art-sheet", "art.png"}, Mode::ArtSheet},
        {{"--icon", "48", "icon.png"}, Mode::Icon},
        {{"--replay", "bug.txt"}, Mode::Replay},
        {{"--record", "bug.txt"}, Mode::Window},
        {{"--headless", "--record", "bug.txt"}, Mode::Headless},
    };
    // Every case gets new options, so a mode set by one case can't make the next one pass.
    for (const Case& c : cases) {
        LaunchOptions options;
        std::string error;
        ASSERT_TRUE(ParseCommandLine(c.args, options, error)) << error;
        // The empty command line has no first word to name the case by, hence "(none)".
        EXPECT_EQ(options.mode, c.mode) << (c.args.empty() ? "(none)" : c.args[0]);
    }
    // These options are reused for three calls, and each expectation looks only at what the call
    // just before it should have set.
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--screenshot", "a.png", "--after", "2.5"}, options, error));
    EXPECT_EQ(options.screenshotFile, "a.png");
    EXPECT_DOUBLE_EQ(options.screenshotAfter, 2.5);
    ASSERT_TRUE(ParseCommandLine({"--help"}, options, error));
    EXPECT_TRUE(options.help);
    ASSERT_TRUE(ParseCommandLine({"--version"}, options, error));
    EXPECT_TRUE(options.version);
    // --icon is the option that takes two words, a size and then a file name; the space in "a
    // b.png" belongs to the name.
    LaunchOptions icon;
    ASSERT_TRUE(ParseCommandLine({"--icon", "256", "a b.png"}, icon, error)) << error;
    EXPECT_EQ(icon.iconSize, 256);
    EXPECT_EQ(icon.iconFile, "a b.png");
}

TEST(CommandLine, ALaterValueWins) {
    LaunchOptions options;
    std::string error;
    // Mixes both spellings of --seed, so the later value must win whichever way it is written. A
    // repeated --headless is accepted as well.
    ASSERT_TRUE(ParseCommandLine({"--seed", "5", "--seed=7", "--lang", "en", "--lang", "ko", "--set", "a=1",
                                  "--set", "a=2", "--headless", "--headless"},
                                 options, error))
        << error;
    // Comparing the optional directly with 7 also fails when it is empty, so no separate check is
    // needed.
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.language, "ko");
    EXPECT_EQ(options.settings.at("a"), "2");
    EXPECT_EQ(options.mode, Mode::Headless);
}

// A value is the next word whatever it looks like, as long as the option asks for one.
TEST(CommandLine, TakesTheNextWordAsTheValue) {
    LaunchOptions options;
    std::string error;
    // "--headless" is consumed here as the folder name, which is why the mode must still be Window
    // afterwards. "-x" is likewise a language value, though it is refused as an option when it
    // stands alone.
    ASSERT_TRUE(ParseCommandLine({"--data-dir", "--headless", "--lang", "-x"}, options, error)) << error;
    EXPECT_EQ(options.dataDir, "--headless");
    EXPECT_EQ(options.language, "-x");
    EXPECT_EQ(options.mode, Mode::Window);
}

TEST(CommandLine, RefusesWhatItDoesNotUnderstandWithOneReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // Some cases differ only slightly on purpose. "--data-dir" has no value at all while
    // "--data-dir=" has an empty one, and each gets its own message. Icon sizes 15 and 1025 lie
    // just outside the limits of 16 and 1024. February 30 has the right form but is no real date.
    // A bad second --seed is refused although the first was good. Control characters in a quoted
    // word come back as \x and two hex digits, so a line break reads \x0a. The last case passes a
    // length of 5 to keep the zero byte, which would otherwise end the string at "2024".
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly' (see --help)"},
        {{"headless"}, "unknown option 'headless' (see --help)"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--seed", "-1"}, "--seed needs a whole number >= 0, got '-1'"},
        {{"--seed", "12x"}, "--seed needs a whole number >= 0, got '12x'"},
        {{"--now", "2024-02-30 10:00:00"}, "--now needs \"YYYY-MM-DD HH:MM:SS\", got '2024-02-30 10:00:00'"},
        {{"--now", "tomorrow"}, "--now needs \"YYYY-MM-DD HH:MM:SS\", got 'tomorrow'"},
        {{"--lang", ""}, "--lang needs a language code"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless="}, "--headless takes no value"},
        {{"--help=1"}, "--help takes no value"},
        {{"--"}, "unknown option '--' (see --help)"},
        {{"--", "--headless"}, "unknown option '--' (see --help)"},
        {{"-x"}, "unknown option '-x' (see --help)"},
        {{"--fly=3"}, "unknown option '--fly=3' (see --help)"},
        {{"--set", "a=1", "b=2"}, "unknown option 'b=2' (see --help)"},
        {{"--data-dir", "a", "b"}, "unknown option 'b' (see --help)"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "5", "--seed", "x"}, "--seed needs a whole number >= 0, got 'x'"},
        {{"--set", "novalue"}, "--set needs KEY=VALUE, got 'novalue'"},
        {{"--set", "=x"}, "--set needs KEY=VALUE, got '=x'"},
        {{"--after", "3"}, "--after goes with --screenshot"},
        {{"--screenshot", "a.png", "--after", "-1"}, "--after needs seconds >= 0, got '-1'"},
        {{"--screenshot", "a.png", "--after", "inf"}, "--after needs seconds >= 0, got 'inf'"},
        {{"--headless", "--screenshot", "a.png"}, "--headless and --screenshot exclude each other"},
        {{"--art-sheet", "a.png", "--headless"}, "--art-sheet goes alone"},
        {{"--icon", "48", "a.png", "--headless"}, "--icon goes alone"},
        {{"--icon", "48", "a.png", "--art-sheet", "b.png"}, "--icon goes alone"},
        {{"--icon", "15", "a.png"}, "--icon needs a size of 16 to 1024 pixels, got '15'"},
        {{"--icon", "1025", "a.png"}, "--icon needs a size of 16 to 1024 pixels, got '1025'"},
        {{"--icon", "big", "a.png"}, "--icon needs a size of 16 to 1024 pixels, got 'big'"},
        {{"--icon", "48", ""}, "--icon needs a file name"},
        {{"--icon", "48"}, "--icon needs a size and a file name"},
        {{"--version=1"}, "--version takes no value"},
        {{"--replay", "a.txt", "--headless"}, "--replay goes alone: a recording holds all of its run"},
        {{"--replay", "a.txt", "--seed", "3"}, "--replay goes alone: a recording holds all of its run"},
        {{"--replay", "a.txt", "--data-dir", "d"}, "--replay goes alone: a recording holds all of its run"},
        {{"--replay", "a.txt", "--record", "b.txt"}, "--replay goes alone: a recording holds all of its run"},
        {{"--replay", ""}, "--replay needs a file name"},
        {{"--record", ""}, "--record needs a file name"},
        {{"--export", "a", "--record", "b.txt"}, "--export goes alone, or with --data-dir"},
        {{"--record", "a.txt", "--screenshot", "a.png"},
         "--record goes with a game in the window or --headless"},
        // Found by fuzzing: a word with a line break in it broke the one line in two.
        {{"-a\nb"}, "unknown option '-a\\x0ab' (see --help)"},
        {{"--seed", "1\r\x1b[2J"}, "--seed needs a whole number >= 0, got '1\\x0d\\x1b[2J'"},
        {{"--set", "x\ty"}, "--set needs KEY=VALUE, got 'x\\x09y'"},
        {{"--now", std::string("2024\0", 5)}, "--now needs \"YYYY-MM-DD HH:MM:SS\", got '2024\\x00'"},
    };
    for (const Case& c : cases) {
        LaunchOptions options;
        std::string error;
        // The expected reason doubles as the case's label, since a wrongly accepted input may
        // leave no error to print.
        EXPECT_FALSE(ParseCommandLine(c.args, options, error)) << c.reason;
        // Compares the whole message, so changing the wording in the parser means changing this
        // table too.
        EXPECT_EQ(error, c.reason);
    }
}

TEST(CommandLine, UsageNamesEveryOption) {
    // A plain substring search: it proves that each option is mentioned, not that its description
    // is right.
    const std::string usage = UsageText();
    for (const char* option :
         {"--headless", "--screenshot", "--after", "--art-sheet", "--data-dir", "--seed", "--now", "--lang",
          "--set", "--icon", "--version", "--help", "--record", "--replay"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace grovanta
