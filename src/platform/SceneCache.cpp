/*
 * Keeps blocks of bytes in a cache folder as framed files and hands one back only if its magic,
 * key, length and hash all agree; on a mismatch the caller gets nothing and rebuilds. A write goes
 * to a temporary file that is renamed into place. The folder name and the hit count are shared by
 * the whole process, and with an empty folder name reads find nothing, writes fail and pruning
 * does nothing, so the folder has to be set first. A caller makes its key from the chained hash,
 * the file reader and the build id, and packs its payload with the writer and reader classes.
 */
#include "platform/SceneCache.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace grovanta::platform {

namespace {

// A static inside a function is made at the first call, so the folder can be set even while other
// files' globals are still being initialised.
std::string& Folder() {
    static std::string folder;
    return folder;
}

// "GRVSCN" and the framing's own version; the payload's format is the
// caller's, who puts its version into the key.
constexpr char kMagic[8] = {'G', 'R', 'V', 'S', 'C', 'N', '0', '1'};
// The magic takes 8 bytes and the key, the payload's length and its hash 8 each, so the payload
// starts at byte 32.
constexpr size_t kHeader = sizeof kMagic + 3 * sizeof(uint64_t);
// No scene comes near this; a bigger file is not a copy of ours.
constexpr uint64_t kLargestPayload = 256u << 20;

// Copied rather than cast, because `p` may point at any offset and an unaligned read through a
// uint64_t pointer is undefined.
uint64_t Load64(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store64(std::string& out, uint64_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

}  // namespace

void SetSceneCacheFolder(std::string folder) { Folder() = std::move(folder); }
const std::string& SceneCacheFolder() { return Folder(); }

namespace {
int hits = 0;
}
int SceneCacheHits() { return hits; }
void CountSceneCacheHit() { ++hits; }

// The length is mixed into the start value, so inputs that differ only in zero bytes at the end do
// not share a start. Passing one result as the next call's seed makes a single hash of several
// pieces, in which their order counts.
uint64_t HashBytes(std::string_view bytes, uint64_t seed) {
    constexpr uint64_t m = 0xc6a4a7935bd1e995ull;
    constexpr int r = 47;
    const size_t len = bytes.size();
    uint64_t h = seed ^ (len * m);
    const char* p = bytes.data();
    // Rounds the length down to a multiple of 8: of 21 bytes, 16 go through the loop and 5 are
    // left for the tail.
    const char* end = p + (len & ~size_t{7});
    for (; p != end; p += 8) {
        uint64_t k = Load64(p);
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p, len & 7);
    if (len & 7) {
        h ^= tail;
        h *= m;
    }
    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}

// Worked out at the first call and then kept. The id is looked for in the note segments the loader
// has already mapped, so the program's file is not opened.
const std::string& ProgramBuildId() {
    static const std::string id = [] {
        std::string found;
        // The first object the loader lists is the program itself.
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* data) -> int {
                auto& out = *static_cast<std::string*>(data);
                for (int i = 0; i < info->dlpi_phnum && out.empty(); ++i) {
                    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                    if (ph.p_type != PT_NOTE) continue;
                    const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
                    const char* end = p + ph.p_memsz;
                    while (static_cast<size_t>(end - p) >= sizeof(ElfW(Nhdr))) {
                        ElfW(Nhdr) note;
                        std::memcpy(&note, p, sizeof note);
                        const char* name = p + sizeof note;
                        // Name and descriptor are each padded to 4 bytes: a name of 5 bytes takes
                        // 8, and one of 4 takes 4.
                        const char* desc = name + ((note.n_namesz + 3) & ~3u);
                        const char* next = desc + ((note.n_descsz + 3) & ~3u);
                        // A note whose sizes run past its segment ends the walk of that segment,
                        // before its contents are read.
                        if (next > end) break;
                        if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
                            std::memcmp(name, "GNU", 4) == 0) {
                            out.assign(desc, note.n_descsz);
                            break;
                        }
                        p = next;
                    }
                }
                // A value other than zero stops the iteration, so the id of a shared library is
                // never taken for the program's.
                return 1;
            },
            &found);
        return found;
    }();
    return id;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st = {};
    // One byte more than the file holds, so the read that finds its end needs no growth.
    bytes.resize(::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 4096);
    size_t done = 0;
    bool read = true;
    while (true) {
        // Reached when the size was unknown or the file grew while being read; doubling takes a
        // buffer of 4096 bytes to 8192.
        if (done == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero is the end of the file and a negative count an error. After an error `bytes`
            // still holds what came before it, so the result must be tested first.
            read = n == 0;
            break;
        }
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(done);
    return read;
}

