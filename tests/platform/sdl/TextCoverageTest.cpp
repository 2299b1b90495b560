// Every language's texts find a glyph for every character: the text is split
// into script runs and each run is drawn in a face that has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "platform/sdl/FontSet.h"
#include "platform/sdl/RichText.h"
#include "platform/sdl/TextLayout.h"
#include "platform/sdl/TextRenderer.h"

namespace grovanta::platform::sdl {
namespace {

TextRenderer& Renderer() {
    static std::unique_ptr<TextRenderer> renderer = [] {
        std::string error;
        auto r = TextRenderer::Create(error);
        if (!r) ADD_FAILURE() << error;
        return r;
    }();
    return *renderer;
}

struct Sample {
    const char* language;
    const char* text;
};

// Tab labels, a warning and a counter in each of the six text sets, mixed with the
// digits, signs and Latin letters that the game puts into every language's texts.
const Sample kSamples[] = {
    {"ko", "나무 목록 · 업그레이드\n나무 생성 개수가 부족합니다. Lv 12 x3"},
    {"en", "Tree List · Upgrade\nnot enough trees created. Lv 12 x3"},
    {"ar", "قائمة الأشجار · ترقية\nلا توجد أشجار كافية. Lv 12 x3"},
    {"ja", "木のリスト・アップグレード\n木が足りません。Lv 12 x3"},
    {"ru", "Список деревьев · Улучшение\nнедостаточно деревьев. Lv 12 x3"},
    {"es", "Lista de árboles · Mejora\n¡No hay suficientes árboles! Lv 12 x3"},
};

void PrintTo(const Sample& s, std::ostream* os) { *os << s.language; }

class TextCoverage : public ::testing::TestWithParam<Sample> {};

TEST_P(TextCoverage, EveryCharacterHasAGlyph) {
    TextStyle style;
    style.language = GetParam().language;
    for (bool bold : {false, true}) {
        style.bold = bold;
        std::string missing;
        EXPECT_TRUE(Renderer().Covers(GetParam().text, style, &missing))
            << GetParam().language << ": " << missing;
    }
}

TEST_P(TextCoverage, RendersTwoLinesOfInk) {
    TextStyle style;
    style.language = GetParam().language;
    style.pixelSize = 24;
    SDL_Surface* s = Renderer().Render(GetParam().text, style);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->w, 100);
    EXPECT_GT(s->h, 2 * 24);
}

INSTANTIATE_TEST_SUITE_P(SixLanguages, TextCoverage, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.language); });

TEST(TextCoverageCheck, ReportsCharactersNoFaceHas) {
    TextStyle style;
    std::string missing;
    // U+E000 is a private-use code point that no installed face draws.
    EXPECT_FALSE(Renderer().Covers("ok \xEE\x80\x80", style, &missing));
    EXPECT_EQ(missing, "U+E000");
}

TEST(TextCache, PlainTextShowsTagsAsWritten) {
    TextStyle style;
    style.pixelSize = 20;
    SDL_Surface* rich = Renderer().Render("<color=#ff0000>a</color>", style);
    ASSERT_NE(rich, nullptr);
    int richWidth = rich->w;
    style.richText = false;
    SDL_Surface* plain = Renderer().Render("<color=#ff0000>a</color>", style);
    ASSERT_NE(plain, nullptr);
    EXPECT_GT(plain->w, 5 * richWidth);
}

TEST(TextCache, SameTextAndStyleComeFromTheCache) {
    TextStyle style;
    style.pixelSize = 31;
    SDL_Surface* first = Renderer().Render("cached once", style);
    SDL_Surface* again = Renderer().Render("cached once", style);
    EXPECT_EQ(first, again);
    style.bold = true;
    EXPECT_NE(Renderer().Render("cached once", style), first);
}

// Layout without fonts: every character is 10 px wide and every face has every glyph.
struct FixedMetrics : RunMetrics {
    int Width(const TextRun& run) override { return static_cast<int>(run.text.size()) * 10; }
    bool Provides(FontFace, char32_t) override { return true; }
};

TEST(TextLayoutRuns, ArabicRunsRightToLeftWithLatinDigits) {
    FixedMetrics metrics;
    TextLayout layout = LayOutText(ParseRichText("مرحبا 12", 0xFF), LayoutOptions{}, metrics);
    ASSERT_EQ(layout.lines.size(), 1u);
    const LayoutLine& line = layout.lines[0];
    EXPECT_TRUE(line.rtl);
    ASSERT_GE(line.runs.size(), 2u);
    // Read right to left, the number comes after the word, so it is drawn to its left.
    EXPECT_EQ(line.runs.front().run.face, FontFace::Latin);
    EXPECT_EQ(EncodeUtf8(line.runs.front().run.text), "12");
    EXPECT_EQ(line.runs.back().run.face, FontFace::Arabic);
    EXPECT_TRUE(line.runs.back().run.rtl);
    EXPECT_STREQ(line.runs.back().run.scriptTag, "Arab");
}

