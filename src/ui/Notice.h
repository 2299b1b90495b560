#pragma once

#include "platform/Component.h"
#include "platform/Widgets.h"

namespace grovanta {

// A short line over everything, for a press that cannot do what it offers
// ("No video available right now", a web page that cannot be opened): a
// press that visibly does nothing reads as a broken game. It goes by itself.
class Notice : public platform::Component {
  public:
    GROVANTA_COMPONENT(Notice)

    platform::Label* text = nullptr;
    float seconds = 2.5f;

    // Shows the text of `slot` in section [notice], in the language of the
    // moment, on the scene's notice; a scene without one logs it.
    static void Show(platform::Engine& engine, const char* slot);
    // As Show, for `seconds`, and only where the player can see it: false,
    // and nothing shown, when the scene's notice sits on a screen that is
    // closed now (the box stacker's game-over screen during a game) or there is none.
    static bool ShowWhereSeen(platform::Engine& engine, const char* slot, float seconds);
    void Show(const char* slot);
    void Show(const char* slot, float forSeconds);
    void Close();
};

}  // namespace grovanta
