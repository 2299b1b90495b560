// The tree list, the upgrade list and the special-tree list: the contents
// of the list tabs (scrollview_A, scrollview_B, scrollview_D), the popup for
// a newly reached tree level, and the store's references to them.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/DataController.h"
#include "core/Services.h"
#include "economy/EconomyData.h"
#include "economy/EconomyStoreRows.h"
#include "economy/IncomeLedger.h"
#include "economy/ItemButton.h"
#include "economy/SpecialButton.h"
#include "economy/TreeLevelPopup.h"
#include "economy/TreeList.h"
#include "economy/UpgradeButton.h"
#include "economy/UpgradeList.h"
#include "forest/TileSavePosition.h"
#include "platform/DataFile.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "scenes/Play01.h"
#include "scenes/Play01Layout.h"
#include "ui/Texts.h"

namespace grovanta {

using namespace platform;

namespace {

constexpr float kTabAreaWidth = 720;
constexpr float kTabAreaHeight = 450;

// The names and titles the lists start with, in the language of the moment, until the language controller
// sets them itself. A name or title the language has no text of its own for shows the English one.
struct ListTexts {
    std::vector<std::string> treeNames, specialNames, upgradeTitles;
};

ListTexts LoadListTexts() {
    const TextSet set = ActiveTextSet();
    auto list = [&](const char* section, const char* slot) {
        std::vector<std::string> out;
        const TextEntry* english = TextTable::Of(TextSet::English).Find(section, slot);
        for (size_t i = 0; english && i < english->texts.size(); ++i)
            out.push_back(TextIn(set, section, slot, i));
        return out;
    };
    ListTexts texts;
    try {
        texts.treeNames = list("economy", "TreeName");
        texts.specialNames = list("economy", "SpecialName");
        texts.upgradeTitles = list("main", "UpgradeBtn");
    } catch (const DataFileError& e) {
        // The text tables are checked where they are applied; here a broken one only leaves the rows' own
        // names.
        LogLine(std::string(e.what()) + "; the lists show their rows' own names");
    }
    return texts;
}

std::string At(const std::vector<std::string>& list, size_t i) {
    return i < list.size() ? list[i] : std::string();
}

Image* Picture(SceneObject* parent, const char* name, Rect rect, std::string sprite, bool raycast = false) {
    auto* image = Ui(parent, name, rect)->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    image->raycastTarget = raycast;
    return image;
}

Label* Text(SceneObject* parent, const char* name, Rect rect, float size, HAlign align = HAlign::Center,
            bool bold = false) {
    auto* label = Ui(parent, name, rect)->AddComponent<Label>();
    label->fontSize = size;
    label->align = align;
    label->bold = bold;
    label->wrap = false;
    label->minFontSize = size * 0.6f;
    return label;
}

// A cover over a card or a button, rounded like what it covers; it also
// takes the pointer, so what it covers cannot be pressed.
SceneObject* Cover(SceneObject* parent, const char* name, Rect rect, const char* sprite, float alpha) {
    Image* dim = Picture(parent, name, rect, sprite, true);
    dim->preserveAspect = false;
    dim->color = {1, 1, 1, alpha};
    return &dim->Object();
}

// A list view: a header strip with its labels and a scroll view whose content is `rootName`.
struct ListView {
    SceneObject* view;
    SceneObject* header;
    SceneObject* content;
};

// The width the rows of a list take: the view's, less the lane its scrollbar runs in.
float RowsWidth(const ListLayout& l) { return kTabAreaWidth - l.scrollbarLane; }

ListView MakeListView(SceneObject* tabArea, const char* viewName, const char* rootName, const ListLayout& l,
                      float contentHeight, bool withHeader = true) {
    const float height = kTabAreaHeight - l.viewTop;
    const float headerHeight = withHeader ? l.headerHeight : 0;
    // Scrolled rows are cut inside the view's rim at the top as at the bottom, also where no header
    // covers the top: what the rim does not hide would show around another tab's view in front.
    const float top = std::max(headerHeight, l.rimInset);
    const float scrollHeight = height - top - l.rimInset;
    ListView v;
    v.view = Ui(tabArea, viewName, {0, l.viewTop, kTabAreaWidth, height});
    v.header = Ui(v.view, "Header", {0, 0, kTabAreaWidth, headerHeight});
    SceneObject* scroll = Ui(v.view, "Scroll View", {0, top, kTabAreaWidth, scrollHeight});
    auto* rect = scroll->AddComponent<ScrollRect>();
    v.content = Ui(scroll, rootName, {0, 0, RowsWidth(l), contentHeight});
    rect->content = v.content;
    // The bar in its lane says that the list goes on below the card it cuts, and how far.
    SceneObject* bar = Ui(v.view, "Scrollbar", {RowsWidth(l) - 4, top + 6, 7, scrollHeight - 12});
    rect->verticalScrollbar = bar->AddComponent<Scrollbar>();
    return v;
}

// The totals label of a list; UIManager writes "Total: .../s" into it every frame.
void TotalLabel(SceneObject* header, const char* name, const ListLayout& l) {
    Label* total = Text(header, name, {l.gap * 2, 0, 460, l.headerHeight}, 22, HAlign::Left, true);
    total->text = "Total: 0/s";
}

void BuildTreeRows(Play01& s, TreeList& list, const EconomyData& data, const ListTexts& texts) {
    const ListLayout& l = data.layout;
    const float barStep = l.treeBarHeight + l.gap;
    ListView v = MakeListView(s.tabArea, "scrollview_A", "Root_A", l, kTreeBarCount * barStep + l.gap);
    TotalLabel(v.header, "goldPerSecDisplayer", l);
    list.Root_A = v.content;

    TileSavePosition* board = s.engine->FindComponent<TileSavePosition>();
    const float cardW = (RowsWidth(l) - (kRowsPerBar + 1) * l.gap) / kRowsPerBar;
    const float cardH = l.treeBarHeight;
    for (int b = 0; b < kTreeBarCount; ++b) {
        SceneObject* bar = Ui(v.content, ("Bar_" + std::to_string(b)).c_str(),
                              {0, l.gap + b * barStep, RowsWidth(l) - l.gap, l.treeBarHeight});
        for (int j = 0; j < kRowsPerBar; ++j) {
            const size_t i = static_cast<size_t>(b * kRowsPerBar + j);
            const TreeRowData& d = data.trees[i];
            SceneObject* card = Ui(bar, ("Item_" + std::to_string(j)).c_str(),
                                   {l.gap + j * (cardW + l.gap), 0, cardW, cardH});
            Picture(card, "Background", {0, 0, cardW, cardH}, "UI/Panel")->preserveAspect = false;
            auto* row = card->AddComponent<ItemButton>();
            row->itemName = d.itemName;
            row->level = d.level;
            row->startGoldPerSecStr = d.startGoldPerSecStr;
            row->titleString = At(texts.treeNames, i);
            row->tileSavePosition = board;
            row->Treeimage = Picture(card, "Treeimage", {cardW / 2 - 45, 10, 90, 84},
                                     "Tree/Tree_" + std::to_string(d.level));
            // The corner labels sit inside the card's rim and clear of its rounded corners.
            row->LevelText = Text(card, "LevelText", {16, 14, 80, 24}, 18, HAlign::Left, true);
            row->TreeCountText =
                Text(card, "TreeCountText", {cardW - 84, 14, 68, 24}, 18, HAlign::Right, true);
            row->TreeCountText->text = "x0";
            row->NameText = Text(card, "NameText", {6, 96, cardW - 12, 30}, 20);
            row->GoldPerSecText =
                Text(card, "GoldPerSecText", {6, 126, cardW - 12, 34}, 22, HAlign::Center, true);
            row->GoldPerSecText->color = Color::Hex(0x2E7D32);
            row->itemBuyLcok = Cover(card, "itemBuyLcok", {0, 0, cardW, cardH}, "UI/PanelDark", 0.6f);
            Picture(row->itemBuyLcok, "Lock", {cardW / 2 - 24, 30, 48, 48}, "Icon/Lock");
        }
    }
}

void BuildUpgradeRows(Play01& s, UpgradeList& list, const EconomyData& data, const ListTexts& texts) {
    const ListLayout& l = data.layout;
    const float barStep = l.upgradeBarHeight + l.gap;
    // The upgrades have no total to show: their rows start at the top.
    ListView v = MakeListView(s.tabArea, "scrollview_B", "Root_B", l, kUpgradeCount * barStep + l.gap, false);
    list.Root_B = v.content;
    const float w = RowsWidth(l) - 2 * l.gap, h = l.upgradeBarHeight;
    const float buyW = 200, buyH = h - 28, buyX = w - buyW - 14;
    for (int i = 0; i < kUpgradeCount; ++i) {
        const UpgradeRowData& d = data.upgrades[i];
        SceneObject* bar =
            Ui(v.content, ("UpgradeBar_" + std::to_string(i)).c_str(), {l.gap, l.gap + i * barStep, w, h});
        Picture(bar, "Background", {0, 0, w, h}, "UI/Panel")->preserveAspect = false;
        SceneObject* holder = Ui(bar, "Upgrade", {0, 0, w, h});
        // A press on its lock, while the player cannot afford it, shakes the row.
        holder->AddComponent<RefusalShake>();
        auto* row = holder->AddComponent<UpgradeButton>();
        row->upgradeNumber = i;
        row->upgradeName = d.upgradeName;
        row->startCurrentCost = d.startCurrentCost;
        row->startgoldByUpgrade = d.startgoldByUpgrade;
        row->maxlevel = d.maxlevel;
        row->titleString = At(texts.upgradeTitles, static_cast<size_t>(i));
        row->upgradeDisplayer = Text(holder, "upgradeDisplayer", {18, 0, buyX - 28, h}, 22, HAlign::Left);
        Image* buy = Picture(holder, "BuyButton", {buyX, 14, buyW, buyH}, "UI/ButtonGreen", true);
        buy->preserveAspect = false;
        buy->Object().AddComponent<Button>()->Bind("UpgradeButton[" + std::to_string(i) +
                                                   "].PurchaseUpgrade");
        row->UpgradeLock = Cover(holder, "UpgradeLock", {buyX, 14, buyW, buyH}, "UI/ButtonGrey", 1.0f);
        Picture(holder, "LeafIcon", {buyX + 12, 14 + buyH / 2 - 16, 32, 32}, "Icon/Leaf");
        row->upgradeBuy =
            Text(holder, "upgradeBuy", {buyX + 48, 14, buyW - 56, buyH}, 24, HAlign::Center, true);
        row->upgradeBuy->color = Color::Hex(0xFFFFFF);
    }
}

void BuildSpecialRows(Play01& s, DataController& store, TreeList& list, const EconomyData& data,
                      const ListTexts& texts) {
    // The board the bought trees are planted on, built before the lists.
    TileSavePosition* board = s.engine->FindComponent<TileSavePosition>();
    const ListLayout& l = data.layout;
    const float barStep = l.specialBarHeight + l.gap;
    const size_t count = data.specials.size();
    ListView v = MakeListView(s.tabArea, "scrollview_D", "SpecialRoot", l, count * barStep + l.gap);
    TotalLabel(v.header, "Sp_goldPerSecDisplayer", l);
    Picture(v.header, "SpecialTreeIcon", {kTabAreaWidth - 130, 4, l.headerHeight - 8, l.headerHeight - 8},
            "Icon/Tree");
    store.SpecialTreeCountText = Text(v.header, "SpecialTreeCountText",
                                      {kTabAreaWidth - 90, 0, 76, l.headerHeight}, 22, HAlign::Left, true);
    const float w = RowsWidth(l) - 2 * l.gap, h = l.specialBarHeight;
    const float buyW = 220, buyH = h - 28, buyX = w - buyW - 14;
    list.specialButtons.clear();
    for (size_t i = 0; i < count; ++i) {
        const SpecialRowData& d = data.specials[i];
        SceneObject* bar =
            Ui(v.content, ("Special_" + std::to_string(i)).c_str(), {l.gap, l.gap + i * barStep, w, h});
        Picture(bar, "Background", {0, 0, w, h}, "UI/Panel")->preserveAspect = false;
        bar->AddComponent<RefusalShake>();
        auto* row = bar->AddComponent<SpecialButton>();
        row->itemNum = d.itemNum;
        row->itemName = d.itemName;
        row->currentDia = d.currentDia;
        row->startCurrentCost = d.startCurrentCost;
        row->startGoldPerSecStr = d.startGoldPerSecStr;
        row->TreeCount = d.TreeCount;
        row->titleString = At(texts.specialNames, i);
        row->tileSavePosition = board;
        Picture(bar, "Treeimage", {12, 8, h - 16, h - 16}, "Special/Special_" + std::to_string(d.itemNum));
        row->NameText = Text(bar, "NameText", {h + 8, 10, buyX - h - 16, 40}, 24, HAlign::Left, true);
        row->GoldPerSecText =
            Text(bar, "GoldPerSecText", {h + 8, 54, buyX - h - 16, 36}, 22, HAlign::Left, true);
        row->GoldPerSecText->color = Color::Hex(0x2E7D32);
        Image* buy = Picture(bar, "BuyButton", {buyX, 14, buyW, buyH}, "UI/ButtonAmber", true);
        buy->preserveAspect = false;
        buy->Object().AddComponent<Button>()->Bind("SpecialButton[" + std::to_string(i) + "].PurchaseItem");
        row->itemBuyLcok = Cover(bar, "itemBuyLcok", {buyX, 14, buyW, buyH}, "UI/ButtonGrey", 1.0f);
        // The two prices share the button's face: the button picture keeps its top 4 px
        // and its bottom 14 px (the sunk edge and the shadow) clear of the face.
        const float faceTop = 14 + 4, line = (buyH - 18) / 2;
        Picture(bar, "DiaIcon", {buyX + 12, faceTop + line / 2 - 14, 28, 28}, "Icon/Diamond");
        row->DiaCostText =
            Text(bar, "DiaCostText", {buyX + 46, faceTop, buyW - 56, line}, 22, HAlign::Left, true);
        Picture(bar, "LeafIcon", {buyX + 12, faceTop + line + line / 2 - 14, 28, 28}, "Icon/Leaf");
        row->LeafCostText =
            Text(bar, "LeafCostText", {buyX + 46, faceTop + line, buyW - 56, line}, 22, HAlign::Left, true);
        // Once bought: the whole row dims under a star, and a shine runs over the picture.
        row->sliderMaskAni = &Picture(bar, "sliderMaskAni", {12, 8, h - 16, h - 16}, "FX/LevelUp")->Object();
        row->sliderMaskAni->SetActive(false);
        row->itemClear = Cover(bar, "itemClear", {0, 0, w, h}, "UI/PanelDark", 0.45f);
        Picture(row->itemClear, "Star", {buyX + buyW / 2 - 28, h / 2 - 28, 56, 56}, "Icon/Star");
        row->itemClear->SetActive(false);
        list.specialButtons.push_back(row);
    }
    store.IncomeChanged();
}

void BuildNewLevelPopup(Play01& s, DataController& store, const EconomyData& data) {
    // An announcement, not a question: it takes no pointer input, so play
    // goes on under it, and it hides itself after a moment.
    SceneObject* popup = Ui(s.popups, "popupAni", LayoutRect(*s.layout, "popupAni"));
    auto* timer = popup->AddComponent<TreeLevelPopup>();
    timer->seconds = data.popupSeconds;
    SceneObject* panel = Ui(popup, "NewLevel", {0, 0, 400, 420});
    Picture(panel, "Background", {0, 0, 400, 420}, "UI/Panel")->preserveAspect = false;
    Picture(panel, "Glow", {60, 30, 280, 280}, "FX/Rays");
    store.popupTreeImage = &Picture(panel, "popupTreeImage", {100, 50, 200, 240}, "Tree/Tree_1")->Object();
    Label* title = Text(panel, "popupTreeLvText", {20, 320, 360, 64}, 34, HAlign::Center, true);
    store.popupTreeLvText = &title->Object();
    // Child 1: the special-tree variant of the popup; the new-level announcement keeps it hidden.
    Ui(popup, "SpecialNotice", {0, 0, 400, 420})->SetActive(false);
    store.popupAni = popup;
    popup->SetActive(false);
}

}  // namespace

void BuildPlay01TreeList(Play01& s) {
    SceneObject* holder = s.controllers ? s.controllers->Find("DataCountroller") : nullptr;
    DataController* store = holder ? holder->GetComponent<DataController>() : nullptr;
    if (!store) {
        LogLine("tree list: the scene has no game state store; the lists are not built");
        return;
    }
    const EconomyData data = LoadEconomyData();
    const ListTexts texts = LoadListTexts();
    holder->AddComponent<IncomeLedger>();
    // The lists live beside the store, which fronts for them.
    auto* trees = holder->AddComponent<TreeList>();
    auto* upgrades = holder->AddComponent<UpgradeList>();
    s.services->storeRows.Connect(s.services->Own(std::make_unique<EconomyStoreRows>(*trees, *upgrades)));
    // The views overlap; the tab buttons bring one to the front. The tree list,
    // the first tab, is built last so it is in front before any tab is pressed.
    BuildSpecialRows(s, *store, *trees, data, texts);
    BuildUpgradeRows(s, *upgrades, data, texts);
    BuildTreeRows(s, *trees, data, texts);
    BuildNewLevelPopup(s, *store, data);
    if (!store->HighTreeText) {
        Label* best = Text(s.topBar, "HighTreeText", {470, 76, 236, 28}, 18, HAlign::Right, true);
        store->HighTreeText = best;
    }
}

}  // namespace grovanta
