#pragma once

#include <cstdint>
#include <string>

namespace grovanta::platform {
class Engine;
class PreferenceStore;
}  // namespace grovanta::platform

namespace grovanta {

class GameSession;

// The whole game as text: every stored key with its type and value, in key
// order, then the scene as DumpScene writes it. Two games are the same game
// exactly when their texts are the same.
std::string StateText(platform::PreferenceStore& prefs, platform::Engine& engine);
// The 64-bit FNV-1a hash of that text: what a recording logs when it ends and
// a replay prints, so the two can be compared at a glance.
uint64_t StateHash(platform::PreferenceStore& prefs, platform::Engine& engine);
uint64_t StateHash(GameSession& session);
uint64_t Fnv1a(const std::string& text);
// A hash as sixteen hex digits.
std::string HashText(uint64_t hash);

}  // namespace grovanta
