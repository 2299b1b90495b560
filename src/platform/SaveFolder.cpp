/*
 * Carries a whole game between a data folder and a SaveDocument, and lists, names, reads and
 * writes save files. A folder is read through copies of its databases in a scratch folder. Replace
 * builds both new databases beside the old ones, copies the old ones into a backup folder, then
 * decides the import with one rename of the store. FinishInterrupted completes a decided import or
 * clears an undecided one, so it has to run before anything opens the databases of that folder.
 */
#include "platform/SaveFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/DataFolder.h"
#include "platform/SqlitePreferenceStore.h"

namespace grovanta::platform::SaveFolder {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBoardsFile = LeaderboardDatabase::kFileName;
// What SQLite keeps beside a database: a game killed in the middle leaves its
// last commits in the write-ahead log or its rollback journal.
constexpr const char* kJournals[] = {"-wal", "-journal"};
// The shared-memory file is removed with the others but is not in kJournals, since SQLite rebuilds
// it from the write-ahead log.
constexpr const char* kSidecars[] = {"-wal", "-journal", "-shm"};
// The new files of an import: being written, and whole (the change is decided).
constexpr const char* kPartial = ".import-partial";
// On the store this suffix marks a decided import. The leaderboards carry it from the start,
// because without the store's marker they count as leftovers.
constexpr const char* kStaged = ".import";
constexpr const char* kBackupPrefix = "before-import-";

std::string In(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

// It reads errno, so it must be called before a close or another system call can change it.
std::string Reason(const std::string& what, const std::string& path) {
    return what + " '" + path + "': " + std::strerror(errno);
}

// lstat does not follow links, so a link counts as existing even when its target is gone.
bool Exists(const std::string& path) {
    struct stat st = {};
    return ::lstat(path.c_str(), &st) == 0;
}

// This serves folders as well as files: flushing a folder puts the names created or renamed in it
// on the disk.
bool Sync(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // The comma sets the message first and then returns false; the same form is used throughout.
    if (fd < 0) return error = Reason("cannot open", path), false;
    const bool synced = ::fsync(fd) == 0;
    if (!synced) error = Reason("cannot flush", path);
    ::close(fd);
    return synced;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes written counts as a failure, otherwise the loop could go on without progress.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A byte-for-byte copy flushed to the disk; the target must not exist yet.
bool CopyFile(const std::string& from, const std::string& to, std::string& error) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return error = Reason("cannot read", from), false;
    // O_EXCL makes an existing target an error instead of overwriting it. A copy that fails later
    // leaves its partial file to the caller; Replace removes it with the backup folder.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        error = Reason("cannot create", to);
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            error = Reason("cannot read", from);
            break;
        }
        if (n == 0) break;
        if (!WriteAll(out, buffer, static_cast<size_t>(n))) {
            ok = false;
            error = Reason("cannot write", to);
            break;
        }
    }
    if (ok && ::fsync(out) != 0) ok = false, error = Reason("cannot flush", to);
    ::close(in);
    // Closing can still report a failed write. It is only recorded when nothing failed before, so
    // the first reason stays in the message.
    if (::close(out) != 0 && ok) ok = false, error = Reason("cannot write", to);
    return ok;
}

// A database file with its journals, copied into `to` under the same names.
bool CopyDatabase(const std::string& folder, const std::string& file, const std::string& to,
                  std::string& error) {
    // A missing database is a success with nothing copied, so callers that need the file check for
    // it themselves.
    if (!Exists(In(folder, file))) return true;
    if (!CopyFile(In(folder, file), In(to, file), error)) return false;
    // SQLite finds a journal by the database's name plus the suffix, so a copy without its
    // journals, or with renamed ones, would lack the last commits.
    for (const char* journal : kJournals) {
        const std::string name = std::string(file) + journal;
        if (Exists(In(folder, name)) && !CopyFile(In(folder, name), In(to, name), error)) return false;
    }
    return true;
}

