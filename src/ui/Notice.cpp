/*
 * Puts one line of the [notice] texts on the screen and takes it away after some seconds. The
 * static calls find the scene's notice and hand the slot to the member Show, which sets the text,
 * activates the object and starts a named timer that ends in Close. Show and Close both cancel by
 * that name, so a line's timer never outlives it.
 */
#include "ui/Notice.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "ui/Texts.h"

namespace grovanta {

namespace {
constexpr const char* kHideCall = "hide";
constexpr const char* kSection = "notice";
}  // namespace

void Notice::Show(platform::Engine& engine, const char* slot) {
    if (auto* notice = engine.FindComponent<Notice>(); notice && !notice->Object().Destroying()) {
        notice->Show(slot);
        return;
    }
    platform::LogLine(std::string("no notice in this scene to say: ") + Text(kSection, slot));
}

bool Notice::ShowWhereSeen(platform::Engine& engine, const char* slot, float seconds) {
    auto* notice = engine.FindComponent<Notice>();
    if (!notice || notice->Object().Destroying()) return false;
    const platform::SceneObject* parent = notice->Object().Parent();
    // Asks the parent, not the notice: the notice itself is inactive between two lines, so its own
    // state would refuse them.
    if (parent && !parent->ActiveInHierarchy()) return false;
    notice->Show(slot, seconds);
    return true;
}

void Notice::Show(const char* slot) { Show(slot, seconds); }

void Notice::Show(const char* slot, float forSeconds) {
    if (text) text->text = Text(kSection, slot);
    // In front of whatever opened since it was made, the sliding board's screen included.
    Object().SetAsLastSibling();
    Object().SetActive(true);
    // Without this, a line shown 2 s after another, each for 2.5 s, would vanish after 0.5 s with
    // the first one's timer.
    CancelInvoke(kHideCall);
    Invoke([this] { Close(); }, forSeconds, kHideCall);
}

void Notice::Close() {
    CancelInvoke(kHideCall);
    Object().SetActive(false);
}

GROVANTA_REGISTER(Notice) {
    r.Field("text", &Notice::text);
    // The bar itself, for `shown Notice.gameObject`.
    r.Computed("gameObject", [](Notice& n) { return platform::Value(&n.Object()); });
    r.Field("seconds", &Notice::seconds);
    r.Op("Show", [](Notice& n, const std::vector<std::string>& args, std::string& error) -> platform::Value {
        if (args.size() != 1) {
            error = "expects 1 argument(s), got " + std::to_string(args.size());
            return {};
        }
        n.Show(args[0].c_str());
        return {};
    });
    r.Op("Close", &Notice::Close);
}

}  // namespace grovanta
