/*
 * Keeps one request for the whole process: setters overwrite its fields, and readers get a
 * reference that shows later changes too.
 */
#include "platform/Screen.h"

namespace grovanta::platform::Screen {

namespace {
ScreenRequest& Request() {
    static ScreenRequest request;
    return request;
}
}  // namespace

void SetNeverSleep(bool neverSleep) { Request().neverSleep = neverSleep; }

void SetResolution(int width, int height, bool fullscreen) {
    Request().width = width;
    Request().height = height;
    Request().fullscreen = fullscreen;
}

const ScreenRequest& Requested() { return Request(); }

}  // namespace grovanta::platform::Screen