// A database of the import's own, with its journals and the file the store
// makes beside a new one before moving it into place.
void RemoveDatabase(const std::string& path) {
    // A file that is not there is no error here, so this can run whether or not anything was left.
    std::error_code ignored;
    for (const std::string& file : {path, path + ".new"}) {
        fs::remove(file, ignored);
        for (const char* sidecar : kSidecars) fs::remove(file + sidecar, ignored);
    }
}

// The message of a copy's file, naming the player's file instead.
std::string Renamed(std::string message, const std::string& from, const std::string& to) {
    // The search starts from the beginning after each replacement, so `to` must not contain
    // `from`, or the loop would not end.
    for (size_t at; (at = message.find(from)) != std::string::npos;) message.replace(at, from.size(), to);
    return message;
}

std::string Two(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// Padding keeps names in date order when sorted as text: 3 January 2027 gives 2027-01-03.
std::string Day(const DateTime& moment) {
    return std::to_string(moment.year) + "-" + Two(moment.month) + "-" + Two(moment.day);
}

std::string Home() {
    const FolderEnvironment environment = FolderEnvironment::FromProcess();
    return environment.home;
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" in user-dirs.dirs, as xdg-user-dir reads it.
std::string UserDirsDocuments(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored in favour of .config in the home folder.
    const std::string folder = config && config[0] == '/' ? config : home.empty() ? "" : home + "/.config";
    if (folder.empty()) return "";
    std::ifstream file(folder + "/user-dirs.dirs");
    for (std::string line; std::getline(file, line);) {
        const std::string start = "XDG_DOCUMENTS_DIR=\"";
        // The start text already includes the opening quote. Asking for one character more ensures
        // that the last quote is a second one.
        if (line.rfind(start, 0) != 0 || line.size() < start.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(start.size(), line.size() - start.size() - 1);
        // Dropping the five characters of $HOME keeps the slash: $HOME/Papers with the home
        // /home/me becomes /home/me/Papers.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (!value.empty() && value[0] == '/') return value;
    }
    return "";
}

}  // namespace

bool DocumentOf(const PreferenceStore& store, LeaderboardDatabase* boards, const std::string& gameVersion,
                const DateTime& now, SaveDocument& document, std::string& error) {
    document = SaveDocument{};
    document.gameVersion = gameVersion;
    document.exportedAt = now.ToText();
    for (const auto& [key, value] : store.Values().All()) document.prefs.emplace_back(key, value);
    // Without a leaderboard database the scores stay empty, which is not an error.
    if (boards && !boards->Rows(document.scores, error))
        return error = "cannot read the leaderboards: " + error, false;
    document.Sort();
    return true;
}

bool ReadFolder(const std::string& folder, const std::string& gameVersion, const DateTime& now,
                SaveDocument& document, std::string& error) {
    // While an import is being finished, the folder can hold the new leaderboards beside the old
    // store; reading it then would mix two games.
    if (Interrupted(folder)) {
        error = "an import into '" + folder + "' was cut short; start the game there once to finish it";
        return false;
    }
    if (!Exists(In(folder, kStoreFile))) {
        error = "there is no Grovanta game in '" + folder + "' (no " + kStoreFile + ")";
        return false;
    }
    // SQLite writes even when it only reads (it folds a journal in, it makes
    // its shared-memory file): it reads copies, and the player's folder stays
    // exactly as it was.
    auto scratch = ScratchDataFolder::Make(error);
    if (!scratch) return false;
    if (!CopyDatabase(folder, kStoreFile, scratch->Path(), error) ||
        !CopyDatabase(folder, kBoardsFile, scratch->Path(), error))
        return false;
    // The databases are declared after the scratch folder, so they are destroyed, and their files
    // closed, before it is.
    auto store = SqlitePreferenceStore::Open(In(scratch->Path(), kStoreFile), error,
                                             SqlitePreferenceStore::Sync::Normal);
    // SQLite's messages name the copy; the player should see the folder that was asked for.
    if (!store) return error = Renamed(error, scratch->Path(), folder), false;
    std::unique_ptr<LeaderboardDatabase> boards;
    // The test looks at the player's folder, not at the copies. If there is no leaderboard file,
    // nothing is opened and the document has no scores.
    if (Exists(In(folder, kBoardsFile))) {
        boards = LeaderboardDatabase::Open(In(scratch->Path(), kBoardsFile), error);
        if (!boards)
            return error = "cannot read the leaderboards " + Renamed(error, scratch->Path(), folder), false;
    }
    if (!DocumentOf(*store, boards.get(), gameVersion, now, document, error)) {
        error = Renamed(error, scratch->Path(), folder);
        return false;
    }
    return true;
}

// Only the store's staged file counts; staged leaderboards alone mean that nothing was decided.
bool Interrupted(const std::string& folder) { return Exists(In(folder, std::string(kStoreFile) + kStaged)); }

void FinishInterrupted(const std::string& folder, std::string& note) {
    note.clear();
    const std::string decided = In(folder, std::string(kStoreFile) + kStaged);
    if (Exists(decided)) {
        // The new files are whole: the leaderboards go in first, the store
        // last, so its staged file marks an import still to finish. An old
        // journal must go first: SQLite would replay it into the new file.
        for (const char* file : {kBoardsFile, kStoreFile}) {
            const std::string target = In(folder, file);
            const std::string staged = target + kStaged;
            // This makes the work repeatable. If the leaderboards were renamed before a cut, the
            // next run passes over them and goes on with the store.
            if (!Exists(staged)) continue;
            std::error_code ignored;
            for (const char* sidecar : kSidecars) fs::remove(target + sidecar, ignored);
            // The rename replaces the old file in one step. On a failure the store's staged file
            // is still there, so the next call tries again.
            if (::rename(staged.c_str(), target.c_str()) != 0) {
                note = Reason("cannot finish the import: cannot rename", staged);
                return;
            }
        }
        std::string error;
        Sync(folder, error);
        note = "finished the import that was cut short in '" + folder + "'";
        return;
    }
    bool cleared = false;
    // With no staged store the old game is untouched, and whatever carries an import suffix can
    // go.
    for (const char* file : {kBoardsFile, kStoreFile}) {
        for (const char* suffix : {kPartial, kStaged}) {
            const std::string path = In(folder, std::string(file) + suffix);
            if (Exists(path)) {
                RemoveDatabase(path);
                cleared = true;
            }
        }
    }
    if (cleared)
        note = "cleared an import cut short before it was whole; the game in '" + folder + "' is the old one";
}

bool Replace(const std::string& folder, const SaveDocument& document, const DateTime& now,
             std::string& backup, std::string& error) {
    backup.clear();
    std::string note;
    // An earlier import is settled first, because this one uses the same temporary names.
    FinishInterrupted(folder, note);
    const std::string store = In(folder, kStoreFile);
    const std::string boards = In(folder, kBoardsFile);
    const std::string newStore = store + kPartial;
    // The new leaderboards are written directly under their staged name, so a single rename, that
    // of the store, decides for both files.
    const std::string newBoards = boards + kStaged;
    std::string backupPath;
    // It returns false so that a failing step can set its message, clean up and return in one
    // statement. It is only valid before the store gets its staged name.
    auto undo = [&] {
        RemoveDatabase(newStore);
        RemoveDatabase(newBoards);
        if (!backupPath.empty()) {
            std::error_code ignored;
            fs::remove_all(backupPath, ignored);
        }
        backup.clear();
        return false;
    };
    // FinishInterrupted looks for main files only; this also removes journals left without one,
    // which SQLite could otherwise apply to the new databases.
    RemoveDatabase(newStore);
    RemoveDatabase(newBoards);

    // The new leaderboards, then the new store, each whole on the disk.
    {
        // The block closes the database at its end, before its side files are removed and the file
        // is flushed.
        auto database = LeaderboardDatabase::Open(newBoards, error);
        if (!database || !database->ReplaceAll(document.scores, error))
            return error = "cannot write the leaderboards: " + error, undo();
    }
    {
        auto file = SqlitePreferenceStore::Open(newStore, error, SqlitePreferenceStore::Sync::Full);
        if (!file) return undo();
        {
            // The inner block ends the transaction before the store is asked whether anything
            // stayed unsaved.
            PreferenceStore::Transaction all(*file);
            for (const auto& [key, value] : document.prefs) {
                if (const int32_t* i = std::get_if<int32_t>(&value))
                    file->SetInt(key, *i);
                else if (const float* f = std::get_if<float>(&value))
                    file->SetFloat(key, *f);
                else
                    file->SetString(key, std::get<std::string>(value));
            }
        }
        // The setters' results are not looked at one by one; a failed write shows here.
        if (file->HasUnsavedChanges())
            return error = "cannot write '" + newStore + "': " + file->LastWriteError(), undo();
    }
    // Closed, the store has folded its write-ahead log into the file.
    if (Exists(newStore + "-wal") && fs::file_size(newStore + "-wal") > 0)
        return error = "cannot write '" + newStore + "': its journal stayed behind", undo();
    std::error_code ignored;
    // The order matters: a log that still held commits would take them along when deleted, so the
    // store's log is checked before this.
    for (const char* sidecar : kSidecars) {
        fs::remove(newStore + sidecar, ignored);
        fs::remove(newBoards + sidecar, ignored);
    }
    // Both files must be on the disk before the rename declares them whole, or a power cut could
    // leave the staged name on incomplete data.
    if (!Sync(newStore, error) || !Sync(newBoards, error)) return undo();

    // The game there now, copied as it is, journals included.
    if (Exists(store) || Exists(boards)) {
        // A backup made on 3 January 2027 at 19:22:12 is called before-import-2027-01-03-192212.
        const std::string base =
            In(folder, kBackupPrefix + Day(now) + "-" + Two(now.hour) + Two(now.minute) + Two(now.second));
        for (int n = 1;; ++n) {
            const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
            // mkdir tests and claims the name in one step. If it is taken, the next tries end in
            // -2, -3 and so on; any other error ends the search at once.
            if (::mkdir(candidate.c_str(), 0755) == 0) {
                backupPath = candidate;
                break;
            }
            if (errno != EEXIST || n > 1000)
                return error = Reason("cannot make the backup folder", candidate), undo();
        }
        // CopyFile has flushed the contents; flushing the folder puts the copies' names on the
        // disk as well.
        if (!CopyDatabase(folder, kStoreFile, backupPath, error) ||
            !CopyDatabase(folder, kBoardsFile, backupPath, error) || !Sync(backupPath, error))
            return error = "cannot keep a copy of the game there now: " + error, undo();
        // The caller learns the path only once the backup is complete.
        backup = backupPath;
    }

    // The change is decided once the new store has its staged name on the disk.
    if (::rename(newStore.c_str(), (store + kStaged).c_str()) != 0)
        return error = Reason("cannot rename", newStore), undo();
    // A rename not yet on the disk is finished at the next start all the same.
    Sync(folder, note);
    // There is no way back from here: the staged store exists, so this takes the finishing branch.
    FinishInterrupted(folder, note);
    // FinishInterrupted returns nothing, so a marker still in place shows that it failed, with the
    // reason in note. The backup is kept and its path stays set in this case.
    if (Interrupted(folder)) {
        error = note;
        return false;
    }
    return true;
}

bool ReadFile(const std::string& path, std::string& bytes, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return error = Reason("cannot read", path), false;
    struct stat st = {};
    // Opening a folder for reading succeeds, so the type must be checked. Asking the open
    // descriptor checks the very file that is read afterwards.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "'" + path + "' is not a file";
        return false;
    }
    bytes.clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason("cannot read", path);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
        // The limit is checked on what was really read, so a file that grows meanwhile is stopped
        // too, at most one 65536-byte buffer past the limit.
        if (bytes.size() > kMaxFileBytes) {
            ::close(fd);
            error = "'" + path + "' is too big to be a Grovanta save";
            return false;
        }
    }
    ::close(fd);
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    const fs::path target(path);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    // The temporary file sits in the target's folder because a rename cannot cross file systems.
    // Its leading dot keeps ListSaveFiles from showing it.
    std::string temporary = folder + "/.";
    temporary += target.filename().string();
    temporary += ".XXXXXX";
    // mkstemp writes the chosen name over the Xs in this string, which the rename and the clean-up
    // then use.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return error = Reason("cannot write into", folder), false;
    // mkstemp creates the file for its owner only, so the usual rights are set here. The flush
    // comes before the rename, so the final name never points to unwritten data after a power cut.
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        error = Reason("cannot write", path);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Reason("cannot write", path);
        ::unlink(temporary.c_str());
        return false;
    }
    std::string ignored;
    // The file is already in place under its name, so a failed flush of the folder is not reported
    // as a failed write.
    Sync(folder, ignored);
    return true;
}

