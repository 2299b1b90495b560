/*
 * Turns a module's file name into a loaded handle: the path of the running executable gives an
 * ordered list of places, and the first of them that holds a regular file decides the outcome,
 * whether it loads or not.
 */
#include "platform/Modules.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace grovanta::platform {

void* OpenModule(const std::string& fileName, const std::string& what, std::string& error) {
    std::vector<std::filesystem::path> candidates;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path folder = exe.parent_path();
        // For an executable /opt/game/bin/game these are /opt/game/bin/ and then
        // /opt/game/lib/grovanta/. When the link cannot be read the list stays empty, and the
        // error names no place.
        candidates.push_back(folder / fileName);
        candidates.push_back(folder.parent_path() / "lib" / "grovanta" / fileName);
    }
    for (const auto& candidate : candidates) {
        if (!std::filesystem::is_regular_file(candidate, ec)) continue;
        // The module finds the game's own classes in the executable, which exports them for it.
        if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
        // Reading dlerror also clears it, so the text is fetched once and kept.
        const char* why = dlerror();
        error = what + " " + candidate.string() + " cannot be opened: " + (why ? why : "no reason given");
        return nullptr;
    }
    error = what + " (" + fileName + ") is not next to the game";
    if (!candidates.empty()) error += " (looked for " + candidates.front().string() + ")";
    return nullptr;
}

}  // namespace grovanta::platform
