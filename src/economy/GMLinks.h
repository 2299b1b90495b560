#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"

namespace grovanta {

// The main screen talks to controllers of other subsystems through their
// registered operations and fields, so it needs nothing of them but names.
// A controller that is not in the scene is skipped quietly (its subsystem may
// not exist in this build or scene); a call it refuses is logged.
bool CallIfPresent(platform::Engine& engine, const std::string& className, const std::string& op,
                   const std::vector<std::string>& args = {});
// Writes a registered field of the first component of that class, if any.
bool SetFieldIfPresent(platform::Engine& engine, const std::string& className, const std::string& field,
                       const std::string& value);
// Reads a registered integer field of the first component of that class.
bool ReadIntField(platform::Engine& engine, const std::string& className, const std::string& field,
                  int32_t& out);

}  // namespace grovanta
