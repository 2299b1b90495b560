#pragma once

#include "platform/Engine.h"

namespace grovanta {

// Registers every scene of the game with the engine: "Play_01" (index 0) and "BoxStacker".
void RegisterScenes(platform::Engine& engine);

}  // namespace grovanta
