/*
 * Runs the two command line tools that move a whole game between a data folder and one save file,
 * with no game started. A SaveDocument in memory is the meeting point: export fills it from the
 * folder and writes the file, import fills it from the file and replaces the folder's game. Each
 * step runs only if the one before succeeded; the first failure ends the tool with its reason.
 * Import reads its file before it prepares or locks the folder, so a refused file leaves the
 * folder alone.
 */
#include "app/SaveTransfer.h"

#include <filesystem>
#include <memory>
#include <ostream>

#include "platform/DataFolder.h"
#include "platform/DeviceClock.h"
#include "platform/Log.h"
#include "platform/SaveFolder.h"

namespace grovanta {

using namespace platform;

namespace {

namespace fs = std::filesystem;

// Tools print one line and nothing else: the log stays off the terminal.
struct QuietLog {
    // What SetQuiet returned is handed back to it by the destructor, so every early return of a
    // tool undoes the quiet too.
    bool was = Log::SetQuiet(true);
    ~QuietLog() { Log::SetQuiet(was); }
};

// Returns the exit code as well, so a failed step reports and leaves in one statement.
int Fail(std::ostream& err, const std::string& what) {
    err << "grovanta: " << what << "\n" << std::flush;
    return 2;
}

// Only 1 takes the singular: 0 reads "0 stored values".
std::string Counted(size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// True when `file` would land inside `folder`.
bool Inside(const std::string& file, const std::string& folder) {
    std::error_code code;
    // Only the parent is resolved, since the export file need not exist yet. Links and ".." are
    // followed, so two spellings of one folder compare equal.
    const fs::path parent = fs::weakly_canonical(fs::absolute(file, code).parent_path(), code);
    const fs::path home = fs::weakly_canonical(fs::absolute(folder, code), code);
    return !code && parent == home;
}

}  // namespace

const char* GameVersion() { return GROVANTA_VERSION; }

SaveRefusal ReadSaveFile(const std::string& file, SaveDocument& document, std::string& error) {
    std::string bytes;
    // Unreadable covers a file whose bytes could not be had; refusals of the content come from
    // ReadSaveDocument.
    if (!SaveFolder::ReadFile(file, bytes, error)) return SaveRefusal::Unreadable;
    return ReadSaveDocument(bytes, file, document, error);
}

int RunExport(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    QuietLog quiet;
    const std::string folder = DataFolderPath(options.dataDir, FolderEnvironment::FromProcess());
    if (folder.empty()) return Fail(err, "cannot export: HOME is not set and no --data-dir was given");
    std::error_code code;
    // Export does not make a missing folder, whereas import goes through PrepareDataFolder.
    if (!fs::is_directory(folder, code))
        return Fail(err, "cannot export: there is no Grovanta game in '" + folder + "' (no such folder)");
    if (Inside(options.exportFile, folder))
        return Fail(err,
                    "cannot export into the data folder '" + folder + "' itself: choose a file elsewhere");
    std::string error;
    // Held while the files are read, so no game starts writing them meanwhile.
    auto lock = DataFolderLock::Borrow(folder, false, error);
    if (!lock) return Fail(err, "cannot export: " + error);
    SaveDocument document;
    if (!SaveFolder::ReadFolder(folder, GameVersion(), SystemDeviceClock().Now(), document, error))
        return Fail(err, "cannot export: " + error);
    // Reached only once the whole folder has been read, so a failed read leaves an earlier export
    // file as it was.
    if (!SaveFolder::WriteFileAtomically(options.exportFile, WriteSaveDocument(document), error))
        return Fail(err, "cannot export: " + error);
    out << "exported " << Counted(document.prefs.size(), "stored value", "stored values") << " and "
        << Counted(document.scores.size(), "leaderboard score", "leaderboard scores") << " from '" << folder
        << "' to '" << options.exportFile << "'\n";
    return 0;
}

int RunImport(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    QuietLog quiet;
    std::string error;
    // The whole file is checked before anything else is touched.
    SaveDocument document;
    if (ReadSaveFile(options.importFile, document, error) != SaveRefusal::None)
        return Fail(err, "cannot import: " + error);
    auto folder = PrepareDataFolder(options.dataDir, error);
    if (!folder) return Fail(err, "cannot import: " + error);
    auto lock = DataFolderLock::Borrow(*folder, true, error);
    if (!lock) return Fail(err, "cannot import: " + error);
    std::string backup;
    if (!SaveFolder::Replace(*folder, document, SystemDeviceClock().Now(), backup, error))
        return Fail(err, "cannot import: " + error);
    // The part about the game kept is added only when Replace named a backup.
    out << "imported " << Counted(document.prefs.size(), "stored value", "stored values") << " and "
        << Counted(document.scores.size(), "leaderboard score", "leaderboard scores") << " into '" << *folder
        << "'" << (backup.empty() ? std::string() : "; the game there before is kept in '" + backup + "'")
        << "\n";
    return 0;
}

}  // namespace grovanta
