#pragma once

#include "platform/Component.h"
#include "platform/Widgets.h"

namespace grovanta {

// Tapping for leaves: each click adds goldPerClick to gold, and the key "b"
// counts as a click. The main scene does not carry it (no text of the game
// offers tapping for leaves); it is kept for tools and test scenes. It has no
// key that erases the save: a single stray key press must never cost a
// player the whole game.
class ClickButton : public platform::Component, public platform::PointerHandler {
  public:
    GROVANTA_COMPONENT(ClickButton)

    void OnClick();

    void Update() override;
    void OnPointerClick(platform::Vec2) override { OnClick(); }
};

}  // namespace grovanta
