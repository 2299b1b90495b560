#pragma once

#include <functional>
#include <string>

#include "platform/PreferenceCache.h"

struct sqlite3;

namespace grovanta::platform {

// The on-disk shape of the preferences file, kept apart from the store's
// reading and writing.

enum class FileCheck {
    Ready,     // checked, in WAL mode, with the table in place
    Damaged,   // not a database, failed its integrity check, or a wrong table shape
    Foreign,   // a sound database, but another program's
    Unusable,  // could not be read or set up (locked, I/O error)
};

// Checks an opened file before anything writes to it, then sets the journal
// mode and the sync level (FULL when fullSync, else NORMAL) and creates the
// table in a new file.
FileCheck PrepareFile(sqlite3* db, bool fullSync, std::string& reason);

// Hands every stored row to row; false with a reason naming the key when a
// row's value does not match its type.
bool LoadRows(sqlite3* db, std::string& error,
              const std::function<void(std::string key, PreferenceValue value)>& row);

}  // namespace grovanta::platform
