#pragma once

#include <cstdint>
#include <vector>

namespace grovanta {

class DataController;

// Everything the economy asks of the forest board, in one place. The board
// sits below the economy, so these reach its controllers directly; each
// answers "nothing" when this scene has no board.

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

}  // namespace grovanta
