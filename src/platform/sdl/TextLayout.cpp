/*
 * Turns styled characters into measured lines of runs, placed from left to right, using a reduced
 * form of the Unicode bidirectional algorithm. Text is cut at newlines, and a ParagraphLayout
 * takes each paragraph through fonts, bidi levels, line breaks and visual order. That order is
 * fixed, because each step reads what the earlier ones stored in the shared character array. Lines
 * are broken in reading order and reordered one by one afterwards, so a right-to-left paragraph
 * still has its first words on its first line.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace grovanta::platform::sdl {

namespace {

// Bidi classes, reduced to what the game's six languages need: strong left, strong right
// (Arabic letters), European and Arabic-Indic numbers, and everything neutral.
enum class Bidi { L, R, EN, AN, N };

struct CharInfo {
    StyledChar ch;
    Script script = Script::Common;
    FontFace face = FontFace::Latin;
    const char* tag = "Latn";
    int level = 0;
};

struct Range {
    char32_t lo, hi;
    Script script;
};

// Must stay sorted by lo and free of overlaps for the binary search in ScriptOf. Code points in
// the gaps, such as × (U+00D7), count as Common.
constexpr std::array kScriptRanges{
    Range{0x0041, 0x005A, Script::Latin},    Range{0x0061, 0x007A, Script::Latin},
    Range{0x00AA, 0x00AA, Script::Latin},    Range{0x00BA, 0x00BA, Script::Latin},
    Range{0x00C0, 0x00D6, Script::Latin},    Range{0x00D8, 0x00F6, Script::Latin},
    Range{0x00F8, 0x024F, Script::Latin},    Range{0x0370, 0x03FF, Script::Greek},
    Range{0x0400, 0x052F, Script::Cyrillic}, Range{0x0600, 0x06FF, Script::Arabic},
    Range{0x0750, 0x077F, Script::Arabic},   Range{0x08A0, 0x08FF, Script::Arabic},
    Range{0x1100, 0x11FF, Script::Hangul},   Range{0x1E00, 0x1EFF, Script::Latin},
    Range{0x2E80, 0x2FDF, Script::Han},      Range{0x3000, 0x303F, Script::Han},
    Range{0x3040, 0x30FF, Script::Kana},     Range{0x3130, 0x318F, Script::Hangul},
    Range{0x3190, 0x31EF, Script::Han},      Range{0x31F0, 0x31FF, Script::Kana},
    Range{0x3200, 0x33FF, Script::Han},      Range{0x3400, 0x4DBF, Script::Han},
    Range{0x4E00, 0x9FFF, Script::Han},      Range{0xA960, 0xA97F, Script::Hangul},
    Range{0xAC00, 0xD7FF, Script::Hangul},   Range{0xF900, 0xFAFF, Script::Han},
    Range{0xFB50, 0xFDFF, Script::Arabic},   Range{0xFE30, 0xFE4F, Script::Han},
    Range{0xFE70, 0xFEFF, Script::Arabic},   Range{0xFF00, 0xFF65, Script::Han},
    Range{0xFF66, 0xFF9F, Script::Kana},     Range{0xFFA0, 0xFFDC, Script::Hangul},
    Range{0xFFE0, 0xFFEF, Script::Han},      Range{0x20000, 0x3FFFF, Script::Han},
};

bool IsArabicDigit(char32_t cp) { return (cp >= 0x0660 && cp <= 0x0669) || (cp >= 0x06F0 && cp <= 0x06F9); }
bool IsDigit(char32_t cp) { return cp >= U'0' && cp <= U'9'; }
bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A);
}
bool IsCjk(Script s) { return s == Script::Han || s == Script::Kana || s == Script::Hangul; }

Bidi BidiOf(char32_t cp, Script script) {
    // Digits are tested before the script: U+0660 lies in the Arabic range and would otherwise
    // come out as a letter.
    if (IsDigit(cp)) return Bidi::EN;
    if (IsArabicDigit(cp)) return Bidi::AN;
    switch (script) {
        case Script::Arabic:
            // The Arabic comma separates like any comma; the rest of the block is letters.
            return cp == 0x060C ? Bidi::N : Bidi::R;
        case Script::Common:
            return Bidi::N;
        default:
            return Bidi::L;
    }
}

// Line-start and line-end rules of Japanese: no closing mark or small kana starts a line, no
// opening bracket ends one.
bool NoBreakBefore(char32_t cp) {
    static constexpr std::u32string_view kClosing =
        U"、。，．！？）」』】〉》〕｝ー・：；ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ)]}!?,.:;%";
    return kClosing.find(cp) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t cp) {
    static constexpr std::u32string_view kOpening = U"（「『【〈《〔｛([{";
    return kOpening.find(cp) != std::u32string_view::npos;
}

FontFace FaceOfScript(Script s, FontFace cjk) {
    switch (s) {
        case Script::Hangul:
        case Script::Han:
        case Script::Kana:
            return cjk;
        case Script::Arabic:
            return FontFace::Arabic;
        default:
            return FontFace::Latin;
    }
}

// Scripts without a tag of their own here take the face's. Kanji and kana in the Japanese face
// thus share "Hani" and can stay in one run, since a change of tag starts a new one.
const char* TagOf(Script s, FontFace face) {
    switch (s) {
        case Script::Cyrillic:
            return "Cyrl";
        case Script::Greek:
            return "Grek";
        case Script::Arabic:
            return "Arab";
        case Script::Latin:
            return "Latn";
        default:
            break;
    }
    switch (face) {
        case FontFace::Korean:
            return "Hang";
        case FontFace::Japanese:
            return "Hani";
        case FontFace::Arabic:
            return "Arab";
        default:
            return "Latn";
    }
}

// Holds one paragraph in reading order; BreakLines returns half-open index ranges into it for
// BuildLine. Options and metrics are held by reference, so both must outlive the object.
class ParagraphLayout {
  public:
    ParagraphLayout(std::vector<CharInfo> chars, const LayoutOptions& options, RunMetrics& metrics)
        : chars_(std::move(chars)), options_(options), metrics_(metrics) {}

    bool Rtl() const { return rtl_; }

    // Fonts for neutral characters follow their neighbours, so "12, " inside Arabic stays in
    // one run with the words around it when that font has those glyphs.
    void AssignFonts() {
        // Every script must be known before the second loop starts, because Neighbour looks ahead
        // as well as back.
        for (auto& c : chars_) {
            c.script = ScriptOf(c.ch.cp);
            c.face = FaceOfScript(c.script, options_.cjkFace);
            c.tag = TagOf(c.script, c.face);
        }
        for (size_t i = 0; i < chars_.size(); ++i) {
            if (chars_[i].script != Script::Common) continue;
            CharInfo& c = chars_[i];
            if (IsDigit(c.ch.cp)) {
                // Digits always come from the Latin face: its figures share one width, so
                // counters don't jitter, and a number looks the same in every language.
                c.face = FontFace::Latin;
                c.tag = "Latn";
                continue;
            }
            // Neighbour skips Common characters, digits included: in "abc 12," the comma looks
            // past the 12 to the c. The face before wins over the one after, provided it has the
            // glyph.
            const CharInfo* before = Neighbour(i, -1);
            const CharInfo* after = Neighbour(i, +1);
            if (before && metrics_.Provides(before->face, c.ch.cp)) {
                c.face = before->face, c.tag = before->tag;
            } else if (after && metrics_.Provides(after->face, c.ch.cp)) {
                c.face = after->face, c.tag = after->tag;
            } else {
                // Without a usable neighbour, the first face that has the glyph is taken. If none
                // has it, the Latin face set here stays, so the character still belongs to a run.
                c.face = FontFace::Latin, c.tag = "Latn";
                for (FontFace f : {FontFace::Latin, options_.cjkFace, FontFace::Arabic}) {
                    if (metrics_.Provides(f, c.ch.cp)) {
                        c.face = f, c.tag = TagOf(Script::Common, f);
                        break;
                    }
                }
            }
        }
    }

    // Rewrites one Bidi class per character in passes that build on each other: numbers are
    // settled first, since the neutrals are then resolved from the classes beside them.
    void AssignLevels() {
        std::vector<Bidi> types;
        types.reserve(chars_.size());
        for (auto& c : chars_) types.push_back(BidiOf(c.ch.cp, c.script));
        // Digits don't decide the direction: "12 abc" reads left to right because of its a.
        auto firstStrong =
            std::find_if(types.begin(), types.end(), [](Bidi t) { return t == Bidi::L || t == Bidi::R; });
        rtl_ = firstStrong == types.end() ? options_.rtlWhenUndecided : *firstStrong == Bidi::R;
        Bidi sos = rtl_ ? Bidi::R : Bidi::L;
        // Numbers after Arabic letters are Arabic numbers (the start of the paragraph does not
        // count: "0/3" alone stays a European number in an Arabic screen).
        Bidi lastStrong = Bidi::N;
        for (Bidi& t : types) {
            if (t == Bidi::L || t == Bidi::R) lastStrong = t;
            if (t == Bidi::EN && lastStrong == Bidi::R) t = Bidi::AN;
        }
        // One separator between two numbers of the same kind joins them: "12/30", "1,000", "+5".
        for (size_t i = 1; i + 1 < types.size(); ++i) {
            // The comma in "1,000" has EN on both sides and becomes EN. In "1//2" each slash has a
            // neutral on one side, so both stay neutral.
            if (types[i] != Bidi::N || types[i - 1] != types[i + 1]) continue;
            char32_t cp = chars_[i].ch.cp;
            bool commonSeparator = cp == U',' || cp == U'.' || cp == U'/' || cp == U':' || cp == 0x060C;
            bool europeanSeparator = cp == U'+' || cp == U'-';
            if ((types[i - 1] == Bidi::EN && (commonSeparator || europeanSeparator)) ||
                (types[i - 1] == Bidi::AN && commonSeparator))
                types[i] = types[i - 1];
        }
        // A sign before a number ("+1", "- 5") and a percent after it ("50%") are part of the
        // number, as if isolated with it: inside right-to-left text "+10" must not read "10+".
        auto isNumber = [](Bidi t) { return t == Bidi::EN || t == Bidi::AN; };
        for (size_t i = 0; i < types.size(); ++i) {
            if (types[i] != Bidi::N) continue;
            const char32_t cp = chars_[i].ch.cp;
            if (cp == U'%' && i > 0 && isNumber(types[i - 1])) {
                types[i] = types[i - 1];
                continue;
            }
            if (cp != U'+' && cp != U'-' && cp != 0x2212) continue;
            // A sign starts a number only where no number or letter runs into it ("3-4" is a range).
            if (i > 0 && types[i - 1] != Bidi::N) continue;
            size_t digit = i + 1;
            // One space may stand between sign and number. In "- 5" both the sign and the space
            // take the class of the 5.
            if (digit < types.size() && chars_[digit].ch.cp == U' ') ++digit;
            if (digit >= types.size() || !isNumber(types[digit])) continue;
            for (size_t k = i; k < digit; ++k) types[k] = types[digit];
        }
        // European numbers after left-to-right text (or at the start of such a paragraph) read as it does.
        lastStrong = sos;
        // In a right-to-left paragraph the 12 of "abc 12" becomes L here. The space then lies
        // between two L's, so the phrase keeps together.
        for (Bidi& t : types) {
            if (t == Bidi::L || t == Bidi::R) lastStrong = t;
            if (t == Bidi::EN && lastStrong == Bidi::L) t = Bidi::L;
        }
        // Neutrals between two of the same direction take it; other neutrals take the paragraph's.
        auto direction = [](Bidi t) { return t == Bidi::L ? Bidi::L : Bidi::R; };
        for (size_t i = 0; i < types.size();) {
            if (types[i] != Bidi::N) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < types.size() && types[j] == Bidi::N) ++j;
            Bidi prev = i == 0 ? sos : direction(types[i - 1]);
            Bidi next = j == types.size() ? sos : direction(types[j]);
            Bidi resolved = prev == next ? prev : sos;
            std::fill(types.begin() + i, types.begin() + j, resolved);
            i = j;
        }
        for (size_t i = 0; i < types.size(); ++i) {
            Bidi t = types[i];
            // Even levels read left to right, odd ones right to left. In a left-to-right
            // paragraph, "abc", an Arabic word and 12 get levels 0, 1 and 2, and BuildLine then
            // puts the 12 to the left of the Arabic word.
            if (!rtl_)
                chars_[i].level = t == Bidi::L ? 0 : t == Bidi::R ? 1 : 2;
            else
                chars_[i].level = t == Bidi::R ? 1 : 2;
        }
    }

    // Greedy wrapping over break opportunities; a word wider than the line is cut where it must.
    std::vector<std::pair<size_t, size_t>> BreakLines() {
        const size_t n = chars_.size();
        std::vector<std::pair<size_t, size_t>> lines;
        // An empty paragraph still yields one line, {0, 0}, so a blank line in the text keeps its
        // place.
        if (options_.wrapWidth <= 0 || n == 0) {
            lines.push_back({0, n});
            return lines;
        }
        const int wrap = options_.wrapWidth;
        size_t lineStart = 0, lineEnd = 0;
        int lineWidth = 0;
        for (size_t s = 0; s < n;) {
            size_t e = s + 1;
            while (e < n && !BreakBefore(e)) ++e;
            // Trailing spaces don't count against the limit, but they do count once another word
            // follows. With a wrap of 100 and 60 used, a word of 40 plus a space of 10 fits; a
            // word of 50 moves down.
            int visible = Width(s, TrimEnd(s, e));
            if (lineEnd > lineStart && lineWidth + visible > wrap) {
                lines.push_back({lineStart, TrimEnd(lineStart, lineEnd)});
                lineStart = s, lineWidth = 0;
            }
            // Only a stretch that opens a line is cut. Each cut takes at least one character, so
            // the loop ends even when a single glyph is too wide. At 10 a letter and a wrap of
            // 100, a 25-letter word gives two lines of 10, and its last 5 letters open a line that
            // later words can join.
            if (lineStart == s) {
                while (Width(s, TrimEnd(s, e)) > wrap && TrimEnd(s, e) - s > 1) {
                    size_t k = s + 1;
                    while (k + 1 < e && Width(s, k + 1) <= wrap) ++k;
                    lines.push_back({s, k});
                    s = k;
                }
                lineStart = s;
            }
            lineWidth += Width(s, e);
            lineEnd = e;
            s = e;
        }
        lines.push_back({lineStart, n});
        return lines;
    }

    LayoutLine BuildLine(size_t begin, size_t end) {
        LayoutLine line;
        line.rtl = rtl_;
        std::vector<TextRun> runs = Runs(begin, end);
        // Reverse every stretch at or above each odd level, from the highest down.
        int highest = 0, lowestOdd = 99;
        for (auto& r : runs) {
            highest = std::max(highest, r.bidiLevel);
            if (r.bidiLevel % 2) lowestOdd = std::min(lowestOdd, r.bidiLevel);
        }
        // Runs A B C D at levels 1, 2, 2, 1 become A C B D at level 2, then D B C A at level 1:
        // the inner pair is turned twice and keeps its order. Characters inside a run are not
        // reversed; its rtl flag carries their direction.
        for (int level = highest; level >= lowestOdd && level > 0; --level) {
            for (size_t i = 0; i < runs.size();) {
                if (runs[i].bidiLevel < level) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < runs.size() && runs[j].bidiLevel >= level) ++j;
                std::reverse(runs.begin() + i, runs.begin() + j);
                i = j;
            }
        }
        for (auto& r : runs) {
            // The run is measured before it is moved from, and the line's width so far becomes its
            // x.
            int w = metrics_.Width(r);
            line.runs.push_back({std::move(r), line.width, w});
            line.width += w;
        }
        return line;
    }

  private:
    const CharInfo* Neighbour(size_t i, int step) const {
        for (auto k = static_cast<long>(i) + step; k >= 0 && k < static_cast<long>(chars_.size());
             k += step) {
            if (chars_[k].script != Script::Common) return &chars_[k];
        }
        return nullptr;
    }

    // Needs p between 1 and the last index. Spaces stay with the word before them, so the break
    // comes after the last one. Hangul breaks at spaces, while Han and kana can also break against
    // a neighbour, Latin letters included.
    bool BreakBefore(size_t p) const {
        char32_t prev = chars_[p - 1].ch.cp, cur = chars_[p].ch.cp;
        if (IsSpace(cur)) return false;
        if (IsSpace(prev)) return true;
        bool cjkPrev = IsCjk(chars_[p - 1].script) && chars_[p - 1].script != Script::Hangul;
        bool cjkCur = IsCjk(chars_[p].script) && chars_[p].script != Script::Hangul;
        return (cjkPrev || cjkCur) && !NoBreakBefore(cur) && !NoBreakAfter(prev);
    }

    size_t TrimEnd(size_t begin, size_t end) const {
        while (end > begin && IsSpace(chars_[end - 1].ch.cp)) --end;
        return end;
    }

    std::vector<TextRun> Runs(size_t begin, size_t end) const {
        std::vector<TextRun> runs;
        for (size_t i = begin; i < end; ++i) {
            const CharInfo& c = chars_[i];
            // Tags are compared as text, not as pointers, because equal string literals need not
            // share an address.
            if (runs.empty() || runs.back().bidiLevel != c.level || runs.back().face != c.face ||
                std::string_view(runs.back().scriptTag) != c.tag || runs.back().rgba != c.ch.rgba) {
                TextRun run;
                run.face = c.face, run.scriptTag = c.tag, run.rgba = c.ch.rgba;
                run.bidiLevel = c.level, run.rtl = c.level % 2 == 1;
                runs.push_back(std::move(run));
            }
            runs.back().text.push_back(c.ch.cp);
        }
        return runs;
    }

    int Width(size_t begin, size_t end) {
        int w = 0;
        for (auto& r : Runs(begin, end)) w += metrics_.Width(r);
        return w;
    }

    std::vector<CharInfo> chars_;
    const LayoutOptions& options_;
    RunMetrics& metrics_;
    bool rtl_ = false;
};

}  // namespace

Script ScriptOf(char32_t cp) {
    // Finds the first range starting after cp, then steps back to the only one that can hold it.
    // For '[' (0x5B) that is 0x41 to 0x5A, which ends too early, so the result is Common.
    auto it = std::upper_bound(kScriptRanges.begin(), kScriptRanges.end(), cp,
                               [](char32_t v, const Range& r) { return v < r.lo; });
    if (it == kScriptRanges.begin()) return Script::Common;
    --it;
    return cp <= it->hi ? it->script : Script::Common;
}

FontFace ChooseCjkFace(const std::vector<StyledChar>& text, const std::string& language) {
    // An exact "ja" or "ko" outranks the text: kana under "ko" still gets the Korean face.
    if (language == "ja") return FontFace::Japanese;
    if (language == "ko") return FontFace::Korean;
    bool kana = std::any_of(text.begin(), text.end(),
                            [](const StyledChar& c) { return ScriptOf(c.cp) == Script::Kana; });
    return kana ? FontFace::Japanese : FontFace::Korean;
}

TextLayout LayOutText(const std::vector<StyledChar>& text, const LayoutOptions& options,
                      RunMetrics& metrics) {
    TextLayout layout;
    size_t begin = 0;
    // The <= gives empty text one empty line and "a\n" two: after the newline begin is 2, equal to
    // the size, and one more paragraph is laid out.
    while (begin <= text.size()) {
        size_t end = begin;
        while (end < text.size() && text[end].cp != U'\n') ++end;
        std::vector<CharInfo> chars;
        for (size_t i = begin; i < end; ++i) {
            // Dropping carriage returns makes "\r\n" act as one newline.
            if (text[i].cp == U'\r') continue;
            chars.push_back(CharInfo{text[i]});
        }
        ParagraphLayout paragraph(std::move(chars), options, metrics);
        paragraph.AssignFonts();
        paragraph.AssignLevels();
        for (auto [a, b] : paragraph.BreakLines()) {
            layout.lines.push_back(paragraph.BuildLine(a, b));
            layout.width = std::max(layout.width, layout.lines.back().width);
        }
        begin = end + 1;
    }
    return layout;
}

}  // namespace grovanta::platform::sdl
