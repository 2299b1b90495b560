/*
 * Gives a scene its set of service links, each pointing at a null implementation until another is
 * connected. The engine holds the set as its context: Of looks it up there, and Install puts a
 * fresh one in place. A call through an unconnected link lands in a null struct, which may pass a
 * message to the shared base. NullNames and LogNullNames read the links themselves, so they report
 * the connections as they stand at the moment of the call.
 */
#include "core/Services.h"

#include "core/DataController.h"
#include "platform/Log.h"

namespace grovanta {

namespace {

// A null implementation: whatever it is asked, it says so in the log once,
// so the first press that reaches a missing subsystem is on record.
class NullService {
  public:
    const char* Name() const { return name_; }

  protected:
    // Keeps the pointer, not a copy, and the links receive the same pointer through Name, so the
    // text must outlive both; the null services here pass string literals.
    explicit NullService(const char* name) : name_(name) {}
    // The flag belongs to the object, so later messages are dropped: after ShowAdLimit on the
    // roulette, a SpinWheel leaves no line. A new set of services starts with clear flags and logs
    // afresh.
    void Asked(const std::string& what) const {
        if (logged_) return;
        logged_ = true;
        platform::LogFileLine(std::string(name_) + ": not in this game; " + what);
    }

  private:
    const char* name_;
    mutable bool logged_ = false;
};

struct NullRewardedVideos : RewardedVideos, NullService {
    NullRewardedVideos() : NullService("rewarded videos") {}
    bool RequestRewardedVideo(int32_t rewardCode) override {
        Asked("no video for reward code " + std::to_string(rewardCode));
        return false;
    }
};

struct NullPlayerLevel : PlayerLevel, NullService {
    NullPlayerLevel() : NullService("player level") {}
    void PurchaseItem() override { Asked("a tree made earns no experience"); }
    void ReviewWindowOpen() override { Asked("the review window stays closed"); }
    void Reward_LvupPopup() override { Asked("a watched video doubles no level-up reward"); }
};

struct NullAchievements : Achievements, NullService {
    NullAchievements() : NullService("achievements") {}
    void CurrentPlus(int32_t counter, int32_t) override {
        Asked("counter " + std::to_string(counter) + " is not counted");
    }
    void AdsRewardOn() override { Asked("a watched video pays no achievement row"); }
};

struct NullTutorial : Tutorial, NullService {
    NullTutorial() : NullService("tutorial dialogue") {}
    void StartDialogue() override { Asked("the tutorial panel opens without it"); }
    void DialogueSentences(const std::vector<std::string>&) override { Asked("its sentences are not kept"); }
};

struct NullBoxStacker : BoxStacker, NullService {
    NullBoxStacker() : NullService("box stacker") {}
    void StartBoxStacker() override { Asked("the main screen stays"); }
};

struct NullKeyTimers : KeyTimers, NullService {
    NullKeyTimers() : NullService("key timers") {}
    void CreateButtonDayCheck() override { Asked("no refill interval is stamped"); }
    void AutoMakeDayCheck() override { Asked("no refill interval is stamped"); }
};

struct NullRoulette : Roulette, NullService {
    NullRoulette() : NullService("roulette") {}
    // No window to close: only the flag that says one is open.
    void RouleWindowOff(bool& rouletteWindowbool) override {
        Asked("the back key only clears the window flag");
        // The flag is the caller's own variable, taken by reference; left set, it would go on
        // saying that a window is open.
        rouletteWindowbool = false;
    }
    void AdsVideoing() override { Asked("a watched video gives no spin"); }
    void SpinWheel() override { Asked("no wheel spins for the key"); }
    void ShowAdLimit() override { Asked("no ad-limit panel"); }
    void OfferVideoSpin() override { Asked("no offer of a spin for a video"); }
};

struct NullGiftBox : GiftBox, NullService {
    NullGiftBox() : NullService("gift box") {}
    void StartGiftBox() override { Asked("tree level 7 starts no gift box"); }
    void giftbox_AdsComplete() override { Asked("a watched video opens no gift box"); }
};

struct NullRandomDraw : RandomDraw, NullService {
    NullRandomDraw() : NullService("random draw") {}
    void ShowHintFinger() override { Asked("tree level 8 shows no hint finger"); }
    void TreeLv2_UP() override { Asked("a watched video raises no drawn tree"); }
};

struct NullOfflineReward : OfflineReward, NullService {
    NullOfflineReward() : NullService("offline reward") {}
    void AdsRewardPanel_On() override { Asked("a watched video triples no offline reward"); }
};

struct NullDailyReward : DailyReward, NullService {
    NullDailyReward() : NullService("daily reward") {}
    void AdsReward() override { Asked("a watched video doubles no daily reward"); }
};

struct NullSlidingTile : SlidingTile, NullService {
    NullSlidingTile() : NullService("sliding tile") {}
    void ItemUsePanel_Reward() override { Asked("a watched video gives no sliding-tile item"); }
};

struct NullMiniDiamonds : MiniDiamonds, NullService {
    NullMiniDiamonds() : NullService("minigame diamonds") {}
    void MainScreenStarted() override { Asked("no winnings move into the diamonds"); }
    void VideoWatched() override { Asked("a watched video doubles no box-stacker score"); }
};

struct NullMainScreen : MainScreen, NullService {
    explicit NullMainScreen(platform::Engine& engine) : NullService("main screen"), engine_(engine) {}
    // No message here, nor in the other members without Asked, so the one log line of this service
    // goes to the first item prompt.
    void HideEndFinger() override {}
    void AdsPanelOpen(int32_t child) override { Asked("no item prompt for offer " + std::to_string(child)); }
    void SetUseitem(int32_t) override {}
    bool AutoRepeat() const override { return false; }
    void AutoDiaCheckOff() override {}
    // The board parks its spare trees here all the same, so none is lost.
    platform::SceneObject* SpareTreeHolder() override {
        // Made on the first ask and handed out again after that; one that is being destroyed is
        // replaced, so that no tree is parked under an object on its way out.
        if (!holder_ || holder_->Destroying()) holder_ = engine_.CreateObject("TileDestroy");
        return holder_;
    }

