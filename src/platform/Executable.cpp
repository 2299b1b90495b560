/*
 * Reads the link to the running program once, on the first call, and keeps the result, even an
 * empty one.
 */
#include "platform/Executable.h"

#include <filesystem>
#include <system_error>

namespace grovanta::platform {

const std::string& ExecutableFolder() {
    static const std::string folder = [] {
        std::error_code ec;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::string() : exe.parent_path().string();
    }();
    return folder;
}

}  // namespace grovanta::platform
