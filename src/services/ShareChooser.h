#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Share.h"
#include "platform/Widgets.h"

namespace grovanta {

// The desktop's share sheet: a window with the message's subject and text
// that copies the text to the clipboard, opens the store page, or closes.
class ShareChooser : public platform::Component {
  public:
    GROVANTA_COMPONENT(ShareChooser)

    platform::Label* subjectText = nullptr;
    platform::Label* bodyText = nullptr;

    // Shows the window for `intent`, under the chooser's `title`.
    void Offer(const platform::ShareIntent& intent, const std::string& title);
    const platform::ShareIntent& Intent() const { return intent_; }
    const std::string& Title() const { return title_; }

    // The message's text to the system clipboard.
    void Copy();
    // The game's store page in the browser.
    void Open();
    void Close();

  private:
    platform::ShareIntent intent_;
    std::string title_;
};

}  // namespace grovanta
