#pragma once

#include <string>

#include "platform/Share.h"

namespace grovanta::platform::sdl {

// The desktop's clipboard, through SDL's video side (so only with a window).
class SdlClipboard : public Clipboard {
  public:
    bool SetText(const std::string& text) override;
};

}  // namespace grovanta::platform::sdl
