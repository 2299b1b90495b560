#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace grovanta::platform {

// The checked scene descriptions kept between runs, so a start builds its
// scene without reading and checking every scene file again. A kept copy is
// used only when its key matches (the program's build and every byte of the
// files it was read from) and its own hash matches its bytes; anything else
// is read and checked from the files again and the copy written anew. It is
// never trusted blindly: a damaged, stale or foreign copy costs one full read.

// Where the copies are kept ("" keeps none, the default: tests and tools read
// the files every run unless they ask).
void SetSceneCacheFolder(std::string folder);
const std::string& SceneCacheFolder();
// How many scene builds of this process started from a kept copy.
int SceneCacheHits();
void CountSceneCacheHit();

// A 64-bit hash of bytes, chained through `seed` (MurmurHash64A).
uint64_t HashBytes(std::string_view bytes, uint64_t seed = 0);
// The GNU build id of the running program; empty when it was linked without one.
const std::string& ProgramBuildId();

// The whole of the file at `path` in one read where it can, for the keys'
// hashes of every scene file and text table at every start; false when it
// cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// The payload kept as `name` in the cache folder for `key`, or nullopt when
// there is none, it was written for another key, or it is damaged.
std::optional<std::string> ReadCacheFile(const std::string& name, uint64_t key);
// Keeps `payload` as `name` for `key`, whole or not at all (a new file moved
// over the old one); false with the reason.
bool WriteCacheFile(const std::string& name, uint64_t key, std::string_view payload, std::string& error);
// Removes all but `keep` files of the cache folder whose names start with
// `prefix`: `newest` and the newest others. They are copies for other builds
// or other data, which a player with two builds of the game keeps one of each
// of instead of trading one for the other at every start.
void PruneCacheFiles(const std::string& prefix, const std::string& newest, size_t keep);

// Plain little-endian values one after the other, for what a cache keeps.
class ByteWriter {
  public:
    void U8(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void U32(uint32_t v);
    void I64(int64_t v);
    void F64(double v);
    void Text(std::string_view s);
    const std::string& Bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

// Reads what ByteWriter wrote. Reading past the end or a length beyond what
// is left makes it fail for good (Ok() false) and gives zeros, so damaged
// bytes can never read out of bounds.
class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    uint8_t U8();
    uint32_t U32();
    int64_t I64();
    double F64();
    std::string Text();
    // A count of items of at least `minBytes` each that can still be there.
    uint32_t Count(size_t minBytes);
    bool Ok() const { return ok_; }
    bool AtEnd() const { return at_ == bytes_.size(); }
    void Fail() { ok_ = false; }

  private:
    bool Take(size_t n, const char*& p);
    std::string_view bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace grovanta::platform
