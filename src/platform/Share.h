#pragma once

#include <string>

namespace grovanta::platform {

// A plain-text message to share, as a phone's share sheet takes it.
struct ShareIntent {
    std::string action = "ACTION_SEND";
    std::string type = "text/plain";
    std::string subject;  // EXTRA_SUBJECT
    std::string text;     // EXTRA_TEXT
};

// The chooser's title the game gives every share.
inline constexpr const char* kShareChooserTitle = "Share Via";

// The line the log gets for every share: the chooser's title, the message's
// type, its subject and its text.
std::string ShareLogLine(const ShareIntent& intent, const std::string& chooserTitle);

// The system clipboard. The window side installs the desktop's; until then
// (headless, tests) a recording one keeps the last text copied.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // False when the system refused the text.
    virtual bool SetText(const std::string& text) = 0;

    static Clipboard& Current();
    // Installs clipboard (not owned; null puts the recording default back).
    static void Install(Clipboard* clipboard);
};

class RecordingClipboard : public Clipboard {
  public:
    bool SetText(const std::string& text) override {
        copied = text;
        return true;
    }
    std::string copied;
};

// Installs a clipboard for the lifetime of the object, then puts back the one before.
class ScopedClipboard {
  public:
    explicit ScopedClipboard(Clipboard& clipboard) : previous_(&Clipboard::Current()) {
        Clipboard::Install(&clipboard);
    }
    ~ScopedClipboard() { Clipboard::Install(previous_); }
    ScopedClipboard(const ScopedClipboard&) = delete;
    ScopedClipboard& operator=(const ScopedClipboard&) = delete;

  private:
    Clipboard* previous_;
};

}  // namespace grovanta::platform
