#pragma once

#include <vector>

#include "platform/Component.h"

namespace grovanta::platform {

class Button;
class Engine;

// A panel that takes the screen's input until it is closed: a window. It
// joins the scene's window stack when it is shown and leaves it when it is
// hidden, so the window in front is always the last one opened; it is drawn
// on top of its siblings from then on.
class StackedWindow : public Component {
  public:
    GROVANTA_COMPONENT(StackedWindow)

    // The window's own ways out, in order of preference: the back key presses
    // the first one shown (a window with two faces lists the close control of
    // each; a popup whose only way out is its reward lists the button that takes it).
    std::vector<Button*> closeControls;
    // False for a window whose place among its siblings means something to the code.
    bool raiseOnOpen = true;

    // Presses the first close control that is shown; false when none is.
    bool Close();

    void OnEnable() override;
    void OnDisable() override;
};

// The windows of the scene in the order they were opened, the one in front last.
class WindowStack : public Component {
  public:
    GROVANTA_COMPONENT(WindowStack)

    // The scene's stack, made at its first use.
    static WindowStack& Of(Engine& engine);

    StackedWindow* Front() const { return open_.empty() ? nullptr : open_.back(); }
    // Closes the window in front as its own close control would: one window a
    // call. False when no window is open (the caller answers the back key then).
    bool CloseFront();

    void Opened(StackedWindow& window);
    void Closed(StackedWindow& window);

  private:
    std::vector<StackedWindow*> open_;
};

}  // namespace grovanta::platform
