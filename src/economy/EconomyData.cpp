/*
 * Turns the economy tuning file into an EconomyData, checking values as they are read.
 * LoadEconomyData opens the file, then fills trees, specials and upgrades in turn, and the popup
 * time last. The tree names collected after the first step go into the check of the special rows,
 * so trees must be loaded before them. A failed check ends the load by exception, so callers never
 * receive a partly filled result.
 */
#include "economy/EconomyData.h"

#include <set>

#include "platform/DataFile.h"

namespace grovanta {

namespace {

// Upper limit for numbers that end up in int32_t fields.
constexpr int64_t kIntMax = 2147483647;

// The index counts from 0 but the message from 1, so i = 4 is reported as row 5. Dereferencing t
// relies on Fail throwing rather than returning.
const toml::table& EntryAt(const platform::DataFile& f, const toml::array& list, size_t i, const char* what) {
    const toml::table* t = list.get(i)->as_table();
    if (!t) f.Fail(list.get(i), std::string(what) + " " + std::to_string(i + 1) + " must be a table");
    return *t;
}

// A name prefixes its row's stored keys: two rows with one name would share a save.
void NeedUnique(const platform::DataFile& f, std::set<std::string>& seen, const toml::table& row, const char* key,
                const std::string& name) {
    if (!seen.insert(name).second) f.Fail(row.get(key), "\"" + name + "\" is used by two rows");
}

void LoadTrees(const platform::DataFile& f, EconomyData& data) {
    const toml::array& rows = f.Tables(f.Table(), "tree", kTreeRowCount);
    // With too many rows the error points at the first surplus one, index 60; with too few, get
    // returns null.
    if (rows.size() != kTreeRowCount)
        f.Fail(rows.get(kTreeRowCount),
               "the tree list holds exactly " + std::to_string(kTreeRowCount) + " rows");
    std::set<std::string> names;
    for (size_t i = 0; i < rows.size(); ++i) {
        const toml::table& t = EntryAt(f, rows, i, "tree row");
        TreeRowData row;
        row.itemName = f.Text(t, "itemName");
        NeedUnique(f, names, t, "itemName", row.itemName);
        row.level = f.Int(t, "level", 1, kTreeRowCount);
        // Rows are handed out by position later, so file order must be level order: the row at
        // index 6 must say level 7.
        if (row.level != static_cast<int32_t>(i) + 1)
            f.Fail(t.get("level"),
                   "tree row " + std::to_string(i + 1) + " must stand for level " + std::to_string(i + 1));
        row.startGoldPerSecStr = f.Digits(t, "startGoldPerSecStr");
        data.trees.push_back(std::move(row));
    }
}

// The set arrives holding the tree names and grows with each special row.
void LoadSpecials(const platform::DataFile& f, EconomyData& data, std::set<std::string>& names) {
    const toml::array& rows = f.Tables(f.Table(), "special", 1);
    std::set<int32_t> numbers;
    for (size_t i = 0; i < rows.size(); ++i) {
        const toml::table& t = EntryAt(f, rows, i, "special row");
        SpecialRowData row;
        // Tree numbers above 99 are special trees; below that they would be ordinary levels.
        row.itemNum = f.Int(t, "itemNum", 100, 99999);
        if (!numbers.insert(row.itemNum).second)
            f.Fail(t.get("itemNum"), "special tree " + std::to_string(row.itemNum) + " is sold by two rows");
        row.itemName = f.Text(t, "itemName");
        NeedUnique(f, names, t, "itemName", row.itemName);
        row.currentDia = f.Int(t, "currentDia", 0, kIntMax);
        row.startCurrentCost = f.Digits(t, "startCurrentCost");
        row.startGoldPerSecStr = f.Digits(t, "startGoldPerSecStr");
        row.TreeCount = f.Int(t, "TreeCount", 0, 1000);
        data.specials.push_back(std::move(row));
    }
}

void LoadUpgrades(const platform::DataFile& f, EconomyData& data) {
    const toml::array& rows = f.Tables(f.Table(), "upgrade", kUpgradeCount);
    if (rows.size() != kUpgradeCount)
        f.Fail(rows.get(kUpgradeCount),
               "the upgrade list holds exactly " + std::to_string(kUpgradeCount) + " rows");
    // A set of its own: an upgrade may carry the same name as a tree or special row.
    std::set<std::string> names;
    for (size_t i = 0; i < rows.size(); ++i) {
        const toml::table& t = EntryAt(f, rows, i, "upgrade row");
        UpgradeRowData row;
        row.upgradeName = f.Text(t, "upgradeName");
        NeedUnique(f, names, t, "upgradeName", row.upgradeName);
        // At least 1, because a start of 0 times any power of 3 would keep the price at 0.
        row.startCurrentCost = f.Int(t, "startCurrentCost", 1, kIntMax);
        row.startgoldByUpgrade = f.Int(t, "startgoldByUpgrade", 0, 1000000);
        // Prices are start x 3^level: a thousand levels is already a 478-digit price.
        row.maxlevel = f.Int(t, "maxlevel", 1, 1000);
        data.upgrades.push_back(std::move(row));
    }
}

}  // namespace

EconomyData LoadEconomyData(const std::string& file) {
    platform::DataFile f = platform::DataFile::LoadScene(file);
    EconomyData data;
    LoadTrees(f, data);
    // Ordinary and special rows share one key scheme, so their names must differ too.
    std::set<std::string> names;
    for (const TreeRowData& row : data.trees) names.insert(row.itemName);
    LoadSpecials(f, data, names);
    LoadUpgrades(f, data);

    const toml::table& popup = f.Table(f.Table(), "popup");
    data.popupSeconds = static_cast<float>(f.Number(popup, "seconds", 0.5, 30));
    return data;
}

}  // namespace grovanta
