/*
 * Turns UTF-8 label text into code points and each code point into a coloured character, and
 * encodes code points back to UTF-8. ParseRichText decodes the whole string first, so its tag
 * search and indexes work on characters and not on bytes. The current colour is the top of a stack
 * which starts with the base colour. The functions keep no state between calls.
 */
#include "platform/sdl/RichText.h"

#include <optional>

namespace grovanta::platform::sdl {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa" to 0xRRGGBBAA.
std::optional<uint32_t> ParseHexColour(std::u32string_view text) {
    // The length check comes first, so text[0] is not read from an empty value.
    if ((text.size() != 7 && text.size() != 9) || text[0] != U'#') return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        int d = text[i] < 128 ? HexDigit(static_cast<char>(text[i])) : -1;
        if (d < 0) return std::nullopt;
        value = value << 4 | static_cast<uint32_t>(d);
    }
    // Six digits get full alpha in the low byte: "#ff8000" reads as 0xFF8000 and becomes
    // 0xFF8000FF.
    return text.size() == 7 ? (value << 8 | 0xFF) : value;
}

bool StartsWith(std::u32string_view text, size_t at, std::u32string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    // Smallest code point allowed for each count of extra bytes. It refuses overlong forms: C0 80
    // decodes to 0 with one extra byte, which is below 0x80.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    std::u32string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = -1;
        char32_t cp = 0;
        if (lead < 0x80) {
            extra = 0, cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07;
        }
        // A sequence cut off by the end of the string fails here, before the loop below can read
        // past the end.
        bool ok = extra >= 0 && i + extra < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = cp << 6 | (next & 0x3F);
        }
        ok = ok && cp >= kSmallest[extra] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        out.push_back(ok ? cp : kReplacement);
        // After a bad sequence only the lead byte is skipped, so a good character right behind it
        // survives. E2 82 41 gives two U+FFFD and then "A".
        i += ok ? extra + 1 : 1;
    }
    return out;
}

// The caller must pass a valid code point, as no range or surrogate check is made here. U+20AC
// takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | cp >> 6));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | cp >> 12));
        out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | cp >> 18));
        out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) AppendUtf8(out, cp);
    return out;
}

std::vector<StyledChar> ParseRichText(std::string_view utf8, uint32_t baseRgba) {
    static constexpr std::u32string_view kOpen = U"<color=";
    static constexpr std::u32string_view kClose = U"</color>";
    std::u32string text = DecodeUtf8(utf8);
    std::vector<uint32_t> colours{baseRgba};
    std::vector<StyledChar> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == U'<') {
            // The base colour stays at the bottom of the stack, so colours.back() below is valid
            // even after a surplus closing tag.
            if (StartsWith(text, i, kClose) && colours.size() > 1) {
                colours.pop_back();
                i += kClose.size();
                continue;
            }
            if (StartsWith(text, i, kOpen)) {
                // A colour is at most "#rrggbbaa": looking further for the '>'
                // would read the rest of a long text at every "<color=" in it.
                constexpr size_t kLongestValue = 9;
                // The view starts at 0 so that the found index is a position in the whole text.
                // The extra 1 leaves room for the '>' after a nine-character value, and substr
                // shortens the view by itself near the end of the text.
                size_t end = std::u32string_view(text)
                                 .substr(0, i + kOpen.size() + kLongestValue + 1)
                                 .find(U'>', i + kOpen.size());
                if (end != std::u32string::npos) {
                    auto value = std::u32string_view(text).substr(i + kOpen.size(), end - i - kOpen.size());
                    if (auto colour = ParseHexColour(value)) {
                        colours.push_back(*colour);
                        i = end + 1;
                        continue;
                    }
                }
            }
        }
        // A '<' that did not complete a tag lands here as plain text, and the characters after it
        // are then read one by one as usual.
        out.push_back({text[i], colours.back()});
        ++i;
    }
    return out;
}

}  // namespace grovanta::platform::sdl
