#include "ui/Warnings.h"

#include <string>

#include "ui/WarningbarFade.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "ui/Language_Ctrl.h"

namespace grovanta {

namespace {

void ShowOnly(platform::SceneObject* parent, int n) {
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        parent->GetChild(i)->SetActive(static_cast<int>(i) == n);
}

// The bar and its markers belong to the language controller, which also fills their texts.
platform::SceneObject* Bar() {
    Language_Ctrl* language = Language_Ctrl::Instance();
    return language ? language->WarningbarObject() : nullptr;
}

platform::SceneObject* Points() {
    Language_Ctrl* language = Language_Ctrl::Instance();
    return language ? language->WarningPointsObject() : nullptr;
}

// Shows the bar with warning n alone; false when there is no such warning.
bool ShowBar(int n) {
    platform::SceneObject* bar = Bar();
    if (!bar) {
        platform::LogLine("Warningbar: no warning bar in this scene for warning " + std::to_string(n));
        return false;
    }
    if (n < 0 || static_cast<size_t>(n) >= bar->ChildCount()) {
        platform::LogLine("Warningbar: there is no warning " + std::to_string(n));
        return false;
    }
    Language_Ctrl::Instance()->WarningbarReset();
    bar->SetActive(true);
    bar->GetChild(static_cast<size_t>(n))->SetActive(true);
    // Already showing: the new warning gets its full time.
    if (auto* fade = bar->GetComponent<WarningbarFade>()) fade->Restart();
    return true;
}

}  // namespace

void WarningbarReset() {
    if (Language_Ctrl* language = Language_Ctrl::Instance()) language->WarningbarReset();
}

void ShowWarning(int n) {
    if (!ShowBar(n)) return;
    // A marker left from the warning before would point at the wrong place.
    if (platform::SceneObject* points = Points()) ShowOnly(points, -1);
}

void ShowWarning(int n, int marker) {
    if (!ShowBar(n)) return;
    if (platform::SceneObject* points = Points()) {
        ShowOnly(points, marker);
        points->SetActive(true);
    }
}

}  // namespace grovanta
