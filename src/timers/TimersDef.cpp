#include "timers/TimersDef.h"

#include "platform/DataFile.h"

namespace grovanta {

namespace {

// Reads `key` of `table` into `value` when the table has it; `value` keeps its default otherwise.
void ReadInt(const platform::DataFile& file, const toml::table* table, const char* key, int64_t min,
             int64_t max, int32_t& value) {
    if (table && table->contains(key)) value = file.Int(*table, key, min, max);
}

void ReadText(const platform::DataFile& file, const toml::table* table, const char* key, std::string& value) {
    if (table && table->contains(key)) value = file.Text(*table, key);
}

void ReadDaily(const platform::DataFile& file, const char* section, DailyKeysDef& def) {
    const toml::table* t = file.Table()[section].as_table();
    ReadText(file, t, "KeyName", def.KeyName);
    // A period of at most a day: the countdown shows hours and minutes of one day.
    ReadInt(file, t, "MaxTime", 1, 86400, def.MaxTime);
    ReadInt(file, t, "Maxcount", 1, 1000, def.Maxcount);
    ReadInt(file, t, "AdsMaxcount", 1, 1000, def.AdsMaxcount);
}

}  // namespace

TimersDef ReadTimersDef(const platform::DataFile& file) {
    TimersDef def = DefaultTimersDef();
    ReadDaily(file, "RouleTimer_Ctrl", def.roulette);
    ReadDaily(file, "BoxMiniAdsTimer_Ctrl", def.boxMiniAds);
    const toml::table* gift = file.Table()["GiftboxTimer_Ctrl"].as_table();
    ReadText(file, gift, "name", def.giftboxName);
    ReadInt(file, gift, "MaxTime", 1, 86400, def.giftboxMaxTime);
    ReadInt(file, gift, "Maxcount", 1, 1000, def.giftboxMaxcount);
    // Up to a month: a longer period would never offer anything to a player who comes back.
    if (const toml::table* offline = file.Table()["OfflineTimerCtrl"].as_table();
        offline && offline->contains("MaxTime"))
        def.offlineMaxTime = file.Number(*offline, "MaxTime", 1, 30 * 86400);
    return def;
}

TimersDef LoadTimersDef() { return ReadTimersDef(platform::DataFile::LoadScene("timers.toml")); }

}  // namespace grovanta
