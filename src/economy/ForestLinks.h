#pragma once

#include <cstdint>
#include <vector>

namespace grovanta {

class DataController;

// Everything the economy asks of the forest board, in one place. The board's
// controllers are reached through their registered fields and operations, so
// the economy builds and runs whether or not the board is in the scene.

// InfoIntFind of the last board recount (entry k: trees of level k); empty
// when there is no board.
std::vector<int32_t> ForestLevelCounts();
// A spawn is still settling (ButtonCheckbool of the drag controller).
bool ForestSpawnInProgress();
// Plants special tree `number` on a free tile (SpecialTreeInstantiate).
void ForestPlantSpecialTree(int32_t number);
// The refill gauges after a capacity upgrade: shown and running.
void ForestShowTreeRefillGauge(DataController& store);
void ForestShowAutoRefillGauge(DataController& store);

// The same reach for the other controllers the tree list starts: runs an
// operation of the first component of a class, or shows a scene object held
// in one of its fields, when that class and member exist in this scene.
void ForestCallIfPresent(const char* className, const char* op);
void ForestShowObjectField(const char* className, const char* field);

}  // namespace grovanta
