/*
 * Words the log line of a share and keeps the one clipboard in use, as an unowned pointer where
 * null means the recording default.
 */
#include "platform/Share.h"

namespace grovanta::platform {

namespace {
RecordingClipboard& Recording() {
    static RecordingClipboard recording;
    return recording;
}
Clipboard* installed = nullptr;
}  // namespace

std::string ShareLogLine(const ShareIntent& intent, const std::string& chooserTitle) {
    return "share: " + intent.action + " " + intent.type + " through \"" + chooserTitle + "\", subject \"" +
           intent.subject + "\", body \"" + intent.text + "\"";
}

Clipboard& Clipboard::Current() { return installed ? *installed : Recording(); }

// ScopedClipboard may hand back the recording one it got from Current; that is stored as null
// again.
void Clipboard::Install(Clipboard* clipboard) {
    // The recording default is the "nothing installed" state.
    installed = clipboard == &Recording() ? nullptr : clipboard;
}

}  // namespace grovanta::platform
