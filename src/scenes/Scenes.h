#pragma once

#include <functional>

#include "platform/Engine.h"

namespace grovanta {

class SceneServices;

// Run on a scene's services once its builder has connected them, before the
// scene starts: a test puts its own answers in place of some.
using ConnectServices = std::function<void(SceneServices&)>;

// Registers every scene of the game with the engine: "Play_01" (index 0), the
// main screen, and "BoxStacker", the box-stacking minigame.
void RegisterScenes(platform::Engine& engine, ConnectServices connect = {});

}  // namespace grovanta
