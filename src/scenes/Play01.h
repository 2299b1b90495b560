#pragma once

#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace grovanta {

namespace platform {
class DataFile;
class SceneBuild;
}
class SceneServices;

// The main scene's well-known places. Each subsystem's builder adds its
// objects under these; the layout numbers live in data/scene/layout.toml.
struct Play01 {
    // The main scene being built, for the steps of code its scene.toml names.
    static Play01& Of(platform::SceneBuild& build);
    platform::Engine* engine = nullptr;
    const platform::DataFile* layout = nullptr;  // data/scene/layout.toml, read once for all builders
    SceneServices* services = nullptr;   // what the subsystems ask of each other, connected here
    platform::SceneObject* camera = nullptr;   // "Main Camera", the board camera
    platform::SceneObject* world = nullptr;    // "World": the forest board and its trees
    platform::SceneObject* canvas = nullptr;   // "Canvas": the 720 x 1280 screen
    platform::SceneObject* topBar = nullptr;   // leaves, diamonds, player level, best tree (0-110 px)
    platform::SceneObject* forestView = nullptr;  // the board's screen area (110-700 px); side buttons go here
    platform::SceneObject* actionRow = nullptr;   // create button and potions (700-830 px)
    platform::SceneObject* tabArea = nullptr;     // tab bar and list views (830-1280 px)
    platform::SceneObject* popups = nullptr;      // panels that open over the screen, last drawn
    platform::SceneObject* controllers = nullptr; // "Controllers": objects holding controllers only
};

}  // namespace grovanta
