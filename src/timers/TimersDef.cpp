#include "timers/TimersDef.h"

#include <map>
#include <string>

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

// [[GiftboxLoad_Ctrl.bundles]], exactly as many as the box has pictures, when the file gives them.
void ReadBundles(const platform::DataFile& file, std::array<GiftBundleDef, 5>& bundles) {
    const toml::table* box = file.Table()["GiftboxLoad_Ctrl"].as_table();
    if (!box || !box->contains("bundles")) return;
    const toml::array& list = file.Tables(*box, "bundles", bundles.size());
    if (list.size() != bundles.size())
        file.Fail(list, "\"bundles\" has " + std::to_string(list.size()) + " bundles; the gift box has " +
                            std::to_string(bundles.size()));
    for (size_t k = 0; k < bundles.size(); ++k) {
        const toml::table& t = *list[k].as_table();
        GiftBundleDef& b = bundles[k];
        // Up to 1000 of anything: more would be a typing slip, not a gift.
        b.dia = file.Int(t, "dia", 0, 1000);
        b.tket = file.Int(t, "tket", 0, 1000);
        b.blue = file.Int(t, "blue", 0, 1000);
        b.red = file.Int(t, "red", 0, 1000);
        // A bundle of nothing would ask for a video and pay none.
        if (b.dia + b.tket + b.blue + b.red == 0) file.Fail(t, "a bundle gives at least one item");
    }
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
    ReadBundles(file, def.giftBundles);
    // Up to a month: a longer period would never offer anything to a player who comes back.
    if (const toml::table* offline = file.Table()["OfflineTimerCtrl"].as_table();
        offline && offline->contains("MaxTime"))
        def.offlineMaxTime = file.Number(*offline, "MaxTime", 1, 30 * 86400);
    return def;
}

// Read once a run: the three tuning steps of every scene build ask for it.
TimersDef LoadTimersDef() {
    static std::map<std::string, TimersDef> read;
    const std::string& folder = platform::DataDirectory();
    auto it = read.find(folder);
    if (it == read.end())
        it = read.emplace(folder, ReadTimersDef(platform::DataFile::LoadScene("timers.toml"))).first;
    return it->second;
}

}  // namespace grovanta
