#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// One floating text: it rises and fades over its life, then removes itself.
class FloatingText : public platform::Component {
  public:
    GROVANTA_COMPONENT(FloatingText)

    // The object whose look plays (here: the text itself).
    platform::SceneObject* animator = nullptr;
    platform::Label* damageText = nullptr;
    // Icons 1, 2 and 3: diamond, star, red potion.
    std::vector<platform::SceneObject*> iconList;
    float lifeSeconds = 1;
    float risePixels = 80;

    // Starts rising from where it was placed.
    void Start() override;
};

// Short "+" texts that rise over the screen from a point: rewards the player
// has just been given.
class FloatingTextController : public platform::Component {
  public:
    GROVANTA_COMPONENT(FloatingTextController)
    using SceneObject = platform::SceneObject;

    // The point the texts rise from.
    SceneObject* Target = nullptr;
    // The text canvas ("CanvasText") of this controller's scene, found at its
    // start. Each controller keeps its own: a second game's canvas must never
    // take the texts of the first.
    SceneObject* canvas = nullptr;
    // The floating text template, given by the scene.
    platform::Engine::Template popupText;

    void Btn_PopupText_Dia(int32_t value);
    void Btn_PopupText_Star(std::string value);
    void Btn_PopupText_Red(int32_t value);
    // A copy of the template at `location`, lifted a little, with `text` and icon `icon` (1..3).
    void CreateFloatingText(const std::string& text, SceneObject* location, int32_t icon);
    // The canvas and whether the template is there, for tools.
    SceneObject* Canvas() const { return canvas; }

    void Start() override;
};

}  // namespace grovanta
