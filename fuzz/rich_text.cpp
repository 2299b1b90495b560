// libFuzzer target for the labels' markup reader: any text of a label (a
// text table's, a player's name, a number) is read without a crash and in
// time proportional to its length; every character it yields is a real one,
// a text without markup comes out as it went in, and a text with none of the
// colour tags in it keeps the label's own colour.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/sdl/RichText.h"

using grovanta::fuzz::Require;
using namespace grovanta::platform::sdl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = grovanta::fuzz::Text(data, size);
    constexpr uint32_t kBase = 0x332619FF;
    const std::u32string decoded = DecodeUtf8(input);
    Require(decoded.size() <= input.size(), "decoding yields at most one character a byte");
    for (char32_t cp : decoded)
        Require(cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF), "every decoded character is a real one");
    const std::string encoded = EncodeUtf8(decoded);
    Require(DecodeUtf8(encoded) == decoded, "what decoding gives survives its encoding");
    if (std::none_of(decoded.begin(), decoded.end(), [](char32_t cp) { return cp == 0xFFFD; }))
        Require(encoded == input, "well-formed UTF-8 encodes back to its own bytes");

    const std::vector<StyledChar> styled = ParseRichText(input, kBase);
    Require(styled.size() <= decoded.size(), "markup only takes characters away");
    const bool hasTags = input.find("<color=") != std::string_view::npos;
    if (input.find('<') == std::string_view::npos) {
        Require(styled.size() == decoded.size(), "a text without markup keeps every character");
        for (size_t i = 0; i < styled.size(); ++i)
            Require(styled[i].cp == decoded[i] && styled[i].rgba == kBase,
                    "and shows it in the label's colour");
    }
    if (!hasTags) {
        // Only a well-formed opening tag changes the colour or takes characters.
        Require(styled.size() == decoded.size(), "without an opening tag nothing is taken");
        for (const StyledChar& c : styled)
            Require(c.rgba == kBase, "without an opening tag the colour stays");
    }
    // The characters kept are the text's own, in its order.
    size_t at = 0;
    for (const StyledChar& c : styled) {
        while (at < decoded.size() && decoded[at] != c.cp) ++at;
        Require(at < decoded.size(), "every character shown comes from the text, in order");
        ++at;
    }
    return 0;
}
