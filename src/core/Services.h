#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BigInteger.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace grovanta {

class DataController;

// What one subsystem asks of another. A subsystem below another (the board
// below the main screen, the texts below the lists) cannot include it, and a
// subsystem still to be written cannot be included at all, so each ask is a
// small interface here. The scene's builder connects each one to the
// component that answers it; until then it answers with a null
// implementation that says once in the log that it was asked.

// Rewarded videos (the ad controller).
struct RewardedVideos {
    virtual ~RewardedVideos() = default;
    // Shows a video that grants `rewardCode` (1..12) once watched; false when
    // none can be shown, and the asker closes its offer.
    virtual bool RequestRewardedVideo(int32_t rewardCode) = 0;
};

// The player's experience level and the review window it opens.
struct PlayerLevel {
    virtual ~PlayerLevel() = default;
    // One point of experience for a tree made by hand (MyLevelCtrl.PurchaseItem).
    virtual void PurchaseItem() = 0;
    // Shows the share-and-review panel (MyLevelCtrl's ShareReviewPanel and its child 1).
    virtual void ReviewWindowOpen() = 0;
    // A video was watched for the level-up reward (MyLevelCtrl.Reward_LvupPopup).
    virtual void Reward_LvupPopup() = 0;
};

// The achievement counters.
struct Achievements {
    virtual ~Achievements() = default;
    // Counter `counter` (0..8) += amount (AchievementCtrl.CurrentPlus_N).
    virtual void CurrentPlus(int32_t counter, int32_t amount) = 0;
    // A video was watched for the reward of the row that asked last (AdsRewardOn of achiMyLevelCtrl).
    virtual void AdsRewardOn() = 0;
};

// The tutorial dialogue.
struct Tutorial {
    virtual ~Tutorial() = default;
    // Starts the dialogue from its first line (the tutorial panel is shown).
    virtual void StartDialogue() = 0;
    // The eleven sentences Dialogue_0 ... Dialogue_10 in the chosen language.
    virtual void DialogueSentences(const std::vector<std::string>& sentences) = 0;
};

// The box-stacker minigame.
struct BoxStacker {
    virtual ~BoxStacker() = default;
    // Leaves the main screen for the minigame.
    virtual void StartBoxStacker() = 0;
};

// The offline refill timers of the tree charges and the auto items.
struct KeyTimers {
    virtual ~KeyTimers() = default;
    // A tree was made: the charges' refill interval starts now (KeyTimer_Ctrl.DayCheck).
    virtual void CreateButtonDayCheck() = 0;
    // An auto item was used: its refill interval starts now (AutoMakeTimer_Ctrl.DayCheck).
    virtual void AutoMakeDayCheck() = 0;
};

// The roulette window.
struct Roulette {
    virtual ~Roulette() = default;
    // Closes the window (the back key while it is open); the main screen's
    // flag that it is open is cleared with it.
    virtual void RouleWindowOff(bool& rouletteWindowbool) = 0;
    // A video was watched for a spin (RouleTimer_Ctrl.AdsVideoing).
    virtual void AdsVideoing() = 0;
    // A key was used: the wheel spins and its buttons lock.
    virtual void SpinWheel() = 0;
    // Every spin of the day is used: the ad-limit panel.
    virtual void ShowAdLimit() = 0;
    // No key left: the offer of a spin for a video.
    virtual void OfferVideoSpin() = 0;
};

// The gift box.
struct GiftBox {
    virtual ~GiftBox() = default;
    // Tree level 7 reached for the first time: the gift box starts (GiftboxLoad_Ctrl.Start).
    virtual void StartGiftBox() = 0;
    // A video was watched for the gift box's bundle (GiftboxLoad_Ctrl.giftbox_AdsComplete).
    virtual void giftbox_AdsComplete() = 0;
};

// The random draw.
struct RandomDraw {
    virtual ~RandomDraw() = default;
    // Tree level 8 reached for the first time: its hint finger shows (RandomCaseCtrl.FirstFinger).
    virtual void ShowHintFinger() = 0;
    // A video was watched: the drawn tree rises two levels (RandomCaseCtrl.TreeLv2_UP).
    virtual void TreeLv2_UP() = 0;
};

// The offline reward.
struct OfflineReward {
    virtual ~OfflineReward() = default;
    // A video was watched: the offline reward is tripled (OfflineTimerCtrl.AdsRewardPanel_On).
    virtual void AdsRewardPanel_On() = 0;
};

