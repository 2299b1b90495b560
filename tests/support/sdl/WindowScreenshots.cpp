// The tests of pictures take their screenshots through the driver, drawn by
// the window side as in the game itself; the headless tests have no window side.
#include "app/Driver.h"
#include "app/FrontEnd.h"

namespace {

struct WindowScreenshots {
    WindowScreenshots() { grovanta::Driver::SetScreenshotRenderer(grovanta::RenderScreenshot); }
};

const WindowScreenshots windowScreenshots;

}  // namespace
