/*
 * Gives typed access to the game's stored preferences and passes questions about income to the
 * scene's StoreRows. Reads go through a slot or a cached big number to the engine's
 * PreferenceStore and fall back to the property's default when the key is missing; writes go to
 * the same store. SceneServices holds the scene's current DataController: Of finds or creates it,
 * Awake enters it and OnDestroy takes it out. Awake collects the rows before Start starts them,
 * and the registration at the end exposes properties, fields and operations by name.
 */
#include "core/DataController.h"

#include "core/SceneController.h"
#include "core/Services.h"
#include "core/Statistics.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceCache.h"
#include "platform/PreferenceStore.h"
#include "platform/Registry.h"
#include "platform/UnreadValues.h"

namespace grovanta {

using platform::Engine;

// Shared by all engines: Instance points it at the current engine's store on each call, while
// Awake fills it only when it is empty.
DataController* DataController::instance = nullptr;

// Tries the registered store, then a search of the engine, then a new object. The first two pass
// over a component whose object is being destroyed, so a caller during teardown is not handed one
// that is about to go.
DataController* DataController::Of(platform::Engine& engine) {
    SceneServices& scene = SceneServices::Of(engine);
    if (scene.store && !scene.store->Object().Destroying()) return scene.store;
    if (auto* found = engine.FindComponent<DataController>(); found && !found->Object().Destroying())
        return scene.store = found;
    // A new store registers itself as it wakes.
    auto* made = engine.CreateObject("DataCountroller")->AddComponent<DataController>();
    return scene.store = made;
}

DataController* DataController::Instance() {
    platform::Engine* engine = platform::Engine::Current();
    // Without a current engine this returns null and leaves the shared pointer as it was.
    return engine ? instance = Of(*engine) : nullptr;
}

int32_t DataController::TreeMaxLevel() {
    const DataController* data = Instance();
    // A level of 0 or less counts as not set, just like having no engine at all.
    return data && data->TreeMaxLevelcount > 0 ? data->TreeMaxLevelcount : kUnsetTreeMaxLevel;
}

namespace {

platform::PreferenceStore& Prefs(const platform::Component& c) { return c.GetEngine().Prefs(); }

// The properties' keys as the store takes them, made once rather than on
// every read: several are too long for a string kept in place.
const std::string& Key(const StoredProperty& property) {
    // Filled on the first call and kept to the end of the program, so the returned references stay
    // valid.
    static const auto keys = [] {
        std::array<std::string, kStoredPropertyCount> made;
        for (const StoredProperty& p : kStoredProperties) made[IndexOf(p)] = std::string(p.key);
        return made;
    }();
    return keys[IndexOf(property)];
}

// The defaults of the big numbers, made once rather than on every read.
const platform::BigInteger& BigFallback(const StoredProperty& property) {
    static const auto fallbacks = [] {
        std::array<platform::BigInteger, kStoredPropertyCount> made;
        // Every property gets an entry, whatever its type, so that IndexOf can serve as the index
        // here too. A fractional default would be cut by the cast, but Big is the only reader of
        // this table.
        for (const StoredProperty& p : kStoredProperties)
            made[IndexOf(p)] = platform::BigInteger(static_cast<long>(p.fallback));
        return made;
    }();
    return fallbacks[IndexOf(property)];
}

}  // namespace

// Int and Float pick their slot by IndexOf, so the slots must be in the order of
// kStoredProperties.
std::vector<platform::PreferenceSlot> DataController::MakeSlots() {
    std::vector<platform::PreferenceSlot> slots;
    slots.reserve(kStoredPropertyCount);
    for (const StoredProperty& p : kStoredProperties) slots.emplace_back(Key(p));
    return slots;
}

int32_t DataController::Int(const StoredProperty& p) const {
    platform::PreferenceStore& prefs = Prefs(*this);
    const platform::PreferenceEntry* entry = slots_[IndexOf(p)].Find(prefs);
    const auto fallback = static_cast<int32_t>(p.fallback);
    // What the reader below answers for a missing key or a count it takes as it is.
    if (!entry) return fallback;
    // A stored 7 is returned here. A stored -3, or a value of another type, goes on to the slower
    // reader with 0 as its lower bound.
    if (const int32_t* value = std::get_if<int32_t>(entry); value && *value >= 0) return *value;
    // Every stored int of the table is a count or a level: never below 0.
    return platform::ReadIntOrKeep(prefs, Key(p), fallback, 0);
}
void DataController::SetInt(const StoredProperty& p, int32_t value) { Prefs(*this).SetInt(Key(p), value); }
float DataController::Float(const StoredProperty& p) const {
    platform::PreferenceStore& prefs = Prefs(*this);
    const platform::PreferenceEntry* entry = slots_[IndexOf(p)].Find(prefs);
    const auto fallback = static_cast<float>(p.fallback);
    if (!entry) return fallback;
    // Unlike Int, this takes a stored float of any size or sign as it is.
    if (const float* value = std::get_if<float>(entry)) return *value;
    return platform::ReadFloatOrKeep(prefs, Key(p), fallback);
}
void DataController::SetFloat(const StoredProperty& p, float value) { Prefs(*this).SetFloat(Key(p), value); }
const platform::BigInteger& DataController::Big(const StoredProperty& p) const {
    return big_[IndexOf(p)].Read(Prefs(*this), Key(p), BigFallback(p));
}
void DataController::SetBig(const StoredProperty& p, const BigInteger& value) {
    big_[IndexOf(p)].Write(Prefs(*this), Key(p), value);
}

// For big numbers under a key the caller supplies, which needs no entry in kStoredProperties.
const platform::BigInteger& DataController::StoredBig(const std::string& key, const BigInteger& fallback) {
    return keyed_.Read(Prefs(*this), key, fallback);
}
void DataController::SetStoredBig(const std::string& key, const BigInteger& value) {
    keyed_.Write(Prefs(*this), key, value);
}

// Raises the balance and the lifetime total together, where SetGold changes the balance alone.
// With 100 held, 500 earned so far and an amount of 20, the balance becomes 120 and the total 520.
// A zero amount writes nothing.
void DataController::EarnGold(const BigInteger& amount) {
    if (amount.IsZero()) return;
    SetGold(gold() + amount);
    leavesEarned_.Write(Prefs(*this), stats::kLeavesEarned, LeavesEarned() + amount);
}

const platform::BigInteger& DataController::LeavesEarned() const {
    return leavesEarned_.Read(Prefs(*this), stats::kLeavesEarned, BigInteger());
}

const std::string& DataController::LeavesEarnedText() const {
    // Called for its effect: Decimal is not given the store, so the cached number has to be read
    // from it first.
    LeavesEarned();
    return leavesEarned_.Decimal();
}

const std::string& DataController::GoldText() const {
    // The property is looked up at compile time, so no search by name happens on each call. The
    // read below is there for the cache, as in LeavesEarnedText.
    constexpr const StoredProperty& gold = BigProperty("gold");
    Big(gold);
    return big_[IndexOf(gold)].Decimal();
}

// Appending rather than "x" + text: GCC 12 warns falsely (-Wrestrict) on the latter.
static std::string Counter(int32_t count) {
    std::string text = "x";
    text += std::to_string(count);
    return text;
}

// Shows the counts as they stand at this call, 3 as "x3"; a label that is not set is skipped.
void DataController::ItemTextInput() {
    if (ItemBlueText) ItemBlueText->text = Counter(ItemBlue());
    if (ItemRedText) ItemRedText->text = Counter(ItemRed());
}

void DataController::RB_SlideIcon_True() {
    // Below level 6 nothing happens. The first run from level 6 on shows the button and its glow
    // and stores 1; later runs find the 1 and only show the button.
    if (TreeLevelInt() < 6) return;
    if (SlideOnButton) SlideOnButton->SetActive(true);
    if (RB_SlideIcon() == 0) {
        if (SlideOnButtonGlow) SlideOnButtonGlow->SetActive(true);
        SetRB_SlideIcon(1);
    }
}

void DataController::ReviewWindow_Open() { SceneServices::Of(GetEngine()).playerLevel->ReviewWindowOpen(); }

void DataController::ResetScene() { GetEngine().LoadScene(0); }

StoreRows& DataController::Rows() const {
    // The scene's services outlive its store, and the income is asked for every
    // frame: the link is looked up once.
    if (!rows_) rows_ = &SceneServices::Of(GetEngine()).storeRows;
    // rows_ points at the services' link and not at the rows themselves, hence the two
    // dereferences: the first gives the link, the second the StoreRows.
    return **rows_;
}

void DataController::ItemButtonsCount() { Rows().CountRowsOnBoard(); }
void DataController::ItemButtonsCount(const std::vector<int32_t>& infoIntFind) {
    Rows().CountRows(infoIntFind);
}
const platform::BigInteger& DataController::GetGoldPerSec() const { return Rows().GoldPerSec(); }
const platform::BigInteger& DataController::Sp_GetGoldPerSec() const { return Rows().SpecialGoldPerSec(); }

void DataController::Awake() {
    if (!instance) instance = this;
    // A live store that is already registered keeps its place; this one steps in only when there
    // is none or the old one is being destroyed.
    if (SceneServices& scene = SceneServices::Of(GetEngine());
        !scene.store || scene.store->Object().Destroying())
        scene.store = this;
    ItemTextInput();
    Rows().CollectRows(*this);
}

void DataController::Start() {
    if (SpecialTreeCountText) SpecialTreeCountText->text = std::to_string(SpecialTreeCount());
    // Copied into the plain field before the rows start, so code run from StartRows already finds
    // the stored level there.
    treeLevelInt = TreeLevelInt();
    Rows().StartRows(*this);
    RB_SlideIcon_True();
}

// A component whose scene failed to build before it woke gets no OnDestroy:
// the shared pointer must not outlive it all the same.
DataController::~DataController() {
    if (instance == this) instance = nullptr;
}

void DataController::OnDestroy() {
    if (instance == this) instance = nullptr;
    // The context is fetched and cast directly, so a null one or one of another type is simply
    // passed over. The link is cleared only if it still names this component, since another store
    // may have taken over.
    if (auto* scene = dynamic_cast<SceneServices*>(GetEngine().Context()); scene && scene->store == this)
        scene->store = nullptr;
}

GROVANTA_REGISTER(DataController) {
    using D = DataController;
    // The accessors below keep a reference to p beyond the loop, which works because it refers to
    // the table's element and not to a copy. The name is local to each round, so it is captured by
    // value.
    for (const StoredProperty& p : kStoredProperties) {
        const std::string name(p.name);
        auto bad = [name](const std::string& text, std::string& error) {
            error = "bad value for " + name + ": " + text;
            return false;
        };
        switch (p.type) {
            // Both directions use Int and SetInt, so access by name gets the same default and
            // lower bound on reading as the game does. The float and big cases follow the same
            // pattern.
            case StoredType::Int:
                r.Computed(
                    name, [&p](D& d) { return platform::Value(d.Int(p)); },
                    [&p, bad](D& d, const std::string& text, std::string& error) {
                        int32_t value = 0;
                        if (!platform::ParseInt(text, value)) return bad(text, error);
                        d.SetInt(p, value);
                        return true;
                    });
                break;
            case StoredType::Float:
                r.Computed(
                    name, [&p](D& d) { return platform::Value(d.Float(p)); },
                    [&p, bad](D& d, const std::string& text, std::string& error) {
                        float value = 0;
                        if (!platform::ParseFloat(text, value)) return bad(text, error);
                        d.SetFloat(p, value);
                        return true;
                    });
                break;
            case StoredType::Big:
                r.Computed(
                    name, [&p](D& d) { return platform::Value(d.Big(p)); },
                    [&p, bad](D& d, const std::string& text, std::string& error) {
                        // Text that does not parse is refused before the sign is looked at, and a
                        // refused value leaves the store unchanged.
                        auto value = platform::BigInteger::Parse(text);
                        if (!value) return bad(text, error);
                        // The game never keeps a negative amount; the store would read it back as 0.
                        if (value->Sign() < 0) return bad(text + " is below 0", error);
                        d.SetBig(p, *value);
                        return true;
                    });
                break;
        }
    }

    RegisterSharedField("instance", &D::instance);
    // The component pointers of later subsystems are registered where their classes are defined.
    r.Field("TreeMaxLevelcount", &D::TreeMaxLevelcount);
    r.Field("AutoRutinebool", &D::AutoRutinebool);
    r.Field("Optimizebool", &D::Optimizebool);
    r.Field("downCoolSliderObj", &D::downCoolSliderObj);
    r.Field("treeLevelInt", &D::treeLevelInt);
    r.Field("HighTreeText", &D::HighTreeText);
    r.Field("SpecialTreeCountText", &D::SpecialTreeCountText);
    r.Field("SlideOnButton", &D::SlideOnButton);
    r.Field("SlideOnButtonGlow", &D::SlideOnButtonGlow);
    r.Field("ItemBlueText", &D::ItemBlueText);
    r.Field("ItemRedText", &D::ItemRedText);
    r.Field("AllTreeCount", &D::AllTreeCount);
    r.Field("popupAni", &D::popupAni);
    r.Field("popupTreeImage", &D::popupTreeImage);
    r.Field("popupTreeLvText", &D::popupTreeLvText);
    r.Field("feverbool", &D::feverbool);
    r.Field("ItemBtnGoldPerSec", &D::ItemBtnGoldPerSec);

    r.Op("ItemTextInput", &D::ItemTextInput);
    r.Op("RB_SlideIcon_True", &D::RB_SlideIcon_True);
    r.Op("ReviewWindow_Open", &D::ReviewWindow_Open);
    r.Op("ResetScene", &D::ResetScene);
    // With no arguments the counts come from the board's last recount; tools
    // may give them instead: entry k = trees of level k, entry 0 first.
    r.Op("ItemButtonsCount", [](D& d, const std::vector<std::string>& args, std::string& error) {
        if (args.empty()) {
            d.ItemButtonsCount();
            return platform::Value();
        }
        // All arguments are checked before the recount, so one bad entry stops the operation with
        // nothing counted. Arguments 0 4 2 mean four trees of level 1 and two of level 2.
        std::vector<int32_t> counts;
        for (const std::string& a : args) {
            int32_t n = 0;
            if (!platform::ParseInt(a, n) || n < 0) {
                error = "tree counts are whole numbers of 0 or more, not " + a;
                return platform::Value();
            }
            counts.push_back(n);
        }
        d.ItemButtonsCount(counts);
        return platform::Value();
    });
    r.Op("GetGoldPerSec", [](D& d, const std::vector<std::string>&, std::string&) {
        return platform::Value(d.GetGoldPerSec());
    });
    r.Op("Sp_GetGoldPerSec", [](D& d, const std::vector<std::string>&, std::string&) {
        return platform::Value(d.Sp_GetGoldPerSec());
    });
}

}  // namespace grovanta
