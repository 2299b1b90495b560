#include "ui/TextCharacters.h"

#include <algorithm>
#include <iterator>

namespace grovanta {

namespace {

// The blocks of combining marks of the scripts the game's languages write
// (Latin, Cyrillic, Arabic, Hangul, kana and kanji) and the general
// combining blocks, from the Unicode character database (category Mn, Mc, Me),
// in order. The tables write Hangul as whole syllables, so a syllable is one character.
struct Range {
    char32_t first, last;
};
constexpr Range kMarks[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0711, 0x0711},
    {0x0730, 0x074A}, {0x08D3, 0x08E1}, {0x08E3, 0x0903}, {0x093A, 0x093C}, {0x093E, 0x094F},
    {0x0951, 0x0957}, {0x0962, 0x0963}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x20D0, 0x20FF}, {0x302A, 0x302F}, {0x3099, 0x309A}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF},
};

// The code point at the front of `text` and its length in bytes; 0 for a byte that starts no UTF-8 sequence.
size_t Decode(std::string_view text, char32_t& c) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(0);
    size_t n = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || n > text.size()) return 0;
    c = n == 1 ? b0 : n == 2 ? (b0 & 0x1F) : n == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    return n;
}

}  // namespace

bool IsCombiningMark(char32_t c) {
    const Range* it = std::upper_bound(std::begin(kMarks), std::end(kMarks), c,
                                       [](char32_t v, const Range& r) { return v < r.first; });
    if (it == std::begin(kMarks)) return false;
    --it;
    return c <= it->last;
}

std::vector<std::string_view> TypedCharacters(std::string_view text) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < text.size()) {
        char32_t c = 0;
        size_t n = Decode(text.substr(at), c);
        if (n == 0) n = 1;  // a stray byte is a character of its own
        size_t end = at + n;
        // The marks that follow go with it.
        while (end < text.size()) {
            char32_t next = 0;
            const size_t m = Decode(text.substr(end), next);
            if (m == 0 || !IsCombiningMark(next)) break;
            end += m;
        }
        out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

}  // namespace grovanta
