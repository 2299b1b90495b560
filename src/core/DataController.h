#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/StoredBigNumber.h"
#include "core/StoredProperties.h"
#include "platform/BigInteger.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// Controllers that other subsystems define. The store only holds pointers to
// them; whoever defines one of these classes also registers the matching
// DataController field from its own file, because the registry needs the
// complete type:
//   GROVANTA_REGISTER(DataController) { r.Field("forLoopCtrl", &DataController::forLoopCtrl); }
class TileSavePosition;
class ForLoopCtrl;
class MyLevelCtrl;
class RandomCaseCtrl;
class GiftboxLoad_Ctrl;
struct StoreRows;
template <class I>
class ServiceLink;

// The game's one store of currencies, counters and tuning values, and the
// front through which the rest of the game reaches the main screen's lists.
// Every property reads and writes one key of the preferences store at once
// (kStoredProperties); the big numbers keep their parsed value next to the
// stored text so the labels that read gold every frame do not parse 860
// digits each time. The tree list and the upgrade list are the economy's
// (TreeList, UpgradeList on this object): the store forwards to them, and
// answers the driver for their fields (Root_A, barList, itemButtons,
// specialButtons, Root_B, barList_B, upgradeButtons) and their row
// operations under its own name.
class DataController : public platform::Component {
  public:
    GROVANTA_COMPONENT(DataController)
    using BigInteger = platform::BigInteger;
    using SceneObject = platform::SceneObject;
    using Label = platform::Label;

    // The one store of `engine`'s scene, reached through the scene's context:
    // the registered one, else the one in the scene, else a new object
    // "DataCountroller" with one. Components ask it of their own engine.
    static DataController* Of(platform::Engine& engine);
    // The same for the running game (null while none runs), for what is no component.
    static DataController* Instance();

    // The highest tree level every part of the forest reads (merges, level-ups,
    // auto-merge pairs, the saved board): TreeMaxLevelcount as the scene sets
    // it. Unset (0 or below), or with no store at all, it is
    // kUnsetTreeMaxLevel: the tree list's 60 rows are the levels a fresh game
    // can reach; 0 would let no tree merge, and anything above 60 would grow
    // trees that no row counts and no picture shows.
    static int32_t TreeMaxLevel();
    static constexpr int32_t kUnsetTreeMaxLevel = 60;

    // Persistent properties; kStoredProperties (core/StoredProperties.h) gives
    // each one's key, type and default. The big numbers come back by reference
    // to the parsed copy, so a label reading gold every frame copies nothing.
    const BigInteger& gold() const { return Big(BigProperty("gold")); }
    void SetGold(const BigInteger& value) { SetBig(BigProperty("gold"), value); }
    const BigInteger& goldPerClick() const { return Big(BigProperty("goldPerClick")); }
    void SetGoldPerClick(const BigInteger& value) { SetBig(BigProperty("goldPerClick"), value); }
    // The decimal text of gold as stored, for labels: no conversion per frame.
    const std::string& GoldText() const;
    // Leaves the game pays (income, offline reward, taps) go to gold and to
    // the leaves earned in all (stats::kLeavesEarned) in the same commit;
    // spending takes only from gold.
    void EarnGold(const BigInteger& amount);
    const BigInteger& LeavesEarned() const;
    // Its decimal text as stored, converted only when it changed.
    const std::string& LeavesEarnedText() const;
    int32_t Dia() const { return Int(IntProperty("Dia")); }
    void SetDia(int32_t value) { SetInt(IntProperty("Dia"), value); }
    int32_t Ticket() const { return Int(IntProperty("Ticket")); }
    void SetTicket(int32_t value) { SetInt(IntProperty("Ticket"), value); }
    float FeverTimer() const { return Float(FloatProperty("FeverTimer")); }
    void SetFeverTimer(float value) { SetFloat(FloatProperty("FeverTimer"), value); }
    int32_t currentCoolTree() const { return Int(IntProperty("currentCoolTree")); }
    void SetCurrentCoolTree(int32_t value) { SetInt(IntProperty("currentCoolTree"), value); }
    int32_t maxCoolTree() const { return Int(IntProperty("maxCoolTree")); }
    void SetMaxCoolTree(int32_t value) { SetInt(IntProperty("maxCoolTree"), value); }
    float coolDownTime() const { return Float(FloatProperty("coolDownTime")); }
    void SetCoolDownTime(float value) { SetFloat(FloatProperty("coolDownTime"), value); }
    int32_t maxAllTree() const { return Int(IntProperty("maxAllTree")); }
    void SetMaxAllTree(int32_t value) { SetInt(IntProperty("maxAllTree"), value); }
    int32_t AutoItem() const { return Int(IntProperty("AutoItem")); }
    void SetAutoItem(int32_t value) { SetInt(IntProperty("AutoItem"), value); }
    int32_t maxAutoItem() const { return Int(IntProperty("maxAutoItem")); }
    void SetMaxAutoItem(int32_t value) { SetInt(IntProperty("maxAutoItem"), value); }
    float AutoItemMakeTimer() const { return Float(FloatProperty("AutoItemMakeTimer")); }
    void SetAutoItemMakeTimer(float value) { SetFloat(FloatProperty("AutoItemMakeTimer"), value); }
    float AutoTimer() const { return Float(FloatProperty("AutoTimer")); }
    void SetAutoTimer(float value) { SetFloat(FloatProperty("AutoTimer"), value); }
    float AutoCoroutineTime() const { return Float(FloatProperty("AutoCoroutineTime")); }
    void SetAutoCoroutineTime(float value) { SetFloat(FloatProperty("AutoCoroutineTime"), value); }
    float AutoMergeSpeed() const { return Float(FloatProperty("AutoMergeSpeed")); }
    void SetAutoMergeSpeed(float value) { SetFloat(FloatProperty("AutoMergeSpeed"), value); }
    float BoxGameTimer() const { return Float(FloatProperty("BoxGameTimer")); }
    void SetBoxGameTimer(float value) { SetFloat(FloatProperty("BoxGameTimer"), value); }
    int32_t BoxGameKey() const { return Int(IntProperty("BoxGameKey")); }
    void SetBoxGameKey(int32_t value) { SetInt(IntProperty("BoxGameKey"), value); }
    int32_t ItemBlue() const { return Int(IntProperty("ItemBlue")); }
    void SetItemBlue(int32_t value) { SetInt(IntProperty("ItemBlue"), value); }
    int32_t ItemRed() const { return Int(IntProperty("ItemRed")); }
    void SetItemRed(int32_t value) { SetInt(IntProperty("ItemRed"), value); }
    int32_t TreeLevelInt() const { return Int(IntProperty("TreeLevelInt")); }
    void SetTreeLevelInt(int32_t value) { SetInt(IntProperty("TreeLevelInt"), value); }
    int32_t SpecialTreeCount() const { return Int(IntProperty("SpecialTreeCount")); }
    void SetSpecialTreeCount(int32_t value) { SetInt(IntProperty("SpecialTreeCount"), value); }
    int32_t TreeLvDia() const { return Int(IntProperty("TreeLvDia")); }
    void SetTreeLvDia(int32_t value) { SetInt(IntProperty("TreeLvDia"), value); }
    int32_t RB_SlideIcon() const { return Int(IntProperty("RB_SlideIcon")); }
    void SetRB_SlideIcon(int32_t value) { SetInt(IntProperty("RB_SlideIcon"), value); }

