#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace grovanta {
namespace {

namespace fs = std::filesystem;

// Every text a player sees comes from data/text through ui/Texts. This scan
// finds the quoted texts the sources still put on screen themselves: a quoted
// word given to a text (`label->text = "OK"`, `SetText(timer, "Full")`,
// `std::string text = "Total: "`). What is no text is left alone: log lines,
// stored keys and slot names given to a call (`Text("fixed", "maxText")`,
// `prefs.GetString("KEY", "")`), rich-text tags, and the signs around a
// number ("x", "+ ", "/s").

struct Statement {
    int line;
    std::string text;
};

// The file's statements without comments or preprocessor lines, each with the line it starts on.
std::vector<Statement> Statements(const std::string& source) {
    std::vector<Statement> out;
    std::string current;
    int line = 1, start = 1;
    bool lineStart = true;
    for (size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            current += ' ';
            continue;
        }
        if (lineStart && c == '#') {
            while (i + 1 < source.size() && source[i + 1] != '\n') ++i;
            continue;
        }
        if (c != ' ' && c != '\t') lineStart = false;
        if (source.compare(i, 2, "//") == 0) {
            while (i + 1 < source.size() && source[i + 1] != '\n') ++i;
            continue;
        }
        if (source.compare(i, 2, "/*") == 0) {
            const size_t end = source.find("*/", i + 2);
            for (size_t k = i; k < end && k < source.size(); ++k) line += source[k] == '\n';
            i = end == std::string::npos ? source.size() : end + 1;
            continue;
        }
        if (current.find_first_not_of(' ') == std::string::npos) start = line;
        if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < source.size() && source[j] != c) j += source[j] == '\\' ? 2 : 1;
            current += source.substr(i, j - i + 1);
            i = j;
            continue;
        }
        if (c == ';' || c == '{' || c == '}') {
            out.push_back({start, current});
            current.clear();
            continue;
        }
        current += c;
    }
    return out;
}

// The literals at the top of `expression`: not those given to a call in it.
std::vector<std::string> TopLiterals(const std::string& expression) {
    std::vector<std::string> out;
    std::vector<bool> calls;  // for each open parenthesis: a call's arguments, or a grouping
    int depth = 0;
    for (size_t i = 0; i < expression.size(); ++i) {
        const char c = expression[i];
        if (c == '(') {
            size_t j = i;
            while (j > 0 && expression[j - 1] == ' ') --j;
            const bool call = j > 0 && (std::isalnum(static_cast<unsigned char>(expression[j - 1])) ||
                                        expression[j - 1] == '_' || expression[j - 1] == '>');
            // std::string("...") only makes a text of its literal.
            const bool wrap = j >= 11 && expression.compare(j - 11, 11, "std::string") == 0;
            calls.push_back(call && !wrap);
            depth += call && !wrap;
        } else if (c == ')') {
            if (calls.empty()) break;
            depth -= calls.back();
            calls.pop_back();
        } else if (c == '"') {
            size_t j = i + 1;
            while (j < expression.size() && expression[j] != '"') j += expression[j] == '\\' ? 2 : 1;
            if (depth == 0) out.push_back(expression.substr(i + 1, j - i - 1));
            i = j;
        } else if (c == '\'') {
            size_t j = i + 1;
            while (j < expression.size() && expression[j] != '\'') j += expression[j] == '\\' ? 2 : 1;
            i = j;
        }
    }
    return out;
}

// A word of two letters or more, or any letter outside ASCII, once rich-text tags are gone.
bool IsText(const std::string& literal) {
    const std::string bare = std::regex_replace(literal, std::regex("<[^>]*>"), "");
    int run = 0;
    for (unsigned char c : bare) {
        if (c >= 0x80) return true;
        run = std::isalpha(c) ? run + 1 : 0;
        if (run >= 2) return true;
    }
    return false;
}

