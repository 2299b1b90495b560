/*
 * Passes text to SDL's clipboard and turns SDL's status into a bool, logging the SDL error on
 * failure.
 */
#include "platform/sdl/SdlClipboard.h"

#include <SDL.h>

#include "platform/Log.h"

namespace grovanta::platform::sdl {

bool SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    LogLine(std::string("clipboard: the text could not be copied (") + SDL_GetError() + ")");
    return false;
}

}  // namespace grovanta::platform::sdl
