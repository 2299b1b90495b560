/*
 * Reads sim.toml into a Tuning one key at a time. Each key is optional, so an absent one leaves
 * whatever value the caller's struct already holds. A std::exception thrown while loading or
 * reading ends the pass, and its text becomes the error.
 */
#include "sim/Tuning.h"

#include <exception>

#include "platform/DataFile.h"

namespace grovanta::sim {

bool ReadTuning(Tuning& tuning, std::string& error) {
    // Values go straight into the caller's struct, so when a later key throws, the ones read
    // before it have already changed. After a false result, tuning may be a mix of file values and
    // defaults.
    try {
        platform::DataFile file = platform::DataFile::LoadScene("sim.toml");
        const toml::table& t = file.Table();
        if (t.contains("start")) tuning.start = file.Text(t, "start");
        if (t.contains("tickSeconds")) tuning.tickSeconds = file.Number(t, "tickSeconds", 0.1, 3600);
        if (t.contains("idleLookSeconds"))
            tuning.idleLookSeconds = file.Number(t, "idleLookSeconds", 1, 86400);
        if (t.contains("plantsPerTick")) tuning.plantsPerTick = file.Int(t, "plantsPerTick", 0, 100);
        if (t.contains("mergesPerTick")) tuning.mergesPerTick = file.Int(t, "mergesPerTick", 0, 100);
        if (t.contains("upgradesPerTick")) tuning.upgradesPerTick = file.Int(t, "upgradesPerTick", 0, 100);
        if (t.contains("upgradeButtons")) tuning.upgradeButtons = file.Int(t, "upgradeButtons", 0, 100);
        if (t.contains("achievementRows")) tuning.achievementRows = file.Int(t, "achievementRows", 0, 1000);
        if (t.contains("videoSeconds")) tuning.videoSeconds = file.Number(t, "videoSeconds", 0, 600);
        if (t.contains("achievementEverySeconds"))
            tuning.achievementEverySeconds = file.Number(t, "achievementEverySeconds", 1, 86400);
        if (t.contains("sessionMinutes")) tuning.sessionMinutes = file.Number(t, "sessionMinutes", 1, 100000);
        if (t.contains("breakMinutes")) tuning.breakMinutes = file.Number(t, "breakMinutes", 1, 100000);
        // An empty table also ends here, with nothing changed.
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace grovanta::sim
