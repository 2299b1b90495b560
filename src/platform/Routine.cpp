/*
 * Reads game time and frame count from the current engine, or zero without one.
 */
#include "platform/Routine.h"

#include "platform/Engine.h"

namespace grovanta::platform {

double RoutineClock::Time() { return Engine::Current() ? Engine::Current()->Time() : 0; }
uint64_t RoutineClock::Frame() { return Engine::Current() ? Engine::Current()->FrameCount() : 0; }

}  // namespace grovanta::platform