// The line as drawn, left to right.
std::string Visual(const LayoutLine& line) {
    std::string out;
    for (auto& placed : line.runs) {
        std::u32string text = placed.run.text;
        // A right-to-left run is shaped right to left: its first character is drawn rightmost.
        if (placed.run.rtl) std::reverse(text.begin(), text.end());
        out += EncodeUtf8(text);
    }
    return out;
}

TEST(TextLayoutRuns, NumbersKeepTheirOrderOnAnArabicScreen) {
    struct Case {
        const char* text;
        bool rtlWhenUndecided;
        const char* visual;
    };
    const Case cases[] = {
        {"0/3", true, "0/3"},
        {"5/12", false, "5/12"},
        {"x3", true, "x3"},
        {"1,000/s", true, "1,000/s"},
        // A sign or a unit stays with its number, in the number's order.
        {"+1", true, "+1"},
        {"+10", true, "+10"},
        {"-5%", true, "-5%"},
        {"50%", true, "50%"},
        {"+ 1.234A", true, "+ 1.234A"},
        {"x 20", true, "x 20"},
    };
    FixedMetrics metrics;
    for (const Case& c : cases) {
        LayoutOptions options;
        options.rtlWhenUndecided = c.rtlWhenUndecided;
        TextLayout layout = LayOutText(ParseRichText(c.text, 0xFF), options, metrics);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_EQ(Visual(layout.lines[0]), c.visual) << c.text;
    }
    // After Arabic words a fraction stays one number, drawn left of the words.
    TextLayout layout = LayOutText(ParseRichText("نقاط 12/30", 0xFF), LayoutOptions{}, metrics);
    std::string visual = Visual(layout.lines[0]);
    EXPECT_EQ(visual.rfind("12/30", 0), 0u) << visual;
    // So does a signed number or one with a unit.
    for (const char* number : {"+5", "-20%"}) {
        layout = LayOutText(ParseRichText(std::string("نقاط ") + number, 0xFF), LayoutOptions{}, metrics);
        visual = Visual(layout.lines[0]);
        EXPECT_EQ(visual.rfind(number, 0), 0u) << visual;
    }
}

TEST(TextLayoutRuns, KanaPicksTheJapaneseCut) {
    EXPECT_EQ(ChooseCjkFace(ParseRichText("木のリスト", 0xFF), ""), FontFace::Japanese);
    EXPECT_EQ(ChooseCjkFace(ParseRichText("나무", 0xFF), ""), FontFace::Korean);
    EXPECT_EQ(ChooseCjkFace(ParseRichText("木", 0xFF), "ja"), FontFace::Japanese);
}

TEST(TextLayoutRuns, WrapsAtTheWidthBetweenWords) {
    FixedMetrics metrics;
    LayoutOptions options;
    options.wrapWidth = 100;
    TextLayout layout = LayOutText(ParseRichText("aaaa bbbb cccc", 0xFF), options, metrics);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].width, 90);  // "aaaa bbbb"
    EXPECT_EQ(layout.lines[1].width, 40);
}

struct RichCase {
    const char* text;
    const char* plain;
    uint32_t firstColour;
};

TEST(RichText, ColourTagsColourTheirCharactersAndMalformedOnesStayText) {
    const RichCase cases[] = {
        {"<color=#00ff00>5</color>/5", "5/5", 0x00FF00FF},
        {"<color=#11223344>a</color>", "a", 0x11223344},
        {"</color>x", "</color>x", 0x000000FF},
        {"<color=#zz0000>y</color>", "<color=#zz0000>y</color>", 0x000000FF},
        {"<color=#ff0000>open", "open", 0xFF0000FF},
    };
    for (const RichCase& c : cases) {
        auto chars = ParseRichText(c.text, 0x000000FF);
        std::u32string plain;
        for (auto& ch : chars) plain.push_back(ch.cp);
        EXPECT_EQ(EncodeUtf8(plain), c.plain) << c.text;
        ASSERT_FALSE(chars.empty());
        EXPECT_EQ(chars[0].rgba, c.firstColour) << c.text;
    }
    // After the closing tag the base colour returns.
    auto chars = ParseRichText("<color=#00ff00>5</color>/5", 0x000000FF);
    EXPECT_EQ(chars[1].rgba, 0x000000FFu);
}

}  // namespace
}  // namespace grovanta::platform::sdl

namespace grovanta::platform::sdl {
namespace {

TEST(FontFiles, MissingFamilyNamesTheDebianPackage) {
    FontFile file;
    std::string error;
    EXPECT_TRUE(FindFontFile("Noto Sans CJK KR", true, file, error)) << error;
    EXPECT_FALSE(file.path.empty());
    EXPECT_FALSE(FindFontFile("Noto Sans Imaginary", false, file, error));
    EXPECT_NE(error.find("install the Debian package fonts-noto-core"), std::string::npos) << error;
}

}  // namespace
}  // namespace grovanta::platform::sdl
