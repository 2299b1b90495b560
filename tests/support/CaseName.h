#pragma once

// Names for the cases of parametrized tests, so a failing case says what it
// is ("Files/TextTableFaults.NameTheFileAndTheLine/a_misspelt_slot") rather
// than where it sits in its table ("/0").

#include <cctype>
#include <string>
#include <string_view>

namespace grovanta {

// `words` with each run of anything but letters and digits turned into one '_',
// as test names allow: "a pair in child order, not board order" -> "a_pair_in_child_order_not_board_order".
inline std::string CaseName(std::string_view words) {
    std::string name;
    for (char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

}  // namespace grovanta
