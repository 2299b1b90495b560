#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/BigInteger.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// The collection of tree levels: one card a level under `content`, in level
// order. A level the tree list has unlocked (a tree of it stood on the
// board) shows its picture, name and income per tree each second; one not
// yet reached shows only "?". The cards follow the tree list while the window
// is open, set again only when the list's income or unlocks or the language
// changed.
class CollectionPanel : public platform::Component {
  public:
    GROVANTA_COMPONENT(CollectionPanel)

    platform::SceneObject* panel = nullptr;
    // The scrolled grid: card i is level i + 1, with children "Picture",
    // "Level", "Name", "Income" (what a reached level shows) and "Unknown".
    platform::SceneObject* content = nullptr;
    // "found / all", beside the title.
    platform::Label* foundText = nullptr;

    void Open();
    void Close();
    // Sets every card from the tree list now.
    void Refresh();
    // The levels whose card shows them, lowest first.
    std::vector<int32_t> ShownLevels() const;

    void Update() override;

  private:
    void ShowCard(size_t index, bool reached, const platform::BigInteger* income);

    uint64_t shownRevision_ = 0;
    int shownLanguage_ = -1;
    bool shownOnce_ = false;
    std::vector<platform::BigInteger> shownIncome_;
};

}  // namespace grovanta
