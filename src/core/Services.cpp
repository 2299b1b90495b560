/*
 * Gives a scene a full set of service links before any subsystem is connected, so callers can use
 * every link without a null check. Each link starts on a null object held in Nulls, which returns
 * a harmless answer and, for many requests, leaves one log line. Of finds the set through the
 * engine's context and installs a new one when there is none; ConnectNamed then points single
 * links at real components. The null members, link construction, name lists and connection by name
 * all expand from GROVANTA_SERVICE_LINKS, so they share one order and one spelling.
 */
#include "core/Services.h"

#include <algorithm>
#include <typeinfo>

#include "core/DataController.h"
#include "platform/Log.h"

namespace grovanta {

namespace {

// A null implementation: whatever it is asked, it says so in the log once,
// so the first press that reaches a missing subsystem is on record.
class NullService {
  public:
    // Keeps the pointer, not a copy, so `name` must outlive the object; the string literals of the
    // link list do.
    NullService(const char* name, platform::Engine& engine) : engine_(engine), name_(name) {}
    const char* Name() const { return name_; }

  protected:
    // The flag belongs to the object, not to the message: once the roulette's null has logged a
    // refused spin, a later request for the ad-limit panel logs nothing. Const, because const
    // overrides such as GoldPerSec call it too.
    void Asked(const std::string& what) const {
        if (logged_) return;
        logged_ = true;
        platform::LogFileLine(std::string(name_) + ": not in this game; " + what);
    }

    // Among the nulls only NullMainScreen uses this, to create its holder object.
    platform::Engine& engine_;

  private:
    const char* name_;
    mutable bool logged_ = false;
};

struct NullRewardedVideos : RewardedVideos, NullService {
    using NullService::NullService;
    bool RequestRewardedVideo(int32_t rewardCode) override {
        Asked("no video for reward code " + std::to_string(rewardCode));
        // False tells the asker that no video is coming, so it closes its offer instead of waiting
        // for a reward.
        return false;
    }
};

struct NullPlayerLevel : PlayerLevel, NullService {
    using NullService::NullService;
    void PurchaseItem() override { Asked("a tree made earns no experience"); }
    void ReviewWindowOpen() override { Asked("the review window stays closed"); }
    void Reward_LvupPopup() override { Asked("a watched video doubles no level-up reward"); }
};

struct NullAchievements : Achievements, NullService {
    using NullService::NullService;
    // The amount is dropped, and only the first counter asked for is named: after counter 3 is
    // logged, a request for counter 5 stays silent.
    void CurrentPlus(int32_t counter, int32_t) override {
        Asked("counter " + std::to_string(counter) + " is not counted");
    }
    void AdsRewardOn() override { Asked("a watched video pays no achievement row"); }
};

struct NullTutorial : Tutorial, NullService {
    using NullService::NullService;
    void StartDialogue() override { Asked("the tutorial panel opens without it"); }
    void DialogueSentences(const std::vector<std::string>&) override { Asked("its sentences are not kept"); }
};

struct NullBoxStacker : BoxStacker, NullService {
    using NullService::NullService;
    void StartBoxStacker() override { Asked("the main screen stays"); }
};

struct NullKeyTimers : KeyTimers, NullService {
    using NullService::NullService;
    void CreateButtonDayCheck() override { Asked("no refill interval is stamped"); }
    void AutoMakeDayCheck() override { Asked("no refill interval is stamped"); }
};

struct NullRoulette : Roulette, NullService {
    using NullService::NullService;
    // No window to close: only the flag that says one is open.
    void RouleWindowOff(bool& rouletteWindowbool) override {
        Asked("the back key only clears the window flag");
        // The flag is the caller's own variable, passed by reference; left true, it would keep
        // saying that a window is open.
        rouletteWindowbool = false;
    }
    void AdsVideoing() override { Asked("a watched video gives no spin"); }
    void SpinWheel() override { Asked("no wheel spins for the key"); }
    void ShowAdLimit() override { Asked("no ad-limit panel"); }
    void OfferVideoSpin() override { Asked("no offer of a spin for a video"); }
};

struct NullGiftBox : GiftBox, NullService {
    using NullService::NullService;
    void StartGiftBox() override { Asked("tree level 7 starts no gift box"); }
    void giftbox_AdsComplete() override { Asked("a watched video opens no gift box"); }
};

struct NullRandomDraw : RandomDraw, NullService {
    using NullService::NullService;
    void ShowHintFinger() override { Asked("tree level 8 shows no hint finger"); }
    void TreeLv2_UP() override { Asked("a watched video raises no drawn tree"); }
};

struct NullOfflineReward : OfflineReward, NullService {
    using NullService::NullService;
    void AdsRewardPanel_On() override { Asked("a watched video triples no offline reward"); }
};

struct NullDailyReward : DailyReward, NullService {
    using NullService::NullService;
    void AdsReward() override { Asked("a watched video doubles no daily reward"); }
};

struct NullSlidingTile : SlidingTile, NullService {
    using NullService::NullService;
    void ItemUsePanel_Reward() override { Asked("a watched video gives no sliding-tile item"); }
};

struct NullSharing : Sharing, NullService {
    using NullService::NullService;
    void ShareShow() override { Asked("the share prompt offers no chooser"); }
};

struct NullMiniDiamonds : MiniDiamonds, NullService {
    using NullService::NullService;
    void MainScreenStarted() override { Asked("no winnings move into the diamonds"); }
    void VideoWatched() override { Asked("a watched video doubles no box-stacker score"); }
    // Answers without logging: with no bridge, no box-stacker video can be waiting to be counted.
    bool TakeVideoForAchievements() override { return false; }
    // Without the bridge the flag lasts as long as the scene.
    int32_t firstcheck() const override { return firstcheck_; }
    void Setfirstcheck(int32_t value) override { firstcheck_ = value; }
    // Lives in the null object, so a newly installed set of services starts again at 0.
    int32_t firstcheck_ = 0;
};

struct NullMainScreen : MainScreen, NullService {
    using NullService::NullService;
    // The empty overrides below do not call Asked, which leaves this service's single log line to
    // the item prompt.
    void HideEndFinger() override {}
    void SelectListTab(int32_t) override {}
    void ShowEndFinger() override {}
    void CloseTutorialPanel() override {}
    void AdsPanelOpen(int32_t child) override { Asked("no item prompt for offer " + std::to_string(child)); }
    void SetUseitem(int32_t) override {}
    // With false, a finished auto-merge run does not start another.
    bool AutoRepeat() const override { return false; }
    void AutoDiaCheckOff() override {}
    // The board parks its spare trees here all the same, so none is lost.
    platform::SceneObject* SpareTreeHolder() override {
        // Created at the first request and kept, so later calls share one holder; a holder already
        // being destroyed is replaced, since trees parked in it would go with it.
        if (!holder_ || holder_->Destroying()) holder_ = engine_.CreateObject("TileDestroy");
        return holder_;
    }

