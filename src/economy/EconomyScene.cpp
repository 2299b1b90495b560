// The lists' values that the rules read and the scene files leave to the
// economy's tuning (data/scene/economy.toml): given to the rows the scene's
// economy part made, once they stand, with the store's way to the lists.
#include <memory>
#include <string>
#include <vector>

#include "core/DataController.h"
#include "core/Services.h"
#include "economy/EconomyData.h"
#include "economy/EconomyStoreRows.h"
#include "economy/ItemButton.h"
#include "economy/SpecialButton.h"
#include "economy/TreeLevelPopup.h"
#include "economy/TreeList.h"
#include "economy/UpgradeButton.h"
#include "economy/UpgradeList.h"
#include "platform/DataFile.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneFile.h"
#include "ui/Texts.h"

namespace grovanta {

namespace {

// The rows' names and titles in the language of the moment, until the
// language controller sets them itself. A name or title the language has no
// text of its own for shows the English one.
std::vector<std::string> TitlesOf(TextSet set, const char* section, const char* slot) {
    std::vector<std::string> out;
    const TextEntry* english = TextTable::Of(TextSet::English).Find(section, slot);
    for (size_t i = 0; english && i < english->texts.size(); ++i)
        out.push_back(TextIn(set, section, slot, i));
    return out;
}

std::string At(const std::vector<std::string>& list, size_t i) {
    return i < list.size() ? list[i] : std::string();
}

struct ListTexts {
    std::vector<std::string> treeNames, specialNames, upgradeTitles;
};

ListTexts LoadListTexts() {
    const TextSet set = ActiveTextSet();
    ListTexts texts;
    try {
        texts.treeNames = TitlesOf(set, "economy", "TreeName");
        texts.specialNames = TitlesOf(set, "economy", "SpecialName");
        texts.upgradeTitles = TitlesOf(set, "main", "UpgradeBtn");
    } catch (const platform::DataFileError& e) {
        // The text tables are checked where they are applied; here a broken one
        // only leaves the rows' own names.
        platform::LogLine(std::string(e.what()) + "; the lists show their rows' own names");
    }
    return texts;
}

// A part that made another number of rows than the tuning has is logged: the
// rows past either end keep what they have.
template <class Row>
void NeedCount(const std::vector<Row*>& rows, size_t wanted, const char* what) {
    if (rows.size() != wanted)
        platform::LogLine(std::string("economy: the scene has ") + std::to_string(rows.size()) + " " + what +
                          ", the tuning " + std::to_string(wanted));
}

}  // namespace

GROVANTA_SCENE_STEP(EconomyRows) {
    platform::Engine& engine = build.GetEngine();
    const char* storePath = "/Controllers/DataCountroller";
    auto* store = build.Get<DataController>(storePath);
    auto* trees = build.Get<TreeList>(storePath);
    auto* upgrades = build.Get<UpgradeList>(storePath);
    SceneServices& services = SceneServices::Of(engine);
    services.storeRows.Connect(services.Own(std::make_unique<EconomyStoreRows>(*trees, *upgrades)));

    const EconomyData data = LoadEconomyData();
    const ListTexts texts = LoadListTexts();
    // The tree rows in the order made, row i of level i + 1.
    const std::vector<ItemButton*> treeRows = engine.FindComponents<ItemButton>();
    NeedCount(treeRows, data.trees.size(), "tree rows");
    for (size_t i = 0; i < treeRows.size() && i < data.trees.size(); ++i) {
        const TreeRowData& d = data.trees[i];
        treeRows[i]->itemName = d.itemName;
        treeRows[i]->level = d.level;
        treeRows[i]->startGoldPerSecStr = d.startGoldPerSecStr;
        treeRows[i]->titleString = At(texts.treeNames, i);
    }
    NeedCount(trees->specialButtons, data.specials.size(), "special rows");
    for (size_t i = 0; i < trees->specialButtons.size() && i < data.specials.size(); ++i) {
        const SpecialRowData& d = data.specials[i];
        SpecialButton* row = trees->specialButtons[i];
        row->itemNum = d.itemNum;
        row->itemName = d.itemName;
        row->currentDia = d.currentDia;
        row->startCurrentCost = d.startCurrentCost;
        row->startGoldPerSecStr = d.startGoldPerSecStr;
        row->TreeCount = d.TreeCount;
        row->titleString = At(texts.specialNames, i);
    }
    const std::vector<UpgradeButton*> upgradeRows = engine.FindComponents<UpgradeButton>();
    NeedCount(upgradeRows, data.upgrades.size(), "upgrade rows");
    for (UpgradeButton* row : upgradeRows) {
        if (row->upgradeNumber < 0 || static_cast<size_t>(row->upgradeNumber) >= data.upgrades.size())
            continue;
        const size_t i = static_cast<size_t>(row->upgradeNumber);
        const UpgradeRowData& d = data.upgrades[i];
        row->upgradeName = d.upgradeName;
        row->startCurrentCost = d.startCurrentCost;
        row->startgoldByUpgrade = d.startgoldByUpgrade;
        row->maxlevel = d.maxlevel;
        row->titleString = At(texts.upgradeTitles, i);
    }
    if (auto* popup = engine.FindComponent<TreeLevelPopup>()) popup->seconds = data.popupSeconds;
    store->IncomeChanged();
}

}  // namespace grovanta
