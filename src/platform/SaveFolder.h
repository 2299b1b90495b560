#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"
#include "platform/LeaderboardDatabase.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveDocument.h"

namespace grovanta::platform {

// A whole game moved in and out of a data folder: its preferences file
// (prefs.sqlite3) and its leaderboards (leaderboards.sqlite3).
namespace SaveFolder {

inline constexpr const char* kStoreFile = "prefs.sqlite3";
// A file bigger than this is no game of ours (a real one is some kilobytes).
inline constexpr size_t kMaxFileBytes = 64 << 20;

// The document of a running game: every value of the store and every score.
bool DocumentOf(const PreferenceStore& store, LeaderboardDatabase* boards, const std::string& gameVersion,
                const DateTime& now, SaveDocument& document, std::string& error);

// The document of the game kept in `folder`, read without changing a byte
// there: the files are read from copies in a folder of their own, so what a
// game killed in the middle left in its journals is read too. False with a
// reason when there is no game there or a file cannot be read.
bool ReadFolder(const std::string& folder, const std::string& gameVersion, const DateTime& now,
                SaveDocument& document, std::string& error);

// Replaces the game kept in `folder` by `document`, the folder's lock held:
// copies the files there now into a dated folder beside them that is never
// overwritten ("before-import-YYYY-MM-DD-HHMMSS", which is a data folder a
// game can start on), writes the new files under other names, flushes them
// to the disk and renames them over the old ones. A kill at any point leaves
// the old game or the new one: until the new files are whole the old ones are
// untouched; from then on FinishInterrupted completes the change. `backup` is
// the copy's folder ("" when the folder held no game). On a refusal nothing
// in the folder has changed.
bool Replace(const std::string& folder, const SaveDocument& document, const DateTime& now,
             std::string& backup, std::string& error);

// What a kill in the middle of Replace left: the new files whole, waiting to
// be renamed (true), or half-written ones to clear. Called with the lock held
// before the store is opened; says in `note` what it did ("" for nothing).
void FinishInterrupted(const std::string& folder, std::string& note);
// True while a Replace waits to be finished.
bool Interrupted(const std::string& folder);

// Reads a whole file of at most kMaxFileBytes.
bool ReadFile(const std::string& path, std::string& bytes, std::string& error);
// Writes a file so that it holds the old bytes or the new ones, never half:
// a new file beside it, flushed to the disk, renamed over it.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// The folder the window's Export writes to and its Import lists: `setting`
// when it names an absolute folder (or one under "~/"), else
// $XDG_DOCUMENTS_DIR, else the documents folder of ~/.config/user-dirs.dirs
// (as xdg-user-dir reads it), else ~/Documents. Empty when there is no home.
std::string DocumentsFolder(const std::string& setting);

// A save file the window can offer: its name in the folder and when it was written.
struct SaveFileEntry {
    std::string name;
    DateTime modified;
    int64_t modifiedNanoseconds = 0;  // for the order
};
// The folder's save files, newest first: plain files (no links) named
// "*.grovanta", directly in it.
std::vector<SaveFileEntry> ListSaveFiles(const std::string& folder);
// A name for a new export in `folder`: "grovanta-YYYY-MM-DD.grovanta", or
// with "-2", "-3", ... when that exists already.
std::string NewExportName(const std::string& folder, const DateTime& now);
// True when `name` is one file directly in its folder: no separator, not "." or "..".
bool IsPlainFileName(const std::string& name);

}  // namespace SaveFolder
}  // namespace grovanta::platform
