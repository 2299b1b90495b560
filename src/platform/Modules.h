#pragma once

#include <string>

namespace grovanta::platform {

// Opens a module of the game (a shared object it loads only when it needs
// what is in it) by its file name: next to the running executable first (the
// build folder, or an installed bin/), then in lib/grovanta/ beside that
// folder, as the install puts it. Bound at once, so a library it lacks is said
// here and not halfway through its first use. Null with the reason: which
// file, where it was looked for, or what the loader said, naming the module
// as `what` ("the window side (grovanta-window.so) is not next to the game").
void* OpenModule(const std::string& fileName, const std::string& what, std::string& error);

}  // namespace grovanta::platform
