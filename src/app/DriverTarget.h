#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/Value.h"

namespace grovanta {

// Names of things the driver reads and writes:
//   Class.field           a field or property of the first component of that class
//   Class[i].field        ... of the i-th one, in scene order
//   Class.field[k]        element k of an array field
//   Class.field/i/j       child i of the object the field holds, then its child j
// Steps may follow each other: Class.list[2]/0.
bool ReadTarget(platform::Engine& engine, const std::string& target, platform::Value& out,
                std::string& error);
// Writes a field or property as the game would; only whole fields, no steps.
bool WriteTarget(platform::Engine& engine, const std::string& target, const std::string& text,
                 std::string& error);

}  // namespace grovanta