    // Any other big number kept under a key of its own (the list rows' prices
    // and incomes), through the same reader as gold.
    const BigInteger& StoredBig(const std::string& key, const BigInteger& fallback);
    void SetStoredBig(const std::string& key, const BigInteger& value);

    // Any property by its row of kStoredProperties, of the row's type.
    int32_t Int(const StoredProperty& property) const;
    void SetInt(const StoredProperty& property, int32_t value);
    float Float(const StoredProperty& property) const;
    void SetFloat(const StoredProperty& property, float value);
    const BigInteger& Big(const StoredProperty& property) const;
    void SetBig(const StoredProperty& property, const BigInteger& value);

    // Run-time fields, in declaration order; none is persisted.
    static DataController* instance;
    int32_t TreeMaxLevelcount = 0;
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

    // After every board recount (the tree list's): TreeCount of row i = trees
    // of level i + 1, AllTreeCount, and the unlock (with its popup) of every
    // level seen first. Without counts, those of the board's last recount.
    void ItemButtonsCount();
    void ItemButtonsCount(const std::vector<int32_t>& infoIntFind);
    // Income per second (the tree list's): ordinary rows, plus the special rows during fever.
    // The top bar shows both every frame, so the tree list sums them again
    // only after IncomeChanged(), a change of fever, or a field set from outside.
    const BigInteger& GetGoldPerSec() const;
    const BigInteger& Sp_GetGoldPerSec() const;
    // A row was bought or collected, or its tree count or income per tree changed.
    void IncomeChanged() { ++incomeRevision_; }
    uint64_t IncomeRevision() const { return incomeRevision_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ~DataController() override;

  private:
    uint64_t incomeRevision_ = 0;
    StoreRows& Rows() const;

    mutable ServiceLink<StoreRows>* rows_ = nullptr;
    // One reader per row of kStoredProperties; only the big numbers' are used.
    mutable std::array<StoredBigNumber, kStoredPropertyCount> big_;
    // The key of each row, looked up once rather than on every read: the
    // labels and buttons read several of them every frame.
    mutable std::vector<platform::PreferenceSlot> slots_ = MakeSlots();
    static std::vector<platform::PreferenceSlot> MakeSlots();
    StoredBigNumbers keyed_;
    mutable StoredBigNumber leavesEarned_;
};

}  // namespace grovanta
