#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/BigInteger.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// Rows, boards and controllers that other subsystems define. The store only
// holds pointers to them; whoever defines one of these classes also registers
// the matching DataController field from its own file, because the registry
// needs the complete type:
//   GROVANTA_REGISTER(DataController) { r.Field("itemButtons", &DataController::itemButtons); }
class ItemButton;
class SpecialButton;
class UpgradeButton;
class TileSavePosition;
class ForLoopCtrl;
class MyLevelCtrl;
class RandomCaseCtrl;
class GiftboxLoad_Ctrl;

class DataController;

// The start-up steps of the store that belong to other subsystems. Each is
// empty until the subsystem that owns it sets it from its own source file
// (a static initialiser there), so the store runs fine before they exist.
struct DataControllerHooks {
    // Created: the tree-list rows are collected from Root_A (tree list).
    std::function<void(DataController&)> collectTreeRows;
    // Created: upgradeButtons[i] from the "Upgrade" descendant of barList_B[i],
    // then UpgradCtrl(i) for each (upgrades). barList_B is filled before.
    std::function<void(DataController&)> collectUpgradeRows;
    // Before the first frame: every tree-list row shows "Tree/Tree_" + its level.
    std::function<void(DataController&)> setRowPictures;
    // Before the first frame: starts FeverAddGoldLoop on the store (fever).
    std::function<void(DataController&)> startFeverLoop;
    // ReviewWindow_Open: shows MyLevelCtrl's ShareReviewPanel and its child 1.
    std::function<void(DataController&)> openReviewWindow;
};

// The game's one store of currencies, counters and tuning values. Every
// property reads and writes one key of the preferences store at once; the
// big numbers keep their parsed value next to the stored text so the labels
// that read gold every frame do not parse 860 digits each time.
class DataController : public platform::Component {
  public:
    GROVANTA_COMPONENT(DataController)
    using BigInteger = platform::BigInteger;
    using SceneObject = platform::SceneObject;
    using Label = platform::Label;

    static DataControllerHooks& Hooks();
    // The one store: registered, else the one in the scene, else a new
    // object "DataCountroller" with one.
    static DataController* Instance();

    // Persistent properties: key, type and default as stored on the device.
    // The big numbers come back by reference to the parsed copy, so a label
    // reading gold every frame copies nothing.
    const BigInteger& gold() const;  // "Gold", 0
    void SetGold(const BigInteger& value);
    const BigInteger& goldPerClick() const;  // "GoldPerClick", 1
    void SetGoldPerClick(const BigInteger& value);
    // The decimal text of gold as stored, for labels: no conversion per frame.
    const std::string& GoldText() const;
    int32_t Dia() const;  // "DiaCount_", 0
    void SetDia(int32_t value);
    int32_t Ticket() const;  // "TicketCount_", 0
    void SetTicket(int32_t value);
    float FeverTimer() const;  // "RedTimer", 10
    void SetFeverTimer(float value);
    int32_t currentCoolTree() const;  // "currentCoolTree", 0
    void SetCurrentCoolTree(int32_t value);
    int32_t maxCoolTree() const;  // "maxCoolTree", 3
    void SetMaxCoolTree(int32_t value);
    float coolDownTime() const;  // "cool_DownTime", 15
    void SetCoolDownTime(float value);
    int32_t maxAllTree() const;  // "maxAllTree", 5
    void SetMaxAllTree(int32_t value);
    int32_t AutoItem() const;  // "AutoItem", 2
    void SetAutoItem(int32_t value);
    int32_t maxAutoItem() const;  // "MaxAutoItem", 2
    void SetMaxAutoItem(int32_t value);
    float AutoItemMakeTimer() const;  // "AutoItemMakeTimer", 120
    void SetAutoItemMakeTimer(float value);
    float AutoTimer() const;  // "AutoTimer", 10
    void SetAutoTimer(float value);
    float AutoCoroutineTime() const;  // "AutoCoroutineTime", 1
    void SetAutoCoroutineTime(float value);
    float AutoMergeSpeed() const;  // "AutoMergeSpeed", 50
    void SetAutoMergeSpeed(float value);
    float BoxGameTimer() const;  // "BoxStackerTimer", 3600
    void SetBoxGameTimer(float value);
    int32_t BoxGameKey() const;  // "BoxGameKey", 1
    void SetBoxGameKey(int32_t value);
    int32_t ItemBlue() const;  // "ItemBlue", 0
    void SetItemBlue(int32_t value);
    int32_t ItemRed() const;  // "ItemRed", 3
    void SetItemRed(int32_t value);
    int32_t TreeLevelInt() const;  // "TreeLevelInt", 1
    void SetTreeLevelInt(int32_t value);
    int32_t SpecialTreeCount() const;  // "SpecialTreeCount", 0
    void SetSpecialTreeCount(int32_t value);
    int32_t TreeLvDia() const;  // "TreeLvDia_", 0
    void SetTreeLvDia(int32_t value);
    int32_t RB_SlideIcon() const;  // "RB_SlideIcon", 0
    void SetRB_SlideIcon(int32_t value);

