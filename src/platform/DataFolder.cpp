#include "platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
        return "";
    }
    return found->pw_dir;
}

// Relative values are to be ignored, as the XDG rules say.
std::string XdgFolder(const std::string& variable, const std::string& home, const char* fallback) {
    if (!variable.empty() && variable.front() == '/') {
        return (std::filesystem::path(variable) / kAppFolder).string();
    }
    if (home.empty()) return "";
    return (std::filesystem::path(home) / fallback / kAppFolder).string();
}

// " (process N)" from the lock file the holder wrote, or nothing.
std::string HolderNote(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "";
    char buffer[32] = {};
    ssize_t count = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    std::string pid;
    for (ssize_t i = 0; i < count && buffer[i] >= '0' && buffer[i] <= '9'; ++i) pid += buffer[i];
    return pid.empty() ? "" : " (process " + pid + ")";
}

}  // namespace

FolderEnvironment FolderEnvironment::FromProcess() {
    FolderEnvironment environment{Variable("XDG_DATA_HOME"), Variable("XDG_CONFIG_HOME"), Variable("HOME")};
    if (environment.home.empty()) environment.home = AccountHome();
    return environment;
}

std::string DataFolderPath(const std::string& overrideDir, const FolderEnvironment& environment) {
    if (!overrideDir.empty()) return overrideDir;
    return XdgFolder(environment.xdgDataHome, environment.home, ".local/share");
}

std::string ConfigFolderPath(const FolderEnvironment& environment) {
    return XdgFolder(environment.xdgConfigHome, environment.home, ".config");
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
    if (folder.empty()) {
        error = "no data folder: HOME is not set and no --data-dir was given";
        return std::nullopt;
    }
    if (!EnsureFolder(folder, error)) return std::nullopt;
    return folder;
}

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, std::string& error) {
    std::string path = (std::filesystem::path(folder) / kFileName).string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open lock file '" + path + "': " + std::strerror(errno);
        return nullptr;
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
        return nullptr;
    }
    // Only a note for the player who starts a second game; the lock itself
    // is the flock, not the file's contents.
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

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
