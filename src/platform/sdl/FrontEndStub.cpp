// Placeholder until the window is built: lets the headless game link.
#include <cstdio>

#include "app/FrontEnd.h"

namespace grovanta {

int RunWindowed(GameSession&) {
    std::fprintf(stderr, "grovanta: the window is not built yet; use --headless\n");
    return 2;
}

int RunScreenshot(GameSession&, const std::string&, double) {
    std::fprintf(stderr, "grovanta: screenshots are not built yet\n");
    return 2;
}

bool RenderScreenshot(platform::Engine&, const std::string&, std::string& error) {
    error = "screenshots are not built yet";
    return false;
}

}  // namespace grovanta
