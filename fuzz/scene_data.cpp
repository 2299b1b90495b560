// libFuzzer target for the scene data (data/scene/*.toml, values the rules
// leave to us): the first byte picks a reader (the timers, the player
// levels, the sliding-tile board), the rest is its file. Every text is read
// into its definition or refused with a DataFileError naming the file and a
// line; no other exception, no crash.
#include "economy/PlayerLevelDef.h"
#include "fuzz/FuzzSupport.h"
#include "minigames/slidingtile/SlidingTileDef.h"
#include "platform/DataFile.h"
#include "timers/TimersDef.h"

using grovanta::fuzz::Require;
using grovanta::platform::DataFile;
using grovanta::platform::DataFileError;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const names[] = {"timers.toml", "level.toml", "slidingtile.toml"};
    const int which = data[0] % 3;
    try {
        const DataFile file = DataFile::Parse(grovanta::fuzz::Text(data + 1, size - 1), names[which]);
        switch (which) {
            case 0:
                (void)grovanta::ReadTimersDef(file);
                break;
            case 1:
                (void)grovanta::ReadPlayerLevelDef(file);
                break;
            default:
                (void)grovanta::slidingtile::ReadSlidingTileDef(file);
                break;
        }
    } catch (const DataFileError& e) {
        Require(e.File().find(names[which]) != std::string::npos, "the fault names the file");
    }
    return 0;
}
