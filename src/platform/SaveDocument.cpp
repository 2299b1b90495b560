/*
 * Turns a SaveDocument into tab-separated lines closed by a SHA-256 line, and parses such text
 * back under strict rules. Writing passes keys, string values and names through EscapeSaveText, so
 * a tab or line feed in the output is a separator and nothing else. Reading goes from coarse to
 * fine: the header's format, the closing line, the checksum, then line by line, and the first
 * failure decides both the SaveRefusal and the message. The document is filled along the way, so
 * after a Malformed refusal it may hold some of the rows; only SaveRefusal::None means it is
 * complete.
 */
#include "platform/SaveDocument.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <limits>
#include <set>
#include <tuple>

#include "platform/Sha256.h"

namespace grovanta::platform {
namespace {

constexpr std::string_view kMagic = "Grovanta save";
constexpr std::string_view kChecksumWord = "sha256";
constexpr char kHexDigits[] = "0123456789abcdef";

// The length of the well-formed UTF-8 sequence of a printable character at
// text[i], or 0 (a control character, a stray or overlong byte, a surrogate).
size_t PrintableUtf8(std::string_view text, size_t i) {
    // The cast matters because char may be signed: a byte such as 0xC3 would then be negative and
    // miss the range tests below.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead >= 0x20 && lead < 0x7F) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 and above would pass U+10FFFF, so
    // neither counts as a lead byte. A continuation byte on its own also ends up with length 0.
    size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    if (length == 0 || i + length > text.size()) return 0;
    // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // For C3 A9 that is 0x03, then 0x03 << 6 | 0x29 gives 0xE9.
    uint32_t code = lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i + k) & 0x3F);
    }
    // The smallest code that needs this many bytes. E0 80 80 decodes to 0, below 0x800, and is
    // refused as overlong.
    const uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    // The C1 controls are UTF-8 but not printable.
    if (code >= 0x80 && code <= 0x9F) return 0;
    return length;
}

std::string FloatBits(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", std::bit_cast<uint32_t>(value));
    return text;
}

// Splits a line at its tabs.
std::vector<std::string_view> Fields(std::string_view line) {
    // There is one field more than there are tabs, so an empty line still gives one empty field
    // and callers may read fields[0]. The views point into the line's own bytes and are valid only
    // as long as those are.
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// A whole number written as this game writes it: an optional minus, digits,
// no leading zero, within the type's range.
template <class Int>
bool ReadWhole(std::string_view text, Int& out) {
    // Each number has a single accepted spelling: "7" and "-7" pass, while "07", "+7", "-0" and an
    // empty text do not.
    if (text.empty() || text == "-" || text == "-0") return false;
    const size_t digits = text[0] == '-' ? 1 : 0;
    // A lone "0" is one digit long and passes; "007" and "-05" have a digit after the zero and
    // fail.
    if (text.size() > digits + 1 && text[digits] == '0') return false;
    if (text.find_first_not_of("0123456789", digits) != std::string_view::npos) return false;
    // from_chars reports a value outside Int's range as an error, so 2147483648 is refused for an
    // int32_t.
    auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), out);
    return problem == std::errc() && end == text.data() + text.size();
}

bool ReadBits(std::string_view text, uint32_t& bits) {
    if (text.size() != 10 || text.substr(0, 2) != "0x") return false;
    if (text.find_first_not_of("0123456789abcdef", 2) != std::string_view::npos) return false;
    auto [end, problem] = std::from_chars(text.data() + 2, text.data() + text.size(), bits, 16);
    return problem == std::errc() && end == text.data() + text.size();
}

// The format number of a header line, or -1 when it is not one.
int HeaderFormat(std::string_view header) {
    const std::vector<std::string_view> fields = Fields(header);
    // Two fields are enough here, although format 1 has four. A later format with another header
    // layout can then still be told apart from a file that is no save at all.
    if (fields.size() < 2 || fields[0] != kMagic || fields[1].substr(0, 7) != "format ") return -1;
    int format = 0;
    if (!ReadWhole(fields[1].substr(7), format) || format < 1) return -1;
    return format;
}

}  // namespace

void SaveDocument::Sort() {
    // std::sort does not keep equal elements in order, so the result is fixed only because each
    // key, and each pair of board and player, comes once.
    std::sort(prefs.begin(), prefs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::sort(scores.begin(), scores.end(), [](const LeaderboardRow& a, const LeaderboardRow& b) {
        return std::tie(a.board, a.player) < std::tie(b.board, b.player);
    });
}

std::string EscapeSaveText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // A sequence PrintableUtf8 refuses is escaped one byte at a time. The control character U+0085
    // is C2 85: C2 becomes \xc2, then 85 is looked at alone and becomes \x85.
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (size_t length = PrintableUtf8(text, i)) {
            out.append(text.substr(i, length));
            i += length;
            // The index is already past the whole sequence, so the single step at the end of the
            // loop must be skipped.
            continue;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += "\\x";
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 15];
        }
        ++i;
    }
    return out;
}

