#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/BigInteger.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta::platform {
class Engine;
template <class T>
class ClassBuilder;
}  // namespace grovanta::platform

namespace grovanta {

class TileSavePosition;

// What the tree-list rows (ItemButton, SpecialButton) share: the income of
// the row, its name label and its one-second payment.

// goldPerSec x TreeCount, recomputed only when one of them changed.
class RowIncome {
  public:
    const platform::BigInteger& Of(const platform::BigInteger& goldPerSec, int32_t treeCount);

  private:
    platform::BigInteger rate_, income_;
    int32_t count_ = 0;
    bool valid_ = false;
};

// The fields and income both kinds of tree-list rows hold; each row class
// takes in their registration with r.Base<TreeRow>().
class TreeRow : public platform::Component {
  public:
    using BigInteger = platform::BigInteger;
    using Label = platform::Label;

    Label* NameText = nullptr;
    Label* GoldPerSecText = nullptr;
    int32_t TreeCount = 0;
    platform::SceneObject* itemBuyLcok = nullptr;
    int32_t itemNum = 0;
    // Shown while there is no titleString; it also prefixes the row's stored keys.
    std::string itemName;
    BigInteger currentCost;
    BigInteger goldPerSec;
    std::string startGoldPerSecStr = "10";
    BigInteger startGoldPerSec;
    BigInteger upgradePow = 2;
    BigInteger costPow = 3;
    bool isPurchased = false;
    TileSavePosition* tileSavePosition = nullptr;
    // The row's name in the player's language (set with the texts).
    std::string titleString;

    // goldPerSec x TreeCount, recomputed only when one of them changed.
    const BigInteger& Income() { return income_.Of(goldPerSec, TreeCount); }

  protected:
    // startGoldPerSec from startGoldPerSecStr (10 when that is not a number).
    void ParseStartGoldPerSec();
    // Shows the row's name in the player's language, or itemName while there
    // is none. The label is only the row's to write: it is looked at again
    // once the name, the label or a field set from outside changed, not every frame.
    void ShowName();

  private:
    RowIncome income_;
    // The name the label was last seen to show, with the label and the fields set from outside then.
    std::string shownName_;
    const Label* shownNameLabel_ = nullptr;
    uint64_t shownNameFields_ = 0;
    bool shownNameValid_ = false;
};

// The fields of TreeRow, registered once for both row classes.
void RegisterBase(platform::ClassBuilder<TreeRow>& r);

// Pays amount() once a second from now, while the row is bought and no fever
// runs (fever pays for all rows). Each payment is due one second after the
// one before, counted from the start, so a frame that ends past the second
// does not push the next one.
platform::Routine PayRowIncomeEverySecond(platform::Engine& engine, const bool& isPurchased,
                                          std::function<const platform::BigInteger&()> amount);

}  // namespace grovanta
