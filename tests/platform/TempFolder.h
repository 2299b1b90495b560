#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace grovanta::platform::testing {

// A fresh folder under the test temp dir, removed with everything in it when
// the test ends.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = ::testing::TempDir() + "grovanta-XXXXXX";
        char* made = mkdtemp(pattern.data());
        if (!made) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

  private:
    std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// 860 digits, the size of a late-game leaves total, with no digit pattern
// short enough to hide a dropped or repeated block.
inline std::string LongDigits() {
    std::string digits = "9";
    uint32_t state = 12345;
    while (digits.size() < 860) {
        state = state * 1103515245u + 12345u;
        digits += static_cast<char>('0' + (state >> 16) % 10);
    }
    return digits;
}

}  // namespace grovanta::platform::testing