// The daily reward.
struct DailyReward {
    virtual ~DailyReward() = default;
    // A video was watched: the day's reward is doubled (Adsbool, then DailyRewardCtrl.RewardBtn_On).
    virtual void AdsReward() = 0;
};

// The sliding-tile minigame.
struct SlidingTile {
    virtual ~SlidingTile() = default;
    // A video was watched for an item (RB_GameManager.ItemUsePanel_Reward).
    virtual void ItemUsePanel_Reward() = 0;
};

// The diamonds won in the box stacker.
struct MiniDiamonds {
    virtual ~MiniDiamonds() = default;
    // The main screen has started: it is marked as playing (DiaMiniCtrl.MainPlaybool),
    // then the winnings move into the diamonds (MiniDiaTransCheck).
    virtual void MainScreenStarted() = 0;
    // A video was watched in the box stacker: its score doubles (Adsbool and MainComebackbool).
    virtual void VideoWatched() = 0;
    // Whether a box-stacker video waits to be counted by the achievements
    // (DiaMiniCtrl.Achievebool); the flag is cleared as it is read.
    virtual bool TakeVideoForAchievements() = 0;
    // The daily panel's once-a-run flag (DiaMiniCtrl.firstcheck): 0 until the
    // daily reward has scheduled its panel in this run of the game.
    virtual int32_t firstcheck() const = 0;
    virtual void Setfirstcheck(int32_t value) = 0;
};

// Sharing the game (the game-services button's share chooser).
struct Sharing {
    virtual ~Sharing() = default;
    // Offers the game's link through the chooser (GameServicesBtn.ShareShow).
    virtual void ShareShow() = 0;
};

// What the board asks of the main screen controller.
struct MainScreen {
    virtual ~MainScreen() = default;
    // The tutorial's end pointer at the create button goes when it is pressed.
    virtual void HideEndFinger() = 0;
    // The item prompt with only offer `child` (0..4) shown.
    virtual void AdsPanelOpen(int32_t child) = 0;
    // What the prompt's diamond offer buys: 1 auto item, 2 blue potion, 3 red potion.
    virtual void SetUseitem(int32_t value) = 0;
    // The auto repeat toggle: on, a finished auto-merge run starts the next.
    virtual bool AutoRepeat() const = 0;
    virtual void AutoDiaCheckOff() = 0;
    // Where trees taken off the board wait to be reused (TileDestroy).
    virtual platform::SceneObject* SpareTreeHolder() = 0;
    // What the tutorial does on the main screen: selects list tab `tab` (0 the
    // tree list … 3), shows the pointer at the create button, closes its panel.
    virtual void SelectListTab(int32_t tab) = 0;
    virtual void ShowEndFinger() = 0;
    virtual void CloseTutorialPanel() = 0;
};

// The list rows whose titles follow the language: upgrades, trees, special trees.
struct ListTitles {
    virtual ~ListTitles() = default;
    // Text `index` of a slot of the text tables in the language being
    // applied; nothing when the slot has no such entry.
    using TextOf =
        std::function<std::optional<std::string>(const char* section, const char* slot, size_t index)>;
    // `upgradeBars` are the upgrade bars the language controller was given;
    // empty: every upgrade row of the scene.
    virtual void ApplyTitles(const std::vector<platform::SceneObject*>& upgradeBars, const TextOf& text) = 0;
};

// The tree list and the upgrade list of the main screen, which the economy
// keeps; the store fronts for them.
struct StoreRows {
    virtual ~StoreRows() = default;
    // Created: the tree rows from Root_A, the upgrade rows from barList_B
    // (filled before), then each upgrade's value shown.
    virtual void CollectRows(DataController& store) = 0;
    // Before the first frame: the rows' pictures and the fever income.
    virtual void StartRows(DataController& store) = 0;
    // After a board recount: row i counts the trees of level i + 1 (entry k
    // of `perLevel`: trees of level k) and unlocks at its first tree.
    virtual void CountRows(const std::vector<int32_t>& perLevel) = 0;
    // The same with the counts of the board's last recount.
    virtual void CountRowsOnBoard() = 0;
    // Income per second of the bought rows, the special ones only during fever.
    virtual const platform::BigInteger& GoldPerSec() const = 0;
    // Income per second of the bought special rows whose tree stands.
    virtual const platform::BigInteger& SpecialGoldPerSec() const = 0;
};

