// libFuzzer target for the best-score record's reader: any bytes, read as a
// stream and as stored text, must be read or refused without a crash, a leak
// or a read out of bounds; a stream that reads must write and read back the
// same. Build and run with fuzz/run.sh.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "minigames/slidingtile/GameSerializer.h"

using grovanta::slidingtile::DeserializePlayerData;
using grovanta::slidingtile::RB_PlayerData;
using grovanta::slidingtile::ReadPlayerData;
using grovanta::slidingtile::SerializePlayerData;

namespace {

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
    if (auto read = DeserializePlayerData({data, size}, &why)) {
        auto again = DeserializePlayerData(SerializePlayerData(*read), &why);
        if (!again || !Same(*read, *again)) std::abort();
    } else if (why.empty()) {
        std::abort();
    }
    why.clear();
    if (!ReadPlayerData(std::string_view(reinterpret_cast<const char*>(data), size), &why) && why.empty()) {
        std::abort();
    }
    return 0;
}
