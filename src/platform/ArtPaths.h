#pragma once

#include <string>
#include <vector>

namespace grovanta::platform {

// Every picture the art draws, by the resource path a scene names it with
// ("Tree/Tree_3", "UI/Panel"). The list is the engine's, not the window's, so a
// headless run checks a scene's pictures without loading any drawing library;
// the window side paints each of them (its tests say so).
namespace art {
constexpr int kTreeLevels = 60;
constexpr int kFirstSpecial = 100;
constexpr int kLastSpecial = 111;
constexpr int kSlidingTiles = 13;
constexpr int kStageBackgrounds = 6;

// The names after "Icon/", "UI/", "FX/" and "BoxStacker/".
extern const char* const kIconNames[];
extern const int kIconCount;
extern const char* const kUiNames[];
extern const int kUiCount;
extern const char* const kEffectNames[];
extern const int kEffectCount;
extern const char* const kBoxStackerNames[];
extern const int kBoxStackerCount;
}  // namespace art

std::vector<std::string> ArtPaths();

}  // namespace grovanta::platform