    // Run-time fields, in declaration order; none is persisted.
    static DataController* instance;
    int32_t TreeMaxLevelcount = 0;
    SceneObject* Root_A = nullptr;
    std::vector<SceneObject*> barList;
    std::vector<ItemButton*> itemButtons;
    std::vector<SpecialButton*> specialButtons;
    SceneObject* Root_B = nullptr;
    std::vector<SceneObject*> barList_B;
    std::vector<UpgradeButton*> upgradeButtons;
    bool AutoRutinebool = false;
    bool Optimizebool = false;
    SceneObject* downCoolSliderObj = nullptr;
    TileSavePosition* tileSavePosition = nullptr;
    ForLoopCtrl* forLoopCtrl = nullptr;
    MyLevelCtrl* myLevelCtrl = nullptr;
    RandomCaseCtrl* randomCaseCtrl = nullptr;
    GiftboxLoad_Ctrl* giftboxLoad_Ctrl = nullptr;
    int32_t treeLevelInt = 0;
    Label* HighTreeText = nullptr;
    Label* SpecialTreeCountText = nullptr;
    SceneObject* SlideOnButton = nullptr;
    SceneObject* SlideOnButtonGlow = nullptr;
    Label* ItemBlueText = nullptr;
    Label* ItemRedText = nullptr;
    int32_t AllTreeCount = 0;
    SceneObject* popupAni = nullptr;
    SceneObject* popupTreeImage = nullptr;
    SceneObject* popupTreeLvText = nullptr;
    bool feverbool = false;
    BigInteger ItemBtnGoldPerSec;

    // The potion counters: "x" + ItemBlue and "x" + ItemRed.
    void ItemTextInput();
    // Shows the minigame's entry button from tree level 6, and its glow once per installation.
    void RB_SlideIcon_True();
    void ReviewWindow_Open();
    // Reloads scene 0, which runs the whole start-up again from the store.
    void ResetScene();

    // ---- BEGIN tree list, upgrades and fever (src/economy/) ----
    // After every board recount: TreeCount of row i = trees of level i + 1,
    // AllTreeCount, and the unlock (with its popup) of every level seen first.
    void ItemButtonsCount();
    void ItemButtonsCount(const std::vector<int32_t>& infoIntFind);
    void FirstTreeItem(ItemButton& row);
    // Income per second: ordinary rows, plus the special rows during fever.
    BigInteger GetGoldPerSec() const;
    BigInteger Sp_GetGoldPerSec() const;
    void LoadItemButton(ItemButton& row);
    void SaveItemButton(ItemButton& row);
    void LoadSpecialBTN(SpecialButton& row);
    void SaveSpecialBTN(SpecialButton& row);
    void UpgradCtrl(int32_t Number);
    void LoadUpgradeButton(UpgradeButton& row);
    void SaveUpgradeButton(UpgradeButton& row);
    platform::Routine FeverAddGoldLoop();
    // ---- END tree list, upgrades and fever ----

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // A big number as stored: the text last read or written and its parsed
    // value. A read compares the store's text with it (no copy, no parse), so
    // a write that went around the store, or a wiped store, is still seen.
    struct BigCache {
        BigInteger value;
        std::string decimal;   // value.ToString(), kept for the labels
        std::string stored;    // the store's text the value came from
        bool present = false;  // the key held a string when value was taken
        bool valid = false;
        std::optional<std::string> lastBadText;  // logged once, not on every read
    };
    const BigInteger& ReadBig(const char* key, const BigInteger& fallback, BigCache& cache) const;
    void WriteBig(const char* key, const BigInteger& value, BigCache& cache);

    mutable BigCache gold_, goldPerClick_;
};

}  // namespace grovanta