  private:
    platform::Engine& engine_;
    platform::SceneObject* holder_ = nullptr;
};

struct NullListTitles : ListTitles, NullService {
    NullListTitles() : NullService("list titles") {}
    void ApplyTitles(const std::vector<platform::SceneObject*>&, const TextOf&) override {
        Asked("no list row follows the language");
    }
};

struct NullStoreRows : StoreRows, NullService {
    NullStoreRows() : NullService("store rows") {}
    void CollectRows(DataController&) override { Asked("the store keeps no rows"); }
    void StartRows(DataController&) override {}
    void CountRows(const std::vector<int32_t>&) override { Asked("no row counts trees"); }
    void CountRowsOnBoard() override { Asked("no row counts trees"); }
    // The caller gets a reference, so the value has to be a member that outlives the call; a local
    // would dangle on return.
    const platform::BigInteger& GoldPerSec() const override {
        Asked("no row earns leaves");
        return none_;
    }
    const platform::BigInteger& SpecialGoldPerSec() const override {
        Asked("no row earns leaves");
        return none_;
    }
    platform::BigInteger none_;
};

}  // namespace

// Holds the null implementations by value, so the pointers kept in the links stay good for as long
// as this object lives.
struct SceneServices::Nulls {
    explicit Nulls(platform::Engine& engine) : mainScreen(engine) {}
    NullRewardedVideos rewardedVideos;
    NullPlayerLevel playerLevel;
    NullAchievements achievements;
    NullTutorial tutorial;
    NullBoxStacker boxStacker;
    NullKeyTimers keyTimers;
    NullRoulette roulette;
    NullGiftBox giftBox;
    NullRandomDraw randomDraw;
    NullMiniDiamonds miniDiamonds;
    NullOfflineReward offlineReward;
    NullDailyReward dailyReward;
    NullSlidingTile slidingTile;
    NullMainScreen mainScreen;
    NullListTitles listTitles;
    NullStoreRows storeRows;
};

// The links read nulls_ while they are built, so nulls_ must stay declared before them in the
// class: members are initialised in declaration order, whatever the order of this list. Each link
// starts on its fallback, so IsNull is true until Connect.
SceneServices::SceneServices(platform::Engine& engine)
    : nulls_(std::make_unique<Nulls>(engine)),
      rewardedVideos(nulls_->rewardedVideos.Name(), nulls_->rewardedVideos),
      playerLevel(nulls_->playerLevel.Name(), nulls_->playerLevel),
      achievements(nulls_->achievements.Name(), nulls_->achievements),
      tutorial(nulls_->tutorial.Name(), nulls_->tutorial),
      boxStacker(nulls_->boxStacker.Name(), nulls_->boxStacker),
      keyTimers(nulls_->keyTimers.Name(), nulls_->keyTimers),
      roulette(nulls_->roulette.Name(), nulls_->roulette),
      giftBox(nulls_->giftBox.Name(), nulls_->giftBox),
      randomDraw(nulls_->randomDraw.Name(), nulls_->randomDraw),
      miniDiamonds(nulls_->miniDiamonds.Name(), nulls_->miniDiamonds),
      offlineReward(nulls_->offlineReward.Name(), nulls_->offlineReward),
      dailyReward(nulls_->dailyReward.Name(), nulls_->dailyReward),
      slidingTile(nulls_->slidingTile.Name(), nulls_->slidingTile),
      mainScreen(nulls_->mainScreen.Name(), nulls_->mainScreen),
      listTitles(nulls_->listTitles.Name(), nulls_->listTitles),
      storeRows(nulls_->storeRows.Name(), nulls_->storeRows) {}

// Defaulted here, where Nulls is complete, because unique_ptr needs the full type to delete it.
// Members go in reverse order of declaration, so the objects given to Own are destroyed first,
// while the links and null implementations still exist.
SceneServices::~SceneServices() = default;

// The cast gives null both when the engine has no context and when its context is of another type;
// either way a new set is installed, so asking can change the engine.
SceneServices& SceneServices::Of(platform::Engine& engine) {
    if (auto* services = dynamic_cast<SceneServices*>(engine.Context())) return *services;
    return Install(engine);
}

// Connections made on an earlier set are not carried over, so this has to come before the scene's
// Connect calls.
SceneServices& SceneServices::Install(platform::Engine& engine) {
    auto services = std::make_unique<SceneServices>(engine);
    // Taken before the move, which leaves the unique_ptr empty.
    SceneServices& installed = *services;
    engine.SetContext(std::move(services));
    return installed;
}

std::vector<std::string> SceneServices::NullNames() const {
    std::vector<std::string> names;
    // A generic lambda, since links to different interfaces are different types; by reference,
    // since links cannot be copied.
    auto add = [&](const auto& link) {
        if (link.IsNull()) names.emplace_back(link.Name());
    };
    // The list is kept by hand and sets the order of the names; a link added to the class but not
    // here would be missing from the log line.
    add(rewardedVideos);
    add(playerLevel);
    add(achievements);
    add(tutorial);
    add(boxStacker);
    add(keyTimers);
    add(roulette);
    add(giftBox);
    add(randomDraw);
    add(miniDiamonds);
    add(offlineReward);
    add(dailyReward);
    add(slidingTile);
    add(mainScreen);
    add(listTitles);
    add(storeRows);
    return names;
}

void SceneServices::LogNullNames() const {
    const std::vector<std::string> names = NullNames();
    if (names.empty()) return;
    std::string line = "services not in this game yet:";
    // The first name follows a space and later ones a comma, as in "services not in this game yet:
    // roulette, gift box".
    for (size_t i = 0; i < names.size(); ++i) line += (i ? ", " : " ") + names[i];
    platform::LogFileLine(line);
}

}  // namespace grovanta