bool UnescapeSaveText(std::string_view text, std::string& out) {
    // On a false return, out keeps what was decoded before the bad escape.
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 'x': {
                unsigned value = 0;
                // The index is on the x here, and both digits, at i + 1 and i + 2, must lie inside
                // the text.
                if (i + 2 >= text.size()) return false;
                auto [end, problem] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
                // from_chars stops at the first character that is no hex digit, so \x4g gives no
                // error but ends one character early; comparing the end catches it.
                if (problem != std::errc() || end != text.data() + i + 3) return false;
                out += static_cast<char>(value);
                // This leaves the index on the second digit, and the loop's own increment moves
                // past it.
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

std::string WriteSaveDocument(const SaveDocument& document) {
    std::string out;
    // The header states kFormat whatever document.format holds. The lists are written in the order
    // they are in, so the caller sorts first if the output is to be in the fixed order.
    out += std::string(kMagic) + "\tformat " + std::to_string(SaveDocument::kFormat) + "\tgame " +
           EscapeSaveText(document.gameVersion) + "\texported " + EscapeSaveText(document.exportedAt) + "\n";
    out +=
        "# A whole Grovanta game. One line per stored value: pref, key, type (int, float or string) and\n"
        "# value; a float also gives its 32 bits, which are what an import reads. Then one line per\n"
        "# leaderboard score: score, board, player, score and when it was set. In texts \\\\, \\t, \\n, \\r\n"
        "# and \\xHH stand for a backslash, a tab, a line break, a carriage return and any other byte.\n"
        "# The sha256 line checks every byte before it: a file changed in any way is refused.\n";
    for (const auto& [key, value] : document.prefs) {
        out += "pref\t" + EscapeSaveText(key) + "\t" + TypeName(TypeOf(value)) + "\t";
        if (const float* f = std::get_if<float>(&value))
            out += ValueText(value) + "\t" + FloatBits(*f);
        else if (const std::string* s = std::get_if<std::string>(&value))
            out += EscapeSaveText(*s);
        else
            out += ValueText(value);
        out += "\n";
    }
    for (const LeaderboardRow& row : document.scores) {
        out += "score\t" + EscapeSaveText(row.board) + "\t" + EscapeSaveText(row.player) + "\t" +
               std::to_string(row.score) + "\t" + EscapeSaveText(row.setAt) + "\n";
    }
    // The right side is built in full before anything is appended, so the hash covers everything
    // up to and including the line feed before the checksum word.
    out += std::string(kChecksumWord) + "\t" + Sha256::Hex(out) + "\n";
    return out;
}

SaveRefusal ReadSaveDocument(std::string_view bytes, const std::string& name, SaveDocument& document,
                             std::string& error) {
    document = SaveDocument{};
    const std::string quoted = "'" + name + "'";
    const size_t headerEnd = bytes.find('\n');
    // Without any line feed headerEnd is npos and the whole input is taken as the header, so a
    // file cut inside its first line can still be recognised before it is refused as incomplete.
    const int format = HeaderFormat(bytes.substr(0, headerEnd));
    if (format < 0) {
        error = quoted + " is not a Grovanta save file";
        return SaveRefusal::NotASave;
    }
    // This comes before the checksum tests, because a newer format may close its files differently
    // and would otherwise be reported as cut short or changed.
    if (format > SaveDocument::kFormat) {
        std::string game;
        // The version is shown in its escaped form, not decoded.
        for (std::string_view field : Fields(bytes.substr(0, headerEnd)))
            if (field.substr(0, 5) == "game ") game = std::string(field.substr(5));
        error = quoted + " was written by a newer Grovanta" + (game.empty() ? "" : " (game " + game + ")") +
                " in save format " + std::to_string(format) + "; this game reads format " +
                std::to_string(SaveDocument::kFormat) + " and older: update the game to import it";
        return SaveRefusal::Newer;
    }
    // The last line is the checksum of every byte before it.
    const size_t lastStart = bytes.size() >= 2 ? bytes.rfind('\n', bytes.size() - 2) : std::string_view::npos;
    // The search for lastStart begins at the second-last byte to pass over the final line feed. In
    // "a\nb\n" it starts at index 2 and finds index 1, so the last line is "b\n".
    const std::string_view last =
        lastStart == std::string_view::npos ? std::string_view() : bytes.substr(lastStart + 1);
    const std::string prefix = std::string(kChecksumWord) + "\t";
    if (headerEnd == std::string_view::npos || lastStart == std::string_view::npos ||
        last.size() < prefix.size() || last.substr(0, prefix.size()) != prefix || last.back() != '\n') {
        error = quoted + " is incomplete: it does not end with its checksum line";
        return SaveRefusal::Incomplete;
    }
    // The body keeps the line feed before the checksum line, as WriteSaveDocument hashed it too.
    const std::string_view body = bytes.substr(0, lastStart + 1);
    const std::string_view written = last.substr(prefix.size(), last.size() - prefix.size() - 1);
    const std::string actual = Sha256::Hex(body);
    if (written != actual) {
        error = quoted + " is damaged or was changed: its checksum does not match its contents";
        return SaveRefusal::Changed;
    }

    // The checksum holds, so every line is as the game wrote it; still, each is
    // read strictly, so a file some other program made is refused, not guessed at.
    std::set<std::string> keys;
    // Both sets hold decoded texts, so a key written once as A and once as \x41 counts as a
    // duplicate.
    std::set<std::pair<std::string, std::string>> boards;
    size_t lineNumber = 1;
    // The line number is captured by reference, so a message names the line being read at the time
    // of the failure.
    auto fail = [&](const std::string& what) {
        error = quoted + " line " + std::to_string(lineNumber) + ": " + what;
        return SaveRefusal::Malformed;
    };
    {
        const std::vector<std::string_view> header = Fields(bytes.substr(0, headerEnd));
        // HeaderFormat looked at the first two fields only; from here on exactly four are
        // required.
        if (header.size() != 4 || header[2].substr(0, 5) != "game " || header[3].substr(0, 9) != "exported ")
            return fail("the first line is not \"Grovanta save, format, game, exported\"");
        if (!UnescapeSaveText(header[2].substr(5), document.gameVersion) ||
            !UnescapeSaveText(header[3].substr(9), document.exportedAt))
            return fail("a bad escape");
    }
    document.format = format;
    size_t start = headerEnd + 1;
    // The body ends with a line feed, so each search for a line's end succeeds. Empty lines are
    // not skipped: they reach the last branch and are refused.
    while (start < body.size()) {
        ++lineNumber;
        const size_t end = body.find('\n', start);
        const std::string_view line = body.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line[0] == '#') continue;
        const std::vector<std::string_view> fields = Fields(line);
        if (fields[0] == "pref") {
            // This only makes fields[1] to fields[3] readable; each type below then asks for its
            // exact count, five for a float and four for the others.
            if (fields.size() < 4) return fail("a pref line needs a key, a type and a value");
            std::string key;
            if (!UnescapeSaveText(fields[1], key)) return fail("a bad escape in the key");
            // The key is escaped again for the message, which keeps the message on one line even
            // if the key contains a line break.
            if (!keys.insert(key).second) return fail("the key '" + EscapeSaveText(key) + "' comes twice");
            const std::string_view type = fields[2];
            if (type == "int" && fields.size() == 4) {
                int32_t value = 0;
                if (!ReadWhole(fields[3], value))
                    return fail("'" + std::string(fields[3]) + "' is not an int");
                // The set took its own copy of the key, so the key can be moved here.
                document.prefs.emplace_back(std::move(key), value);
            } else if (type == "float" && fields.size() == 5) {
                uint32_t bits = 0;
                if (!ReadBits(fields[4], bits))
                    return fail("'" + std::string(fields[4]) + "' is not 32 bits in hex");
                const float value = std::bit_cast<float>(bits);
                // The decimal is for the eye, but it must be the one these bits write.
                if (ValueText(value) != fields[3])
                    return fail("the float " + std::string(fields[3]) + " is not " + FloatBits(value));
                document.prefs.emplace_back(std::move(key), value);
            } else if (type == "string" && fields.size() == 4) {
                std::string value;
                if (!UnescapeSaveText(fields[3], value)) return fail("a bad escape in the value");
                document.prefs.emplace_back(std::move(key), std::move(value));
            } else {
                return fail("'" + std::string(type) + "' with " + std::to_string(fields.size() - 3) +
                            " value field(s) is not an int, a float or a string");
            }
        } else if (fields[0] == "score") {
            if (fields.size() != 5) return fail("a score line needs a board, a player, a score and a moment");
            LeaderboardRow row;
            if (!UnescapeSaveText(fields[1], row.board) || !UnescapeSaveText(fields[2], row.player) ||
                !UnescapeSaveText(fields[4], row.setAt))
                return fail("a bad escape");
            if (!ReadWhole(fields[3], row.score))
                return fail("'" + std::string(fields[3]) + "' is not a score");
            if (!boards.emplace(row.board, row.player).second)
                return fail("a second score of one player on one board");
            document.scores.push_back(std::move(row));
        } else {
            return fail("a line that is not a comment, a pref or a score");
        }
    }
    // Lines may come in any order in the file; callers still get both lists sorted.
    document.Sort();
    return SaveRefusal::None;
}

}  // namespace grovanta::platform
