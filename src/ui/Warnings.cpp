#include "ui/Warnings.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace grovanta {

namespace {

platform::SceneObject* Find(const char* name) {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->FindObject(name) : nullptr;
}

void ShowOnly(platform::SceneObject* parent, int n) {
    for (size_t i = 0; i < parent->ChildCount(); ++i) parent->GetChild(i)->SetActive(static_cast<int>(i) == n);
}

}  // namespace

void WarningbarReset() {
    if (platform::SceneObject* bar = Find("Warningbar")) ShowOnly(bar, -1);
}

void ShowWarning(int n) {
    platform::SceneObject* bar = Find("Warningbar");
    if (!bar) {
        platform::LogLine("Warningbar: no warning bar in this scene for warning " + std::to_string(n));
        return;
    }
    ShowOnly(bar, -1);
    bar->SetActive(true);
    if (platform::SceneObject* child = bar->GetChild(static_cast<size_t>(n < 0 ? bar->ChildCount() : n)))
        child->SetActive(true);
}

void ShowWarning(int n, int marker) {
    ShowWarning(n);
    if (platform::SceneObject* points = Find("warningPopupPoint")) {
        ShowOnly(points, marker);
        points->SetActive(true);
    }
}

}  // namespace grovanta
