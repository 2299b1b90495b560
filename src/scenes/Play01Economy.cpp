#include "scenes/Play01.h"

namespace grovanta {

// The tree list, upgrades and special trees (Play01TreeList.cpp).
void BuildPlay01TreeList(Play01& scene);

void BuildPlay01Economy(Play01& scene) { BuildPlay01TreeList(scene); }

}  // namespace grovanta
