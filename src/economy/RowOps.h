#pragma once

#include <string>
#include <vector>

#include "platform/Value.h"

namespace grovanta {

using RowArgs = const std::vector<std::string>&;

// A row operation for the driver, given the row by its index: runs fn on
// rows[args[0]], or says which indices there are.
template <class Row, class Fn>
platform::Value RowOp(RowArgs args, std::string& error, const std::vector<Row*>& rows, const char* what,
                      Fn fn) {
    int32_t i = 0;
    if (args.size() != 1 || !platform::ParseInt(args[0], i) || i < 0 ||
        static_cast<size_t>(i) >= rows.size() || !rows[i]) {
        error = std::string("expects ") + what + " 0.." + std::to_string(rows.empty() ? 0 : rows.size() - 1);
        return {};
    }
    fn(*rows[i]);
    return {};
}

// A member of the list component L on the store's object, or an empty one
// when the scene has no such list.
template <class L, class M, class Store>
const M& ListMember(Store& store, M L::*member) {
    static const M none{};
    const L* list = L::Of(store);
    return list ? list->*member : none;
}

}  // namespace grovanta
