/*
 * Opens the drawing module on first request and keeps its function table for the rest of the
 * process. OpenWindowSide remembers the table or the failure text, so later calls repeat that
 * answer without another attempt.
 */
#include "app/WindowSide.h"

#include <dlfcn.h>

#include "platform/Modules.h"

namespace grovanta {

namespace {

const auto kLaunched = std::chrono::steady_clock::now();

constexpr const char* kModuleName = "grovanta-window.so";

}  // namespace

const WindowSide* OpenWindowSide(std::string& error) {
    // Set only after the checks below have passed, so a non-null value can be returned at once.
    static const WindowSide* side = nullptr;
    static std::string failure;
    if (side) return side;
    if (!failure.empty()) {
        error = failure;
        return nullptr;
    }
    void* handle = platform::OpenModule(kModuleName, "the window side", failure);
    if (!handle) {
        error = failure;
        return nullptr;
    }
    using Entry = const WindowSide* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, GROVANTA_WINDOW_SIDE_ENTRY));
    const WindowSide* table = entry ? entry() : nullptr;
    // A missing entry symbol, a null table and a differing version or size all give the same
    // message.
    if (!table || table->version != WindowSide::kVersion || table->size != sizeof(WindowSide)) {
        failure = std::string("the window side (") + kModuleName + ") belongs to another build of the game";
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