std::optional<std::string> ReadCacheFile(const std::string& name, uint64_t key) {
    if (Folder().empty()) return std::nullopt;
    const std::string path = (std::filesystem::path(Folder()) / name).string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    struct stat st = {};
    // Type and size are tested before memory is taken for them. A directory or an oversized file
    // leaves `bytes` empty, which the header test below turns down.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) >= kHeader &&
        static_cast<uint64_t>(st.st_size) <= kHeader + kLargestPayload) {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    const char* header = bytes.data() + sizeof kMagic;
    const uint64_t storedKey = Load64(header), size = Load64(header + 8), hash = Load64(header + 16);
    // The cheap comparisons come before hashing the payload. The length must fit exactly, so a
    // file cut short and one with bytes added both fail here.
    if (storedKey != key || size != bytes.size() - kHeader) return std::nullopt;
    std::string_view payload(bytes.data() + kHeader, bytes.size() - kHeader);
    if (HashBytes(payload, key) != hash) return std::nullopt;
    bytes.erase(0, kHeader);  // in place: no second buffer of the whole copy
    return bytes;
}

bool WriteCacheFile(const std::string& name, uint64_t key, std::string_view payload, std::string& error) {
    if (Folder().empty()) return error = "no cache folder", false;
    std::error_code ec;
    // The error code is not looked at: when the folder cannot be made, mkstemp below fails and
    // gives the reason.
    std::filesystem::create_directories(Folder(), ec);
    const std::string path = (std::filesystem::path(Folder()) / name).string();
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // replaces the old copy in a single step. mkstemp fills in the six X's in place.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return error = "cannot write in " + Folder() + ": " + std::strerror(errno), false;
    std::string bytes(kMagic, sizeof kMagic);
    Store64(bytes, key);
    Store64(bytes, payload.size());
    Store64(bytes, HashBytes(payload, key));
    bytes.append(payload);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // mkstemp makes the file readable by its owner alone; the mode is widened before the file gets
    // its final name.
    const bool written = done == bytes.size() && ::fchmod(fd, 0644) == 0;
    const int savedErrno = errno;
    ::close(fd);
    // No flush to the disk: a copy cut short by a power cut fails its hash and is written again.
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(written ? errno : savedErrno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

void PruneCacheFiles(const std::string& prefix, const std::string& newest, size_t keep) {
    if (Folder().empty()) return;
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name == newest || !entry.is_regular_file(ec)) continue;
        found.emplace_back(entry.last_write_time(ec), entry.path());
    }
    // With `keep` 4 that leaves room for 3 others. `newest` was left out of `found`, so it
    // survives even when `keep` is 0.
    if (keep > 0) --keep;  // `newest` is one of them
    if (found.size() <= keep) return;
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = keep; i < found.size(); ++i) std::filesystem::remove(found[i].second, ec);
}

void ByteWriter::U32(uint32_t v) { bytes_.append(reinterpret_cast<const char*>(&v), sizeof v); }
void ByteWriter::I64(int64_t v) { bytes_.append(reinterpret_cast<const char*>(&v), sizeof v); }
void ByteWriter::F64(double v) { bytes_.append(reinterpret_cast<const char*>(&v), sizeof v); }
void ByteWriter::Text(std::string_view s) {
    U32(static_cast<uint32_t>(s.size()));
    bytes_.append(s);
}

// Compares `n` with what is left instead of adding it to `at_`, so a huge length cannot wrap
// around. `p` is set only when the result is true.
bool ByteReader::Take(size_t n, const char*& p) {
    if (!ok_ || bytes_.size() - at_ < n) {
        ok_ = false;
        return false;
    }
    p = bytes_.data() + at_;
    at_ += n;
    return true;
}

uint8_t ByteReader::U8() {
    const char* p;
    return Take(1, p) ? static_cast<uint8_t>(*p) : 0;
}
uint32_t ByteReader::U32() {
    const char* p;
    uint32_t v = 0;
    if (Take(sizeof v, p)) std::memcpy(&v, p, sizeof v);
    return v;
}
int64_t ByteReader::I64() {
    const char* p;
    int64_t v = 0;
    if (Take(sizeof v, p)) std::memcpy(&v, p, sizeof v);
    return v;
}
double ByteReader::F64() {
    const char* p;
    double v = 0;
    if (Take(sizeof v, p)) std::memcpy(&v, p, sizeof v);
    return v;
}
// If the length itself could not be read, `n` is 0, and Take still refuses because the reader has
// already failed.
std::string ByteReader::Text() {
    const uint32_t n = U32();
    const char* p;
    return Take(n, p) ? std::string(p, n) : std::string();
}
// Tests a claimed count before the caller sizes a vector by it: with 20 bytes left and items of at
// least 5, a count of 4 passes and 5 fails.
uint32_t ByteReader::Count(size_t minBytes) {
    const uint32_t n = U32();
    if (ok_ && minBytes > 0 && n > (bytes_.size() - at_) / minBytes) ok_ = false;
    return ok_ ? n : 0;
}

}  // namespace grovanta::platform
