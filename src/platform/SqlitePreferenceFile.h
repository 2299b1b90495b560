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

// Checks an opened file without writing to it: Ready when it is a sound
// database of ours (hasTable) or an empty one.
FileCheck CheckFile(sqlite3* db, bool& hasTable, std::string& reason);
// Then, once its rows are read (a file refused on them must be left as it
// was), sets the journal mode and the sync level (FULL when fullSync, else
// NORMAL) and creates the table in a new file.
FileCheck SetUpFile(sqlite3* db, bool hasTable, bool fullSync, std::string& reason);

// Where no store is yet (no file, journal or WAL at `path`), makes one whole
// under another name, flushed, and moves it into place: a power cut while it
// is made leaves no half-made store for the next start to refuse, and the
// making waits for the disk twice instead of once per step. False when there
// is something at `path` already, or with the reason when it could not be
// made (the store is then made in place, as any SQLite file is).
bool MakeNewPreferenceFile(const std::string& path, std::string& reason);

// A row whose value contradicts its own type column and does not convert to
// that type without loss (an int column holding "seven", an unknown type).
struct UnreadRow {
    std::string key;
    int type = 0;         // the type column as stored
    int storage = 0;      // SQLite's storage class of the value
    std::string bytes;    // the value's bytes: its text, digits or blob; empty for NULL
    std::string problem;  // "is an int but holds text \"seven\""
    // Same type column and same value, as a copy made by SQL would be.
    bool SameAs(const UnreadRow& other) const {
        return type == other.type && storage == other.storage && bytes == other.bytes;
    }
};

// Hands every stored row to row, converted to its type where its value
// holds another without loss (an int column holding the text "42"), and
// every row that cannot be to unread. False with a reason naming the key
// only for a text key holding NULL or a blob, which no writer of this game
// or its older versions ever leaves.
bool LoadRows(sqlite3* db, std::string& error,
              const std::function<void(std::string key, PreferenceValue value)>& row,
              const std::function<void(UnreadRow unread)>& unread);

}  // namespace grovanta::platform
