#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace grovanta::platform::sdl {

// One character of a label after its colour tags are resolved. Colours are 0xRRGGBBAA.
struct StyledChar {
    char32_t cp = 0;
    uint32_t rgba = 0x000000FF;
    bool operator==(const StyledChar&) const = default;
};

// Decodes UTF-8; a malformed byte becomes U+FFFD so a bad string still shows where it went wrong.
std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(std::u32string_view text);

// Resolves <color=#rrggbb> and <color=#rrggbbaa> ... </color>, nested as a stack. Anything that
// is not a well-formed colour tag, including a closing tag with nothing open, stays as text, so a
// typo in a translation is visible instead of silently eating characters.
std::vector<StyledChar> ParseRichText(std::string_view utf8, uint32_t baseRgba);

}  // namespace grovanta::platform::sdl