// The texts a statement puts on screen from a literal.
std::vector<std::string> ShownLiterals(const std::string& statement) {
    static const std::regex logCall(R"(\b(Log\w*|fprintf)\s*\(|std::cerr)");
    // A name that holds a shown text: ...Text, ...str, or the gift box's Timer.
    static const std::regex textAssignment(R"(\w*(text|Text|str|Str|\bTimer\b)\w*\s*\+?=(?!=))");
    static const std::regex setText(R"(\bSetText\s*\()");
    if (std::regex_search(statement, logCall)) return {};
    std::smatch m;
    std::string shown;
    if (std::regex_search(statement, m, textAssignment)) {
        shown = m.suffix();
    } else if (std::regex_search(statement, m, setText)) {
        // Its second argument: what follows the first comma outside parentheses.
        const std::string args = m.suffix();
        int depth = 0;
        for (size_t i = 0; i < args.size(); ++i) {
            if (args[i] == '(') ++depth;
            if (args[i] == ')') --depth;
            if (args[i] == '"') i = args.find('"', i + 1);
            if (i == std::string::npos) break;
            if (args[i] == ',' && depth == 0) {
                shown = args.substr(i + 1);  // up to the call's closing parenthesis
                break;
            }
        }
    } else {
        return {};
    }
    std::vector<std::string> texts;
    for (const std::string& literal : TopLiterals(shown))
        if (IsText(literal)) texts.push_back(literal);
    return texts;
}

TEST(PlayerVisibleTexts, TheScanTellsAShownTextFromAKeyALogLineAndASign) {
    struct Case {
        const char* statement;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {R"(label->text = "OK")", {"OK"}},
        {R"(SetText(TimerText, "Full"))", {"Full"}},
        {R"(Timer = "Full")", {"Full"}},
        {R"(std::string text = "Total: ")", {"Total: "}},
        {R"(upgradeBuy->text = level >= maxlevel ? "MAX" : costText_)", {"MAX"}},
        {R"(label->text = std::string("Tree Level ") + n)", {"Tree Level "}},
        {R"(label->text = "점수")", {"점수"}},
        {R"(label->text = Text("fixed", "maxText"))", {}},
        {R"(label->text = TextIn(set, "minigame", s.name))", {}},
        {R"(std::string text = prefs.GetString("OfflineRewardPending", ""))", {}},
        {R"(LogLine("Texts: no text for " + what))", {}},
        {R"(text = "x" + std::to_string(count))", {}},
        {R"(text = "<color=#00ff00>" + n + "</color>/")", {}},
        {R"(if (l->Object().name == "FillText") fillText = l)", {}},
        {R"(row.startGoldPerSecStr = f.Digits(t, "startGoldPerSecStr"))", {}},
        {R"(SetText(bar, Text("bar_0countStr") + "/"))", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownLiterals(c.statement), c.shown) << c.statement;
}

TEST(PlayerVisibleTexts, NoSourceShowsAQuotedTextOfItsOwn) {
    const fs::path src = fs::path(GROVANTA_DATA_DIR).parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    // The engine names what it draws, and the command line and the balance
    // simulator's plots speak to a developer, not to a player of the game.
    const fs::path skipped[] = {src / "platform", src / "app", src / "sim"};
    std::vector<std::string> found;
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
        bool skip = false;
        for (const fs::path& folder : skipped)
            skip = skip || path.string().rfind(folder.string() + "/", 0) == 0;
        if (skip) continue;
        ++files;
        std::ifstream in(path);
        std::stringstream source;
        source << in.rdbuf();
        for (const Statement& s : Statements(source.str()))
            for (const std::string& literal : ShownLiterals(s.text))
                found.push_back(fs::relative(path, src).string() + ":" + std::to_string(s.line) + ": \"" +
                                literal + "\"");
    }
    EXPECT_GT(files, 0);
    std::string list;
    for (const std::string& f : found) list += "\n  " + f;
    EXPECT_TRUE(found.empty()) << "texts shown from a literal; put them in data/text and read them through "
                                  "ui/Texts:"
                               << list;
}

}  // namespace
}  // namespace grovanta
