#pragma once

namespace grovanta::platform {

// What the game asks of the device's screen. Game code only records the
// wish; the window front end applies it (screen saver off, window size).
struct ScreenRequest {
    bool neverSleep = false;
    int width = 0, height = 0;  // 0: no wish
    bool fullscreen = false;
};

namespace Screen {
void SetNeverSleep(bool neverSleep);
void SetResolution(int width, int height, bool fullscreen);
const ScreenRequest& Requested();
}  // namespace Screen

}  // namespace grovanta::platform
