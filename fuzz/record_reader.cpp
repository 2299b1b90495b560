// libFuzzer target for the best-score record's reader: any bytes, read as a
// stream and as stored text, must be read or refused without a crash, a leak
// or a read out of bounds, and without taking more than a few kilobytes; a
// stream that reads must write and read back the same. Build and run with
// fuzz/run.sh.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "minigames/slidingtile/GameSerializer.h"

using grovanta::slidingtile::DeserializePlayerData;
using grovanta::slidingtile::RB_PlayerData;
using grovanta::slidingtile::ReadPlayerData;
using grovanta::slidingtile::SerializePlayerData;

// Every byte the reader asks for during one read, freed or not.
static size_t gAllocated = 0;

static void* Allocate(size_t size) {
    gAllocated += size;
    return std::malloc(size ? size : 1);
}

void* operator new(size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

// The decoded stream (at most 4 KB) and the reader's tables of at most 64
// entries; anything past this would mean an input can make the reader grow.
constexpr size_t kMaxReadBytes = 16 * 1024;

// Compared by bits: a NaN amount is still the same amount.
bool Same(const RB_PlayerData& a, const RB_PlayerData& b) {
    if (a.scores.size() != b.scores.size()) return false;
    for (size_t i = 0; i < a.scores.size(); ++i) {
        if (a.scores[i].index != b.scores[i].index ||
            std::bit_cast<uint32_t>(a.scores[i].amount) != std::bit_cast<uint32_t>(b.scores[i].amount)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    why.reserve(256);
    gAllocated = 0;
    auto read = DeserializePlayerData({data, size}, &why);
    if (gAllocated > kMaxReadBytes) std::abort();
    if (read) {
        auto again = DeserializePlayerData(SerializePlayerData(*read), &why);
        if (!again || !Same(*read, *again)) std::abort();
    } else if (why.empty()) {
        std::abort();
    }
    why.clear();
    gAllocated = 0;
    auto text = ReadPlayerData(std::string_view(reinterpret_cast<const char*>(data), size), &why);
    if (gAllocated > kMaxReadBytes || (!text && why.empty())) std::abort();
    return 0;
}
