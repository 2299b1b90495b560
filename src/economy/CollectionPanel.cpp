/*
 * Keeps a grid of cards in step with the tree list. Refresh is the one path that sets them: it
 * pairs card i with itemButtons[i], passes each card's state to ShowCard and counts the reached
 * ones for the total. Open calls it directly, while Update calls it only when the remembered
 * income revision or language no longer matches. A second memory, one income per card, spares
 * rebuilding texts whose number is unchanged.
 */
#include "economy/CollectionPanel.h"

#include "core/BigIntegerCtrl_global.h"
#include "core/DataController.h"
#include "economy/ItemButton.h"
#include "economy/TreeList.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "ui/Texts.h"

namespace grovanta {

using platform::SceneObject;

namespace {

// Does nothing for a null card or a missing child, and calls SetActive only on a real change.
void Show(SceneObject* card, const char* child, bool shown) {
    if (SceneObject* o = card ? card->Find(child) : nullptr)
        if (o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

void CollectionPanel::Open() {
    if (!panel) return;
    panel->SetActive(true);
    Refresh();
}

void CollectionPanel::Close() {
    if (panel) panel->SetActive(false);
}

// Only while the window is open, and then a comparison of two numbers a
// frame: the cards are set again only when the tree list changed under it
// (auto-merge runs on behind the window) or the language did.
void CollectionPanel::Update() {
    if (!panel || !panel->ActiveInHierarchy()) return;
    DataController* store = DataController::Of(GetEngine());
    // Without a store this test never holds, so Refresh runs every frame and shows each card as
    // unknown.
    if (store && store->IncomeRevision() == shownRevision_ &&
        static_cast<int>(ActiveTextSet()) == shownLanguage_)
        return;
    Refresh();
}

void CollectionPanel::Refresh() {
    DataController* store = DataController::Of(GetEngine());
    TreeList* list = store ? TreeList::Of(*store) : nullptr;
    if (store) shownRevision_ = store->IncomeRevision();
    const bool languageChanged = static_cast<int>(ActiveTextSet()) != shownLanguage_;
    shownLanguage_ = static_cast<int>(ActiveTextSet());
    if (!content) return;
    const size_t cards = content->ChildCount();
    if (shownIncome_.size() != cards) shownIncome_.assign(cards, platform::BigInteger());
    int32_t found = 0;
    for (size_t i = 0; i < cards; ++i) {
        // A card past the end of the list, or one whose entry is null, counts as not reached.
        const ItemButton* row = list && i < list->itemButtons.size() ? list->itemButtons[i] : nullptr;
        const bool reached = row && row->isPurchased;
        if (reached) ++found;
        // The first pass writes every reached card, since the remembered incomes start at a
        // default that a real income could equal.
        const bool incomeChanged =
            reached && (!shownOnce_ || languageChanged || shownIncome_[i] != row->goldPerSec);
        // Null leaves the income text as it stands; the children are still switched.
        ShowCard(i, reached, incomeChanged ? &row->goldPerSec : nullptr);
        if (incomeChanged) shownIncome_[i] = row->goldPerSec;
    }
    shownOnce_ = true;
    if (foundText) foundText->text = std::to_string(found) + " / " + std::to_string(cards);
}

void CollectionPanel::ShowCard(size_t index, bool reached, const platform::BigInteger* income) {
    SceneObject* card = content->GetChild(index);
    Show(card, "Picture", reached);
    Show(card, "Name", reached);
    Show(card, "Income", reached);
    Show(card, "Unknown", !reached);
    if (!income) return;
    if (SceneObject* o = card->Find("Income"))
        if (auto* label = o->GetComponent<platform::Label>()) {
            // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "+" + text.
            std::string text = "+";
            text += BigIntegerCtrl_global::Format(income->ToString());
            text += "/s";
            label->text = std::move(text);
        }
}

// Reads the cards' own flags, not the tree list, so it tells what was last drawn even while the
// window is closed: pictures on at cards 0, 1 and 4 give 1, 2, 5.
std::vector<int32_t> CollectionPanel::ShownLevels() const {
    std::vector<int32_t> levels;
    if (!content) return levels;
    for (size_t i = 0; i < content->ChildCount(); ++i)
        if (SceneObject* picture = content->GetChild(i)->Find("Picture"); picture && picture->ActiveSelf())
            levels.push_back(static_cast<int32_t>(i) + 1);
    return levels;
}

GROVANTA_REGISTER(CollectionPanel) {
    using C = CollectionPanel;
    r.Field("panel", &C::panel);
    r.Field("content", &C::content);
    r.Field("foundText", &C::foundText);
    r.Op("Open", &C::Open);
    r.Op("Close", &C::Close);
    r.Op("Refresh", &C::Refresh);
    // The levels shown, "1,2,5"; "" while none is.
    r.Computed("ShownLevels", [](C& c) {
        std::string text;
        for (int32_t level : c.ShownLevels()) {
            if (!text.empty()) text += ',';
            text += std::to_string(level);
        }
        return platform::Value(text);
    });
}

}  // namespace grovanta
