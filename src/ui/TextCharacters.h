#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grovanta {

// A text cut into the characters a player sees typed one at a time: each is
// one code point with the combining marks that follow it (accents, Arabic
// vowel signs, the kana voicing marks), never half of a UTF-8 sequence. Bytes
// that are not UTF-8 go one by one, so nothing of the text is lost.
std::vector<std::string_view> TypedCharacters(std::string_view text);

// Is code point `c` a combining mark (Unicode general category M)?
bool IsCombiningMark(char32_t c);

}  // namespace grovanta
