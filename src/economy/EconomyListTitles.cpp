#include "economy/EconomyListTitles.h"

#include "economy/ItemButton.h"
#include "economy/SpecialButton.h"
#include "economy/UpgradeButton.h"

namespace grovanta {

using platform::SceneObject;

namespace {

// Row i's title is text `index(row, i)` of the slot; a row past the slot's
// texts keeps the title it has.
template <class Row, class Index, class Redraw>
void Apply(const std::vector<Row*>& rows, const ListTitles::TextOf& text, const char* section,
           const char* slot, Index index, Redraw redraw) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const int64_t at = index(*rows[i], i);
        // A tree row of level 0 gives -1, which the cast below would turn into a huge index.
        if (at < 0) continue;
        std::optional<std::string> title = text(section, slot, static_cast<size_t>(at));
        if (!title) continue;
        rows[i]->titleString = std::move(*title);
        redraw(*rows[i]);
    }
}

}  // namespace

void EconomyListTitles::ApplyTitles(const std::vector<SceneObject*>& upgradeBars, const TextOf& text) {
    std::vector<UpgradeButton*> upgrades;
    if (!upgradeBars.empty()) {
        for (SceneObject* bar : upgradeBars) {
            if (!bar) continue;
            for (SceneObject* o : {bar, bar->Find("Upgrade")})
                if (o)
                    for (const auto& c : o->Components())
                        if (auto* row = dynamic_cast<UpgradeButton*>(c.get())) upgrades.push_back(row);
        }
    } else {
        upgrades = engine_.FindComponents<UpgradeButton>();
    }
    Apply(
        upgrades, text, "main", "UpgradeBtn",
        [](const UpgradeButton& row, size_t) { return row.upgradeNumber; },
        [](UpgradeButton& row) { row.LanguageUI(); });
    // The tree list's and the special list's names follow the language as well.
    Apply(
        engine_.FindComponents<ItemButton>(), text, "economy", "TreeName",
        // By the row's place in the list, which is the tree it stands for: its
        // level field can be raised by the gold purchase, its name never is.
        [](const ItemButton&, size_t i) { return static_cast<int64_t>(i); },
        [](ItemButton& row) { row.UpdateUI(); });
    Apply(
        engine_.FindComponents<SpecialButton>(), text, "economy", "SpecialName",
        [](const SpecialButton&, size_t i) { return static_cast<int64_t>(i); },
        [](SpecialButton& row) { row.UpdateUI(); });
}

}  // namespace grovanta
