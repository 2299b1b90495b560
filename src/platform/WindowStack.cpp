#include "platform/WindowStack.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta::platform {

bool StackedWindow::Close() {
    for (Button* control : closeControls)
        if (control && control->interactable && control->IsActiveAndEnabled()) {
            control->Click();
            return true;
        }
    return false;
}

void StackedWindow::OnEnable() {
    if (raiseOnOpen) Object().SetAsLastSibling();
    WindowStack::Of(GetEngine()).Opened(*this);
}

void StackedWindow::OnDisable() {
    // A stack that is going with the scene needs telling nothing.
    if (auto* stack = GetEngine().FindComponent<WindowStack>()) stack->Closed(*this);
}

WindowStack& WindowStack::Of(Engine& engine) {
    if (auto* stack = engine.FindComponent<WindowStack>()) return *stack;
    return *engine.CreateObject("WindowStack")->AddComponent<WindowStack>();
}

bool WindowStack::CloseFront() {
    StackedWindow* front = Front();
    if (!front) return false;
    // A window that shows no way out keeps the key: closing it some other way
    // could skip what its controls would have paid or saved.
    if (!front->Close()) LogLine("back key: window " + front->Object().name + " shows no close control");
    return true;
}

void WindowStack::Opened(StackedWindow& window) {
    std::erase(open_, &window);
    open_.push_back(&window);
}

void WindowStack::Closed(StackedWindow& window) { std::erase(open_, &window); }

GROVANTA_REGISTER(StackedWindow) {
    r.Field("closeControls", &StackedWindow::closeControls);
    r.Field("raiseOnOpen", &StackedWindow::raiseOnOpen);
    r.Op("Close", &StackedWindow::Close);
}

GROVANTA_REGISTER(WindowStack) {
    // The window in front, by its object's name; "" with none open.
    r.Computed("Front",
               [](WindowStack& s) { return Value(s.Front() ? s.Front()->Object().name : std::string()); });
    r.Op("CloseFront", &WindowStack::CloseFront);
}

}  // namespace grovanta::platform
