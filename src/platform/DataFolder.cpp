#include "platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace grovanta::platform {
namespace {

constexpr const char* kAppFolder = "grovanta";

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string AccountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // The system may give no size limit (-1), in which case 16384 bytes are used.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // An account without an entry still returns 0 and leaves found null, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
        return "";
    }
    // pw_dir points into buffer, so it is copied into the returned string before buffer goes.
    return found->pw_dir;
}

// Relative values are to be ignored, as the XDG rules say.
std::string XdgFolder(const std::string& variable, const std::string& home, const char* fallback) {
    // The empty test must come first, as front() on an empty string is undefined.
    if (!variable.empty() && variable.front() == '/') {
        return (std::filesystem::path(variable) / kAppFolder).string();
    }
    if (home.empty()) return "";
    return (std::filesystem::path(home) / fallback / kAppFolder).string();
}

// " (process N)" from the lock file the holder wrote, or nothing.
// The process that holds the flock on `path` as the kernel lists it
// (/proc/locks: "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"), or "".
std::string LiveHolder(const std::string& path) {
    struct stat st = {};
    if (::stat(path.c_str(), &st) != 0) return "";
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, where;
        if (!(fields >> number >> kind)) continue;
        if (kind == "->") fields >> kind;  // a waiter, listed under the holder
        if (!(fields >> mode >> access >> pid >> where) || kind != "FLOCK") continue;
        unsigned devMajor = 0, devMinor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(where.c_str(), "%x:%x:%llu", &devMajor, &devMinor, &inode) != 3) continue;
        if (inode == st.st_ino && devMajor == major(st.st_dev) && devMinor == minor(st.st_dev) &&
            pid.find_first_not_of("0123456789") == std::string::npos)
            return pid;
    }
    return "";
}

// Who holds the folder, for the message to the player: the process the
// kernel names, else the one the lock file names while it still runs, else
// that the holder is unknown (the file may name a game that has ended while
// some other program holds the lock).
std::string HolderNote(const std::string& path) {
    if (std::string live = LiveHolder(path); !live.empty()) return " (process " + live + ")";
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return " (the holder is unknown)";
    char buffer[32] = {};
    ssize_t count = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    std::string pid;
    for (ssize_t i = 0; i < count && buffer[i] >= '0' && buffer[i] <= '9'; ++i) pid += buffer[i];
    if (!pid.empty() && pid.size() < 10 && (::kill(std::stoi(pid), 0) == 0 || errno == EPERM))
        return " (process " + pid + ")";
    return " (the holder is unknown)";
}

}  // namespace

FolderEnvironment FolderEnvironment::FromProcess() {
    FolderEnvironment environment{Variable("XDG_DATA_HOME"), Variable("XDG_CONFIG_HOME"), Variable("HOME"),
                                  Variable("XDG_CACHE_HOME")};
    if (environment.home.empty()) environment.home = AccountHome();
    return environment;
}

std::string DataFolderPath(const std::string& overrideDir, const FolderEnvironment& environment) {
    // An override is used as it stands, relative or not, with no app folder added.
    if (!overrideDir.empty()) return overrideDir;
    return XdgFolder(environment.xdgDataHome, environment.home, ".local/share");
}

std::string ConfigFolderPath(const FolderEnvironment& environment) {
    return XdgFolder(environment.xdgConfigHome, environment.home, ".config");
}

std::string CacheFolderPath(const FolderEnvironment& environment) {
    return XdgFolder(environment.xdgCacheHome, environment.home, ".cache");
}

bool EnsureFolder(const std::string& folder, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        error = "cannot create folder '" + folder + "': " + code.message();
        return false;
    }
    if (!std::filesystem::is_directory(folder, code)) {
        error = "'" + folder + "' is not a folder";
        return false;
    }
    return true;
}

std::optional<std::string> PrepareDataFolder(const std::string& overrideDir, std::string& error) {
    std::string folder = DataFolderPath(overrideDir, FolderEnvironment::FromProcess());
    // Reached when there is no override, no absolute XDG_DATA_HOME, and neither HOME nor the
    // account gives a home.
    if (folder.empty()) {
        error = "no data folder: HOME is not set and no --data-dir was given";
        return std::nullopt;
    }
    if (!EnsureFolder(folder, error)) return std::nullopt;
    return folder;
}

std::optional<std::string> PathInFolder(const std::string& folder, const std::string& name,
                                        std::string& reason) {
    namespace fs = std::filesystem;
    if (name.empty()) return reason = "no file name given", std::nullopt;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return reason = "a file name with a control character", std::nullopt;
    const std::string quoted = "'" + name + "'";
    const fs::path relative(name);
    if (relative.is_absolute())
        return reason = quoted + " is not a name inside '" + folder + "'", std::nullopt;
    for (const fs::path& part : relative)
        if (part == "..") return reason = quoted + " steps out of '" + folder + "'", std::nullopt;
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error) return reason = "folder '" + folder + "': " + error.message(), std::nullopt;
    auto inside = [&root](const fs::path& path) {
        const fs::path rest = path.lexically_relative(root);
        return !rest.empty() && *rest.begin() != "..";
    };
    // One step at a time, each link resolved where it stands: a link may lead
    // anywhere, and one to nothing would have SQLite make its target, wherever that is.
    fs::path at = root;
    for (const fs::path& part : relative) {
        if (part.empty() || part == ".") continue;
        fs::path next = at / part;
        if (fs::is_symlink(fs::symlink_status(next, error))) {
            next = fs::canonical(next, error);
            if (error) return reason = quoted + " in '" + folder + "' is a link to nothing", std::nullopt;
        }
        if (!inside(next)) return reason = quoted + " in '" + folder + "' leads out of it", std::nullopt;
        at = next;
    }
    if (at == root) return reason = quoted + " names the folder itself", std::nullopt;
    return at.string();
}

namespace {

// Opens and locks the folder's lock file; -1 with a reason when it cannot, -2
// when it is missing and may not be made.
int LockFile(const std::string& folder, bool create, std::string& error) {
    std::string path = (std::filesystem::path(folder) / DataFolderLock::kFileName).string();
    int fd = ::open(path.c_str(), (create ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (!create && errno == ENOENT) return -2;
        error = "cannot open lock file '" + path + "': " + std::strerror(errno);
        return -1;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int cause = errno;
        ::close(fd);
        if (cause == EWOULDBLOCK) {
            error = "another Grovanta is already running with the data folder '" + folder + "'" +
                    HolderNote(path);
        } else {
            error = "cannot lock '" + path + "': " + std::strerror(cause);
        }
        return -1;
    }
    return fd;
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, std::string& error) {
    const int fd = LockFile(folder, true, error);
    if (fd < 0) return nullptr;
    // Only a note for the player who starts a second game; the lock itself
    // is the flock, not the file's contents.
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

std::unique_ptr<DataFolderLock> DataFolderLock::Borrow(const std::string& folder, bool create,
                                                       std::string& error) {
    const int fd = LockFile(folder, create, error);
    if (fd == -1) return nullptr;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<ScratchDataFolder> ScratchDataFolder::Make(std::string& error) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "grovanta-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a temporary data folder in '" + base.string() + "': " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<ScratchDataFolder>(new ScratchDataFolder(pattern));
}

ScratchDataFolder::~ScratchDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace grovanta::platform
