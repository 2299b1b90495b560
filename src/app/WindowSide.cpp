#include "app/WindowSide.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace grovanta {

namespace {

const auto kLaunched = std::chrono::steady_clock::now();

constexpr const char* kModuleName = "grovanta-window.so";

// Where the module may be: next to the running executable first (the build
// folder, or an installed bin/), then the installed lib/grovanta/ beside it.
std::vector<std::filesystem::path> ModuleCandidates() {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return out;
    const std::filesystem::path folder = exe.parent_path();
    out.push_back(folder / kModuleName);
    out.push_back(folder.parent_path() / "lib" / "grovanta" / kModuleName);
    return out;
}

}  // namespace

const WindowSide* OpenWindowSide(std::string& error) {
    static const WindowSide* side = nullptr;
    static std::string failure;
    if (side) return side;
    if (!failure.empty()) {
        error = failure;
        return nullptr;
    }
    const std::vector<std::filesystem::path> candidates = ModuleCandidates();
    std::error_code ec;
    std::filesystem::path found;
    for (const auto& candidate : candidates)
        if (std::filesystem::is_regular_file(candidate, ec)) {
            found = candidate;
            break;
        }
    if (found.empty()) {
        failure = std::string("the window side (") + kModuleName + ") is not next to the game";
        if (!candidates.empty()) failure += " (looked for " + candidates.front().string() + ")";
        error = failure;
        return nullptr;
    }
    // Bound at once, so a library missing a symbol is said here and not
    // halfway through a frame. The module finds the game's own classes in the
    // executable, which exports them for it.
    void* handle = dlopen(found.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        failure =
            "the window side " + found.string() + " cannot be opened: " + (why ? why : "no reason given");
        error = failure;
        return nullptr;
    }
    using Entry = const WindowSide* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, GROVANTA_WINDOW_SIDE_ENTRY));
    const WindowSide* table = entry ? entry() : nullptr;
    if (!table || table->version != WindowSide::kVersion || table->size != sizeof(WindowSide)) {
        failure = "the window side " + found.string() + " belongs to another build of the game";
        error = failure;
        return nullptr;
    }
    side = table;
    return side;
}

bool RenderScreenshotOnDemand(platform::Engine& engine, const std::string& file, std::string& error) {
    const WindowSide* side = OpenWindowSide(error);
    return side && side->renderScreenshot(engine, file, error);
}

std::chrono::steady_clock::time_point LaunchTime() { return kLaunched; }

}  // namespace grovanta
