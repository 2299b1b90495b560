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
    void Show(const char* slot);
    void Close();
};

}  // namespace grovanta
