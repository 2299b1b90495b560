/*
 * Turns the words of the command line into LaunchOptions, and writes the --help listing from the
 * same option declarations, so the two agree on names. A parse goes through three stages: the
 * words are prepared and split by CLI11 into the raw strings of RawOptions, each string is
 * converted and checked into its field, and then the combinations are checked and the one mode is
 * chosen. The stages rely on that order, since the combination checks read fields the conversions
 * have filled. A refusal at any stage returns false with its reason in error, and may leave the
 * options partly filled.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>

#include "platform/Value.h"

namespace grovanta {

namespace {

// The two group names tie Declare to UsageText: the listing prints just these groups, so an option
// declared under another name would be read but not listed.
constexpr const char* kModes = "modes";
constexpr const char* kGame = "game";

// What CLI11 splits out of the arguments, as given: every value of an option in
// order, so each is checked and a later one wins, as with --set.
struct RawOptions {
    // Declare binds CLI11 to these members by reference, so a RawOptions has to outlive the parse
    // of the app it was declared on.
    bool headless = false;
    bool help = false;
    bool version = false;
    // An empty vector means the option was not given. "--lang=" is different: it leaves one empty
    // string here, which the later check refuses with the option's own reason.
    std::vector<std::string> screenshot, after, artSheet, icon, exportFile, importFile, dataDir, seed, now,
        lang, set;
    std::vector<std::string> record, replay;
};

// The options, their value names and the --help text of each, in the order
// --help lists them.
void Declare(CLI::App& app, RawOptions& raw) {
    // --help only sets LaunchOptions::help; main prints the listing and exits.
    app.set_help_flag();
    // A word nobody declared is refused below with the game's own reason.
    app.allow_extras();
    // Declares an option with one value that may be repeated. take_all keeps the value of every
    // repetition, while expected(1) and allow_extra_args(false) stop a vector option from also
    // taking the words that follow its value.
    auto value = [&](const char* name, std::vector<std::string>& out, const char* valueName,
                     const char* description, const char* group) {
        app.add_option(name, out, description)
            ->type_name(valueName)
            ->expected(1)
            ->allow_extra_args(false)
            ->take_all()
            ->group(group);
    };
    app.add_flag("--headless", raw.headless, "no window; read driver commands from standard input")
        ->group(kModes);
    // This description and the next one read as a single sentence across two rows of the listing,
    // so --after has to stay right behind --screenshot.
    value("--screenshot", raw.screenshot, "FILE", "render offscreen and write a PNG ...", kModes);
    value("--after", raw.after, "SECONDS", "... after this much game time (default 0)", kModes);
    value("--art-sheet", raw.artSheet, "FILE", "write every picture of the game into one labelled PNG",
          kModes);
    // The one option with two values. TakeLast keeps the last pair: "--icon 32 a.png --icon 64
    // b.png" leaves "64" and "b.png", and the earlier pair is dropped without being checked,
    // unlike the repeated values of the other options.
    app.add_option("--icon", raw.icon, "draw the game's icon, SIZE pixels square, into a PNG")
        ->type_name("SIZE FILE")
        ->expected(2)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
        ->group(kModes);
    value("--export", raw.exportFile, "FILE",
          "write the whole game (progress, records, leaderboards) into FILE", kModes);
    value("--import", raw.importFile, "FILE",
          "replace the game by the one in FILE, keeping a copy of it\nbeside the data folder's files",
          kModes);
    value("--replay", raw.replay, "FILE",
          "play a recording headless, touching no data folder, and print\nthe hash of the game's state",
          kModes);
    value("--data-dir", raw.dataDir, "DIR",
          "keep the game's data in DIR (default $XDG_DATA_HOME/grovanta,\n"
          "else ~/.local/share/grovanta)",
          kGame);
    value("--seed", raw.seed, "N", "seed of the game's random source", kGame);
    value("--now", raw.now, "\"YYYY-MM-DD HH:MM:SS\"",
          "start the device clock here (headless and screenshots)", kGame);
    value("--lang", raw.lang, "CODE",
          "the device's language (ko, en, ar, ja, ru, es, ... or ko_KR.UTF-8);\n"
          "a first start shows it, later starts the player's choice",
          kGame);
    value("--record", raw.record, "FILE",
          "record the run (start state, frames, input, answers) into FILE,\nfor a bug report", kGame);
    value("--set", raw.set, "KEY=VALUE", "override one setting for this run (repeatable)", kGame);
    app.add_flag("--version", raw.version, "print the version and exit")->group(kGame);
    app.add_flag("-h,--help", raw.help, "show this text")->group(kGame);
}

// One row of the listing: the option and its value name in a column of 26,
// the text after it, further lines of the text under its first.
std::string Row(const std::string& label, const std::string& description) {
    constexpr size_t kColumn = 26;
    // "--seed N" has 8 characters and gets 18 spaces, so its text starts after 28 characters,
    // counting the indent. A label longer than 24, such as that of --now with 27, gets two spaces
    // and pushes its text to the right; without that case the unsigned subtraction would wrap for
    // labels over 26.
    std::string row =
        "  " + label + std::string(label.size() + 2 > kColumn ? 2 : kColumn - label.size(), ' ');
    // Further lines are indented by 28: the column and the two spaces in front of the label.
    for (char c : description) row += c == '\n' ? "\n" + std::string(kColumn + 2, ' ') : std::string(1, c);
    return row + "\n";
}

// CLI11 reads "--name=" as a name without a value and takes the next word as
// the value, and reads a flag's "=value" as true or false; the game refuses
// both as it always has. Also reverses the words, the order CLI11 takes them in.
bool PrepareWords(const CLI::App& app, const std::vector<std::string>& args, std::vector<std::string>& words,
                  std::string& error) {
    for (const std::string& arg : args) {
        auto eq = arg.find('=');
        // Only a word that starts with "--" and holds '=' is looked up. An undeclared name gives
        // null and passes through unchanged, to be refused after the parse as an unknown option.
        const CLI::Option* option = arg.rfind("--", 0) == 0 && eq != std::string::npos
                                        ? app.get_option_no_throw(arg.substr(0, eq))
                                        : nullptr;
        // A maximum of zero values marks a flag, so "--headless=1" is refused. In this return, as
        // in those below, the assignment binds tighter than the comma: error is set first, then
        // false is returned.
        if (option && option->get_items_expected_max() == 0)
            return error = arg.substr(0, eq) + " takes no value", false;
        // "--lang=" becomes the two words "--lang" and "", so the empty text is taken as the value
        // and not the word after it.
        if (option && eq + 1 == arg.size()) {
            words.push_back(arg.substr(0, eq));
            words.emplace_back();
        } else {
            words.push_back(arg);
        }
    }
    std::reverse(words.begin(), words.end());
    return true;
}

// The option a CLI11 parse error is about ("--seed: 1 required N missing").
std::string OptionNamedIn(const CLI::App& app, const std::string& message) {
    // The colon is part of the comparison, so a name that is merely the beginning of another does
    // not match.
    for (const CLI::Option* option : app.get_options()) {
        if (message.rfind(option->get_name() + ":", 0) == 0) return option->get_name();
    }
    // With no option recognised the whole message stands in for the name, so the reason is never
    // left without a subject.
    return message;
}

// text with every control character written as \xNN.
std::string PrintableLine(const std::string& text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (char c : text) {
        // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 text, would
        // compare as negative and be escaped. A line break, 0x0A, has the halves 0 and 10 and
        // comes out as \x0a.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += kDigits[byte >> 4];
            out += kDigits[byte & 15];
        }
    }
    return out;
}

// Checks every value of one option in turn; false with the reason at the first bad one.
template <class Read>
bool ReadEach(const std::vector<std::string>& values, Read read) {
    // An option that was not given has no values and passes, leaving its field alone. Each value
    // overwrites the one before: "--seed 1 --seed 2" gives 2, but "--seed x --seed 2" is refused
    // at the first.
    return std::all_of(values.begin(), values.end(), read);
}

}  // namespace

std::string UsageText() {
    CLI::App app;
    // Nothing is parsed here; raw only gives Declare something to bind to.
    RawOptions raw;
    Declare(app, raw);
    std::string text = "usage: grovanta [options]\n";
    for (const std::string& group : {std::string(kModes), std::string(kGame)}) {
        text += "\n";
        if (group == kModes) text += Row("(no mode)", "play in a window");
        for (const CLI::Option* option :
             app.get_options([&](const CLI::Option* o) { return o->get_group() == group; })) {
            // This is the long name alone, so the row for "-h,--help" shows --help.
            std::string label = option->get_name();
            if (!option->get_type_name().empty()) label += " " + option->get_type_name();
            text += Row(label, option->get_description());
        }
    }
    return text;
}

// Expects newly made options and an empty error. The combination checks read fields such as
// screenshotFile, so a value left from an earlier call would count as given, and a success does
// not clear error.
bool ParseCommandLine(const std::vector<std::string>& args, LaunchOptions& options, std::string& error) {
    // The reason quotes the words it is about: whatever they hold, it stays
    // one line of text on the terminal.
    struct OneLine {
        std::string& text;
        // Runs on every return, after the return expression has set error, so no path can skip it.
        // An empty error stays empty.
        ~OneLine() { text = PrintableLine(text); }
    } oneLine{error};
    CLI::App app;
    RawOptions raw;
    Declare(app, raw);
    std::vector<std::string> words;
    if (!PrepareWords(app, args, words, error)) return false;
    try {
        // ArgumentMismatch derives from ParseError, so its handler has to come first; in the other
        // order the general one would catch both.
        app.parse(words);
    } catch (const CLI::ArgumentMismatch& e) {
        // The last word was an option that takes a value.
        return error = OptionNamedIn(app, e.what()) + " needs a value", false;
    } catch (const CLI::ParseError& e) {
        return error = e.what(), false;
    }
    // Only the first unknown word is named. This comes before any value is checked, so a misspelt
    // option is reported ahead of a bad value.
    if (auto extra = app.remaining(); !extra.empty())
        return error = "unknown option '" + extra.front() + "' (see --help)", false;

    // Neither flag ends the reading: "--help --seed x" is still refused for its seed.
    options.help = raw.help;
    options.version = raw.version;
    // The options whose value is a word that only has to be there.
    auto nonEmpty = [&](std::string& field, const char* reason) {
        // reason is a parameter that is gone once nonEmpty returns, so the inner function copies
        // it; field and error refer to the caller's objects, which live on.
        return [&field, reason, &error](const std::string& text) {
            field = text;
            return !text.empty() || (error = reason, false);
        };
    };
    // The && chain stops at the first failure, so with several bad values the reason follows the
    // order here, not the order typed: "--seed x --data-dir=" reports --data-dir.
    bool ok = ReadEach(raw.dataDir, nonEmpty(options.dataDir, "--data-dir needs a folder")) &&
              ReadEach(raw.seed,
                       [&](const std::string& text) {
                           int64_t seed = 0;
                           // The seed is read as a signed number, so it ranges from 0 to
                           // 9223372036854775807 although the field is unsigned.
                           if (!platform::ParseInt64(text, seed) || seed < 0)
                               return error = "--seed needs a whole number >= 0, got '" + text + "'", false;
                           options.seed = static_cast<uint64_t>(seed);
                           return true;
                       }) &&
              ReadEach(raw.now,
                       [&](const std::string& text) {
                           options.now = platform::DateTime::Parse(text);
                           return options.now.has_value() ||
                                  (error = "--now needs \"YYYY-MM-DD HH:MM:SS\", got '" + text + "'", false);
                       }) &&
              ReadEach(raw.lang, nonEmpty(options.language, "--lang needs a language code")) &&
              ReadEach(raw.screenshot, nonEmpty(options.screenshotFile, "--screenshot needs a file name")) &&
              ReadEach(raw.after,
                       [&](const std::string& text) {
                           // isfinite is there for infinity, which would pass the >= 0 test; a NaN
                           // fails that test anyway.
                           return (platform::ParseDouble(text, options.screenshotAfter) &&
                                   std::isfinite(options.screenshotAfter) && options.screenshotAfter >= 0) ||
                                  (error = "--after needs seconds >= 0, got '" + text + "'", false);
                       }) &&
              ReadEach(raw.artSheet, nonEmpty(options.artSheetFile, "--art-sheet needs a file name")) &&
              ReadEach(raw.record, nonEmpty(options.recordFile, "--record needs a file name")) &&
              ReadEach(raw.replay, nonEmpty(options.replayFile, "--replay needs a file name")) &&
              (raw.icon.empty() ||
               [&] {
                   // Also guards the two indexed reads below.
                   if (raw.icon.size() != 2) return error = "--icon needs a size and a file name", false;
                   int64_t size = 0;
                   // The range is checked on the 64-bit number before it is narrowed to int;
                   // 4294967360, for one, could otherwise turn into 64.
                   if (!platform::ParseInt64(raw.icon[0], size) || size < 16 || size > kLargestIcon)
                       return error = "--icon needs a size of 16 to " + std::to_string(kLargestIcon) +
                                      " pixels, got '" + raw.icon[0] + "'",
                              false;
                   options.iconSize = static_cast<int>(size);
                   options.iconFile = raw.icon[1];
                   return !options.iconFile.empty() || (error = "--icon needs a file name", false);
               }()) &&
              ReadEach(raw.exportFile, nonEmpty(options.exportFile, "--export needs a file name")) &&
              ReadEach(raw.importFile, nonEmpty(options.importFile, "--import needs a file name")) &&
              ReadEach(raw.set, [&](const std::string& text) {
                  auto eq = text.find('=');
                  // Only the first '=' separates: "a=b=c" sets a to "b=c" and "a=" sets it to the
                  // empty text, while "=b" has no key and is refused.
                  if (eq == std::string::npos || eq == 0)
                      return error = "--set needs KEY=VALUE, got '" + text + "'", false;
                  options.settings[text.substr(0, eq)] = text.substr(eq + 1);
                  return true;
              });
    if (!ok) return false;

    const bool headless = raw.headless;
    // Every file name that was given is known to be non-empty by now, so a non-empty field means
    // the option was used.
    if (headless && !options.screenshotFile.empty())
        return error = "--headless and --screenshot exclude each other", false;
    // Asks raw.after because the number cannot tell: "--after 0" equals the default.
    if (!raw.after.empty() && options.screenshotFile.empty())
        return error = "--after goes with --screenshot", false;
    if (!options.artSheetFile.empty() && (headless || !options.screenshotFile.empty()))
        return error = "--art-sheet goes alone", false;
    if (!options.iconFile.empty() &&
        (headless || !options.screenshotFile.empty() || !options.artSheetFile.empty()))
        return error = "--icon goes alone", false;
    // Moving a game in or out plays nothing: only the folder may be named.
    for (const auto& [given, name] :
         {std::pair{&raw.exportFile, "--export"}, std::pair{&raw.importFile, "--import"}}) {
        if (given->empty()) continue;
        if (!raw.exportFile.empty() && !raw.importFile.empty())
            return error = "--export and --import exclude each other", false;
        // --data-dir is missing from this list because it is allowed. A new option that only
        // matters to a running game belongs both here and in anythingElse below.
        if (headless || !raw.screenshot.empty() || !raw.after.empty() || !raw.artSheet.empty() ||
            !raw.icon.empty() || !raw.seed.empty() || !raw.now.empty() || !raw.lang.empty() ||
            !raw.set.empty() || !raw.record.empty() || !raw.replay.empty())
            return error = std::string(name) + " goes alone, or with --data-dir", false;
        // The pointer tells which of the two is being handled. Returning here skips the checks
        // below, whose --record and --replay cases were refused just above.
        options.mode = given == &raw.exportFile ? LaunchOptions::Mode::Export : LaunchOptions::Mode::Import;
        return true;
    }
    // Unlike the list above this one holds --data-dir, since a replay uses no data folder. Export
    // and import need no mention: they have returned already.
    const bool anythingElse = raw.headless || !raw.screenshot.empty() || !raw.after.empty() ||
                              !raw.artSheet.empty() || !raw.icon.empty() || !raw.dataDir.empty() ||
                              !raw.seed.empty() || !raw.now.empty() || !raw.lang.empty() ||
                              !raw.set.empty() || !raw.record.empty();
    if (!options.replayFile.empty() && anythingElse)
        return error = "--replay goes alone: a recording holds all of its run", false;
    if (!options.recordFile.empty() &&
        (!options.screenshotFile.empty() || !options.artSheetFile.empty() || !options.iconFile.empty()))
        return error = "--record goes with a game in the window or --headless", false;
    // The checks above leave at most one of these modes asked for, so the order of the tests does
    // not choose between them; with none asked for, the game opens its window.
    options.mode = !options.replayFile.empty()      ? LaunchOptions::Mode::Replay
                   : !options.iconFile.empty()      ? LaunchOptions::Mode::Icon
                   : !options.artSheetFile.empty()  ? LaunchOptions::Mode::ArtSheet
                   : headless                       ? LaunchOptions::Mode::Headless
                   : options.screenshotFile.empty() ? LaunchOptions::Mode::Window
                                                    : LaunchOptions::Mode::Screenshot;
    return true;
}

}  // namespace grovanta
