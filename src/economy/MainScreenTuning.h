#pragma once

#include <string>

namespace grovanta {

// The store page address used when the settings name none (gm.toml's
// [store]), read once a run for every step of every build that asks for it.
const std::string& DefaultStoreUrl();

}  // namespace grovanta
