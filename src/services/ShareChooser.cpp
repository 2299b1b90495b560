/*
 * A share request ends here as a window instead of a system sheet. Offer keeps the intent and
 * title before it shows the window, and the copy button and the registered values read that kept
 * intent, not the labels. Opening the store page does not use the intent: it looks the address up
 * anew.
 */
#include "services/ShareChooser.h"

#include "platform/Browser.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Settings.h"
#include "services/GameServicesBtn.h"
#include "ui/Notice.h"

namespace grovanta {

using namespace platform;

void ShareChooser::Offer(const ShareIntent& intent, const std::string& title) {
    intent_ = intent;
    title_ = title;
    if (subjectText) subjectText->text = intent.subject;
    if (bodyText) bodyText->text = intent.text;
    Object().SetActive(true);
}

void ShareChooser::Copy() {
    // Only the text is copied; the subject stays behind.
    if (Clipboard::Current().SetText(intent_.text)) {
        LogFileLine("share: the body went to the clipboard");
        Notice::Show(GetEngine(), "Copied");
    } else {
        Notice::Show(GetEngine(), "NotCopied");
    }
}

void ShareChooser::Open() {
    // Null when the run has no such button or it is being destroyed, so it is tested before its
    // default address is read.
    const GameServicesBtn* services = GameServicesBtn::Instance();
    const std::string url = Settings::Get("storePageUrl", services ? services->defaultStoreUrl : "");
    if (!OpenUrl(url)) Notice::Show(GetEngine(), "NoBrowser");
}

void ShareChooser::Close() { Object().SetActive(false); }

GROVANTA_REGISTER(ShareChooser) {
    using S = ShareChooser;
    r.Field("subjectText", &S::subjectText);
    r.Field("bodyText", &S::bodyText);
    r.Computed("title", [](S& s) { return Value(s.Title()); });
    r.Computed("subject", [](S& s) { return Value(s.Intent().subject); });
    r.Computed("body", [](S& s) { return Value(s.Intent().text); });
    r.Computed("type", [](S& s) { return Value(s.Intent().type); });
    r.Op("Copy", &S::Copy);
    r.Op("Open", &S::Open);
    r.Computed("shown", [](S& x) { return Value(x.Object().ActiveInHierarchy()); });
    r.Op("Close", &S::Close);
}

}  // namespace grovanta