// One connection of the scene: the implementation in use, and the null one
// it falls back to.
template <class I>
class ServiceLink {
  public:
    ServiceLink(const char* name, I& none) : name_(name), none_(&none), impl_(&none) {}
    ServiceLink(const ServiceLink&) = delete;
    ServiceLink& operator=(const ServiceLink&) = delete;

    void Connect(I& impl) { impl_ = &impl; }
    // Back to the null implementation, if `impl` is still the one in use (it is going).
    void Disconnect(const I& impl) {
        if (impl_ == &impl) impl_ = none_;
    }
    bool IsNull() const { return impl_ == none_; }
    const char* Name() const { return name_; }
    I& operator*() const { return *impl_; }
    I* operator->() const { return impl_; }

  private:
    const char* name_;
    I* none_;
    I* impl_;
};

// The scene's service links, one line each: the member (the name a scene
// file connects by), its interface (its null implementation is Null + the
// interface, in Services.cpp) and the name the log gives it. Members, null
// implementations, the connection by name and the start log's list all come
// from this one list, in this order.
#define GROVANTA_SERVICE_LINKS(X)                        \
    X(rewardedVideos, RewardedVideos, "rewarded videos") \
    X(playerLevel, PlayerLevel, "player level")          \
    X(achievements, Achievements, "achievements")        \
    X(tutorial, Tutorial, "tutorial dialogue")           \
    X(boxStacker, BoxStacker, "box stacker")             \
    X(keyTimers, KeyTimers, "key timers")                \
    X(roulette, Roulette, "roulette")                    \
    X(giftBox, GiftBox, "gift box")                      \
    X(randomDraw, RandomDraw, "random draw")             \
    X(miniDiamonds, MiniDiamonds, "minigame diamonds")   \
    X(offlineReward, OfflineReward, "offline reward")    \
    X(dailyReward, DailyReward, "daily reward")          \
    X(slidingTile, SlidingTile, "sliding tile")          \
    X(mainScreen, MainScreen, "main screen")             \
    X(listTitles, ListTitles, "list titles")             \
    X(storeRows, StoreRows, "store rows")                \
    X(sharing, Sharing, "sharing")

// The typed set of services of one scene, owned by the engine for as long as
// the scene runs. Scene builders connect them; components ask them.
class SceneServices : public platform::SceneContext {
  public:
    explicit SceneServices(platform::Engine& engine);
    ~SceneServices() override;

    // The running scene's services; a scene built without any (a test's bare
    // scene) gets a set of null ones.
    static SceneServices& Of(platform::Engine& engine);
    // A new set for the scene being built, in place of any other.
    static SceneServices& Install(platform::Engine& engine);

  private:
    struct Nulls;
    std::unique_ptr<Nulls> nulls_;

  public:
#define GROVANTA_SERVICE_MEMBER(member, Interface, logName) ServiceLink<Interface> member;
    GROVANTA_SERVICE_LINKS(GROVANTA_SERVICE_MEMBER)
#undef GROVANTA_SERVICE_MEMBER

    // Connects the link named `link` (a member's name above, "dailyReward")
    // to `component`, which must offer that link's interface. False, with
    // `error` saying why, when there is no such link or the component does not
    // offer it; the link is then left as it was.
    bool ConnectNamed(std::string_view link, platform::Component& component, std::string& error);
    // Whether `link` names one of the links above (a scene file's check before anything is built).
    static bool IsLinkName(std::string_view link);
    // The links' names, in the list's order.
    static const std::vector<std::string_view>& LinkNames();

    // The scene's game state store, the one DataController of the rules: the
    // first to wake in the scene registers itself here, and its components
    // reach it through their own scene (DataController::Of) rather than a
    // process-wide pointer.
    DataController* store = nullptr;

    // Keeps an implementation that is no scene component for as long as the scene.
    template <class T>
    T& Own(std::unique_ptr<T> owned) {
        T& kept = *owned;
        owned_.push_back(std::shared_ptr<void>(std::move(owned)));
        return kept;
    }

    // The names of the services still on their null implementation.
    std::vector<std::string> NullNames() const;
    // One line in the log file naming them, so a missing subsystem is seen
    // at every start; the terminal is left to faults.
    void LogNullNames() const;

  private:
    std::vector<std::shared_ptr<void>> owned_;
};

}  // namespace grovanta
