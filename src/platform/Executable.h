#pragma once

#include <string>

namespace grovanta::platform {

// The folder of the running executable, symbolic links resolved
// (/proc/self/exe); empty if the system does not say. What the game ships
// beside it (its data, its other programs) is found from here, so a game
// moved or installed anywhere still finds its own.
const std::string& ExecutableFolder();

}  // namespace grovanta::platform
