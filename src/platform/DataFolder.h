#pragma once

#include <memory>
#include <optional>
#include <string>

namespace grovanta::platform {

// Where the game keeps things, following the XDG base directories: the
// variable if it names an absolute path, else the usual folder under home.
struct FolderEnvironment {
    std::string xdgDataHome;    // $XDG_DATA_HOME, empty if unset
    std::string xdgConfigHome;  // $XDG_CONFIG_HOME, empty if unset
    std::string home;           // $HOME, or the account's home folder
    std::string xdgCacheHome = "";  // $XDG_CACHE_HOME, empty if unset

    static FolderEnvironment FromProcess();
};

// The data folder path: overrideDir (from --data-dir) if given, else
// $XDG_DATA_HOME/grovanta, else <home>/.local/share/grovanta. Empty when
// there is no override and no home to fall back to.
std::string DataFolderPath(const std::string& overrideDir, const FolderEnvironment& environment);
// The same for settings: $XDG_CONFIG_HOME/grovanta, else <home>/.config/grovanta.
std::string ConfigFolderPath(const FolderEnvironment& environment);
// And for what may be thrown away and made again: $XDG_CACHE_HOME/grovanta, else <home>/.cache/grovanta.
std::string CacheFolderPath(const FolderEnvironment& environment);

// Creates folder and its parents if missing; false with a reason if that
// fails or the path is something other than a folder.
bool EnsureFolder(const std::string& folder, std::string& error);

// The data folder of this process, resolved and created; nullopt with a reason.
std::optional<std::string> PrepareDataFolder(const std::string& overrideDir, std::string& error);

// The path of the file `name` (a setting's or a stored value's, or the
// game's own) inside `folder`, every link on its way resolved; nullopt with
// a reason when it could lead anywhere else: empty, absolute, a ".." step, a
// control character, the folder itself, or a symbolic link (of the file or a
// folder on the way) that points out of the folder or at nothing.
std::optional<std::string> PathInFolder(const std::string& folder, const std::string& name,
                                        std::string& reason);

// A fresh folder of its own under the system's temporary folder, removed with
// everything in it when this goes: the data folder of a run that must leave
// the player's own data alone (a screenshot, the art sheet).
class ScratchDataFolder {
  public:
    // Null with a reason when no folder could be made.
    static std::unique_ptr<ScratchDataFolder> Make(std::string& error);
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
    const std::string& Path() const { return path_; }

  private:
    explicit ScratchDataFolder(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

// Holds an exclusive lock on "<folder>/grovanta.lock" for its lifetime, so a
// second game on the same folder cannot write the same store. The lock goes
// with the process: a crash or kill releases it, no stale file to clean up.
class DataFolderLock {
  public:
    static constexpr const char* kFileName = "grovanta.lock";

    // Null with a reason if another game holds the folder or the lock file
    // cannot be opened.
    static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder, std::string& error);
    // The same for a tool that works on the folder without playing (an export,
    // an import): the lock file keeps its note, and without `create` a folder
    // that has none is left without one (no game ever ran there to hold it).
    static std::unique_ptr<DataFolderLock> Borrow(const std::string& folder, bool create, std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace grovanta::platform