  private:
    platform::SceneObject* holder_ = nullptr;
};

struct NullListTitles : ListTitles, NullService {
    using NullService::NullService;
    void ApplyTitles(const std::vector<platform::SceneObject*>&, const TextOf&) override {
        Asked("no list row follows the language");
    }
};

struct NullStoreRows : StoreRows, NullService {
    using NullService::NullService;
    void CollectRows(DataController&) override { Asked("the store keeps no rows"); }
    void StartRows(DataController&) override {}
    void CountRows(const std::vector<int32_t>&) override { Asked("no row counts trees"); }
    void CountRowsOnBoard() override { Asked("no row counts trees"); }
    // Returns a reference to a member rather than a temporary, so the result stays valid as long
    // as this null object does.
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

// Owns one null object per link. The links keep plain pointers into it, so it must outlive them;
// SceneServices therefore declares nulls_ ahead of its links.
struct SceneServices::Nulls {
    explicit Nulls(platform::Engine& engine) : engine(engine) {}
    // Must stay ahead of the null members: members are initialized in declaration order, and each
    // null's initializer reads this reference.
    platform::Engine& engine;
// The giftBox line becomes `NullGiftBox giftBox{"gift box", engine};`, so a new line in the list
// compiles only once a struct named Null plus its interface exists above.
#define GROVANTA_NULL_MEMBER(member, Interface, logName) Null##Interface member{logName, engine};
    GROVANTA_SERVICE_LINKS(GROVANTA_NULL_MEMBER)
#undef GROVANTA_NULL_MEMBER
};

// Every link starts on its null implementation, under the null's name.
SceneServices::SceneServices(platform::Engine& engine)
    : nulls_(std::make_unique<Nulls>(engine))
#define GROVANTA_LINK_INIT(member, Interface, logName) , member(nulls_->member.Name(), nulls_->member)
          GROVANTA_SERVICE_LINKS(GROVANTA_LINK_INIT)
#undef GROVANTA_LINK_INIT
{
}

// Defined here because deleting nulls_ needs the complete Nulls type, which the header only
// declares. Members go in reverse order: the objects kept by Own first, then the links, then the
// nulls, so an owned object's destructor can still reach a link.
SceneServices::~SceneServices() = default;

SceneServices& SceneServices::Of(platform::Engine& engine) {
    platform::SceneContext* context = engine.Context();
    // Asked many times a frame: the exact type is told at once, a cast searches.
    if (context && typeid(*context) == typeid(SceneServices)) return *static_cast<SceneServices*>(context);
    // Catches classes derived from SceneServices, which the exact type test passes over. A null
    // context casts to null and, like a context of an unrelated type, leads to Install.
    if (auto* services = dynamic_cast<SceneServices*>(context)) return *services;
    return Install(engine);
}

// The new set starts with every link on its null and no store, so connections made on an earlier
// set do not carry over.
SceneServices& SceneServices::Install(platform::Engine& engine) {
    auto services = std::make_unique<SceneServices>(engine);
    // Taken before the move, which leaves `services` empty; the object itself stays at the same
    // address.
    SceneServices& installed = *services;
    engine.SetContext(std::move(services));
    return installed;
}

// Reads the links' present state, so a link that was connected and later disconnected is listed
// again. These are the log's names ("daily reward"), not the members' names.
std::vector<std::string> SceneServices::NullNames() const {
    std::vector<std::string> names;
#define GROVANTA_NULL_NAME(member, Interface, logName) \
    if (member.IsNull()) names.emplace_back(member.Name());
    GROVANTA_SERVICE_LINKS(GROVANTA_NULL_NAME)
#undef GROVANTA_NULL_NAME
    return names;
}

const std::vector<std::string_view>& SceneServices::LinkNames() {
#define GROVANTA_LINK_NAME(member, Interface, logName) #member,
    // Built once, on the first call. The views point at string literals made from the member
    // names, so they never dangle.
    static const std::vector<std::string_view> names = {GROVANTA_SERVICE_LINKS(GROVANTA_LINK_NAME)};
#undef GROVANTA_LINK_NAME
    return names;
}

// Compares exactly, including case: "dailyReward" is found, the log name "daily reward" is not.
bool SceneServices::IsLinkName(std::string_view link) {
    const std::vector<std::string_view>& names = LinkNames();
    return std::find(names.begin(), names.end(), link) != names.end();
}

// The macro expands to one `if` per link, and the matching one returns. The dynamic_cast goes
// sideways from Component to the interface, so the component's class must inherit from both. It is
// tested before Connect, which leaves the link unchanged on failure. `error` is written only on
// failure, and the link stores just a pointer, so the component must be disconnected before it is
// destroyed.
bool SceneServices::ConnectNamed(std::string_view link, platform::Component& component, std::string& error) {
#define GROVANTA_CONNECT_NAMED(member, Interface, logName)                                           \
    if (link == #member) {                                                                           \
        auto* offered = dynamic_cast<Interface*>(&component);                                        \
        if (!offered) {                                                                              \
            error = std::string(component.ClassName()) + " does not offer the service link " #member \
                                                         " (" #Interface ")";                        \
            return false;                                                                            \
        }                                                                                            \
        member.Connect(*offered);                                                                    \
        return true;                                                                                 \
    }
    GROVANTA_SERVICE_LINKS(GROVANTA_CONNECT_NAMED)
#undef GROVANTA_CONNECT_NAMED
    error = "no service link named \"" + std::string(link) + "\"";
    // Reached only when no name in the list matched.
    return false;
}

void SceneServices::LogNullNames() const {
    const std::vector<std::string> names = NullNames();
    // With every link connected, nothing is written.
    if (names.empty()) return;
    std::string line = "services not in this game yet:";
    // The first name follows a space and the others a comma, as in "services not in this game yet:
    // gift box, sharing".
    for (size_t i = 0; i < names.size(); ++i) line += (i ? ", " : " ") + names[i];
    platform::LogFileLine(line);
}

}  // namespace grovanta
