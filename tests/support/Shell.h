#pragma once

// The real executables run through the shell, as a terminal or a script runs
// them, and the game copied into a bare folder of a test's own.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace grovanta {

enum class ShellErrors { Kept, Dropped };

// Standard output of a shell command (standard error too, unless dropped),
// with its exit status; -1 when it did not run or did not exit.
inline std::string Shell(const std::string& command, int& status, ShellErrors errors = ShellErrors::Kept) {
    std::string out;
    // In braces: a here-document's last line stays its own.
    const std::string line =
        "{ " + command + "\n}" + (errors == ShellErrors::Kept ? " 2>&1" : " 2>/dev/null");
    FILE* p = popen(line.c_str(), "r");
    if (!p) return status = -1, out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    const int raw = pclose(p);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

// How the copy's data stands beside it: a link to the checkout's, or a copy
// of its own for a test that edits what the game reads.
enum class GameData { Linked, Copied };

// The game's executable alone in `folder`, with no window side next to it,
// and its data beside it as a build folder has it; the copy's path.
inline std::string CopyOfTheGame(const std::string& folder, GameData data) {
    namespace fs = std::filesystem;
    const fs::path exe = fs::path(folder) / "grovanta";
    fs::copy_file(GROVANTA_EXE, exe);
    if (data == GameData::Linked)
        fs::create_directory_symlink(GROVANTA_DATA_DIR, fs::path(folder) / "data");
    else
        fs::copy(GROVANTA_DATA_DIR, fs::path(folder) / "data", fs::copy_options::recursive);
    return exe.string();
}

}  // namespace grovanta
