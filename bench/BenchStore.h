#pragma once

// The store a benchmark's game runs on, chosen by the benchmark's argument
// "sqlite": 0 a store in memory, so only the game's own work is timed; 1 a
// SQLite file in a fresh temporary folder, as the game plays, so the commits
// and their waits for the disk are timed too. The folder goes with the object:
// make it before the game and let the game end first.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"

namespace grovanta::bench {

class BenchStore {
  public:
    explicit BenchStore(bool sqlite) : sqlite_(sqlite) {
        if (!sqlite_) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "grovanta-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder_ = pattern;
    }
    ~BenchStore() {
        if (folder_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    // A new store: in memory, or opened on the folder's file (the same file each time).
    std::unique_ptr<platform::PreferenceStore> Open() const {
        if (!sqlite_) return std::make_unique<platform::MemoryPreferenceStore>();
        std::string error;
        auto store = platform::SqlitePreferenceStore::Open(folder_ + "/prefs.sqlite3", error);
        if (!store) throw std::runtime_error(error);
        return store;
    }

  private:
    bool sqlite_;
    std::string folder_;
};

}  // namespace grovanta::bench