std::string DocumentsFolder(const std::string& setting) {
    const std::string home = Home();
    // Dropping only the tilde keeps the slash, so ~/Saves becomes the home folder plus /Saves.
    if (setting.rfind("~/", 0) == 0 && !home.empty()) return home + setting.substr(1);
    // A relative setting is passed over, and the search goes on with the environment variable,
    // user-dirs.dirs and finally Documents in the home folder. The result is empty only when the
    // home folder is unknown as well.
    if (!setting.empty() && setting[0] == '/') return setting;
    const char* variable = std::getenv("XDG_DOCUMENTS_DIR");
    if (variable && variable[0] == '/') return variable;
    if (std::string listed = UserDirsDocuments(home); !listed.empty()) return listed;
    return home.empty() ? "" : home + "/Documents";
}

std::vector<SaveFileEntry> ListSaveFiles(const std::string& folder) {
    std::vector<SaveFileEntry> entries;
    std::error_code code;
    const std::string extension = SaveDocument::kExtension;
    // With an error code, a folder that is missing or cannot be opened gives an empty list instead
    // of an exception.
    for (const auto& item : fs::directory_iterator(folder, code)) {
        const std::string name = item.path().filename().string();
        // The name needs at least one character before the extension, and hidden files are left
        // out.
        if (name.size() <= extension.size() || name[0] == '.' ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
            continue;
        struct stat st = {};
        if (::lstat(item.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        std::tm local = {};
        const time_t seconds = st.st_mtime;
        localtime_r(&seconds, &local);
        DateTime when;
        // The C library counts years from 1900 and months from 0, so 127 and 0 stand for January
        // 2027.
        when.year = local.tm_year + 1900;
        when.month = local.tm_mon + 1;
        when.day = local.tm_mday;
        when.hour = local.tm_hour;
        when.minute = local.tm_min;
        when.second = local.tm_sec;
        entries.push_back(
            {name, when, static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec});
    }
    // Newest first. The nanoseconds separate files written within one second, and equal times fall
    // back to the name in descending order, so the order is fixed.
    std::sort(entries.begin(), entries.end(), [](const SaveFileEntry& a, const SaveFileEntry& b) {
        return a.modifiedNanoseconds != b.modifiedNanoseconds ? a.modifiedNanoseconds > b.modifiedNanoseconds
                                                              : a.name > b.name;
    });
    return entries;
}

std::string NewExportName(const std::string& folder, const DateTime& now) {
    const std::string base = "grovanta-" + Day(now);
    // The first export of a day is grovanta-2027-01-03.grovanta, the next ends in -2 before the
    // extension. The name is only found free, not reserved.
    for (int n = 1;; ++n) {
        const std::string name = (n == 1 ? base : base + "-" + std::to_string(n)) + SaveDocument::kExtension;
        if (!Exists(In(folder, name))) return name;
    }
}

bool IsPlainFileName(const std::string& name) {
    // A slash would make the name a path into another folder, and a NUL byte would end it early in
    // a system call.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace grovanta::platform::SaveFolder
