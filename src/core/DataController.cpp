#include "core/DataController.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace grovanta {

using platform::Engine;

DataController* DataController::instance = nullptr;

DataControllerHooks& DataController::Hooks() {
    static DataControllerHooks hooks;
    return hooks;
}

DataController* DataController::Instance() {
    if (instance) return instance;
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (auto* found = engine->FindComponent<DataController>(); found && !found->Object().Destroying()) {
        instance = found;
        return instance;
    }
    SceneObject* holder = engine->CreateObject("DataCountroller");
    instance = holder->AddComponent<DataController>();
    return instance;
}

const platform::BigInteger& DataController::ReadBig(const char* key, const BigInteger& fallback,
                                                    BigCache& cache) const {
    // A key of another type reads as missing, like every other property.
    const std::string* stored = GetEngine().Prefs().PeekString(key);
    if (cache.valid && (stored ? cache.present && *stored == cache.stored : !cache.present))
        return cache.value;
    cache.valid = true;
    cache.present = stored != nullptr;
    cache.stored = stored ? *stored : std::string();
    cache.value = fallback;
    if (stored) {
        if (auto parsed = BigInteger::Parse(*stored)) {
            cache.value = *parsed;
            cache.lastBadText.reset();
        } else if (cache.lastBadText != *stored) {
            cache.lastBadText = *stored;
            platform::LogLine(std::string("DataController: key \"") + key + "\" holds \"" + *stored +
                              "\", which is not an integer; reading the default " + fallback.ToString());
        }
    }
    cache.decimal = cache.value.ToString();
    return cache.value;
}

void DataController::WriteBig(const char* key, const BigInteger& value, BigCache& cache) {
    cache.decimal = value.ToString();
    GetEngine().Prefs().SetString(key, cache.decimal);
    cache.stored = cache.decimal;
    cache.value = value;
    cache.present = true;
    cache.valid = true;
}

const platform::BigInteger& DataController::gold() const {
    static const BigInteger zero(0);
    return ReadBig("Gold", zero, gold_);
}
void DataController::SetGold(const BigInteger& value) { WriteBig("Gold", value, gold_); }
const std::string& DataController::GoldText() const {
    gold();
    return gold_.decimal;
}
const platform::BigInteger& DataController::goldPerClick() const {
    static const BigInteger one(1);
    return ReadBig("GoldPerClick", one, goldPerClick_);
}
void DataController::SetGoldPerClick(const BigInteger& value) {
    WriteBig("GoldPerClick", value, goldPerClick_);
}

#define GROVANTA_INT_PROPERTY(Getter, Setter, Key, Default)                                     \
    int32_t DataController::Getter() const { return GetEngine().Prefs().GetInt(Key, Default); } \
    void DataController::Setter(int32_t value) { GetEngine().Prefs().SetInt(Key, value); }
#define GROVANTA_FLOAT_PROPERTY(Getter, Setter, Key, Default)                                   \
    float DataController::Getter() const { return GetEngine().Prefs().GetFloat(Key, Default); } \
    void DataController::Setter(float value) { GetEngine().Prefs().SetFloat(Key, value); }

GROVANTA_INT_PROPERTY(Dia, SetDia, "DiaCount_", 0)
GROVANTA_INT_PROPERTY(Ticket, SetTicket, "TicketCount_", 0)
GROVANTA_FLOAT_PROPERTY(FeverTimer, SetFeverTimer, "RedTimer", 10)
GROVANTA_INT_PROPERTY(currentCoolTree, SetCurrentCoolTree, "currentCoolTree", 0)
GROVANTA_INT_PROPERTY(maxCoolTree, SetMaxCoolTree, "maxCoolTree", 3)
GROVANTA_FLOAT_PROPERTY(coolDownTime, SetCoolDownTime, "cool_DownTime", 15)
GROVANTA_INT_PROPERTY(maxAllTree, SetMaxAllTree, "maxAllTree", 5)
GROVANTA_INT_PROPERTY(AutoItem, SetAutoItem, "AutoItem", 2)
GROVANTA_INT_PROPERTY(maxAutoItem, SetMaxAutoItem, "MaxAutoItem", 2)
GROVANTA_FLOAT_PROPERTY(AutoItemMakeTimer, SetAutoItemMakeTimer, "AutoItemMakeTimer", 120)
GROVANTA_FLOAT_PROPERTY(AutoTimer, SetAutoTimer, "AutoTimer", 10)
GROVANTA_FLOAT_PROPERTY(AutoCoroutineTime, SetAutoCoroutineTime, "AutoCoroutineTime", 1)
GROVANTA_FLOAT_PROPERTY(AutoMergeSpeed, SetAutoMergeSpeed, "AutoMergeSpeed", 50)
GROVANTA_FLOAT_PROPERTY(BoxGameTimer, SetBoxGameTimer, "BoxStackerTimer", 3600)
GROVANTA_INT_PROPERTY(BoxGameKey, SetBoxGameKey, "BoxGameKey", 1)
GROVANTA_INT_PROPERTY(ItemBlue, SetItemBlue, "ItemBlue", 0)
GROVANTA_INT_PROPERTY(ItemRed, SetItemRed, "ItemRed", 3)
GROVANTA_INT_PROPERTY(TreeLevelInt, SetTreeLevelInt, "TreeLevelInt", 1)
GROVANTA_INT_PROPERTY(SpecialTreeCount, SetSpecialTreeCount, "SpecialTreeCount", 0)
GROVANTA_INT_PROPERTY(TreeLvDia, SetTreeLvDia, "TreeLvDia_", 0)
GROVANTA_INT_PROPERTY(RB_SlideIcon, SetRB_SlideIcon, "RB_SlideIcon", 0)

#undef GROVANTA_INT_PROPERTY
#undef GROVANTA_FLOAT_PROPERTY

// Appending rather than "x" + text: GCC 12 warns falsely (-Wrestrict) on the latter.
static std::string Counter(int32_t count) {
    std::string text = "x";
    text += std::to_string(count);
    return text;
}

void DataController::ItemTextInput() {
    if (ItemBlueText) ItemBlueText->text = Counter(ItemBlue());
    if (ItemRedText) ItemRedText->text = Counter(ItemRed());
}

void DataController::RB_SlideIcon_True() {
    if (TreeLevelInt() < 6) return;
    if (SlideOnButton) SlideOnButton->SetActive(true);
    if (RB_SlideIcon() == 0) {
        if (SlideOnButtonGlow) SlideOnButtonGlow->SetActive(true);
        SetRB_SlideIcon(1);
    }
}

void DataController::ReviewWindow_Open() {
    if (auto& open = Hooks().openReviewWindow) open(*this);
}

void DataController::ResetScene() { GetEngine().LoadScene(0); }

void DataController::Awake() {
    if (!instance) instance = this;
    ItemTextInput();
    if (auto& collect = Hooks().collectTreeRows) collect(*this);
    barList_B.clear();
    if (Root_B)
        for (size_t i = 0; i < Root_B->ChildCount(); ++i) barList_B.push_back(Root_B->GetChild(i));
    if (auto& collect = Hooks().collectUpgradeRows) collect(*this);
}

void DataController::Start() {
    if (SpecialTreeCountText) SpecialTreeCountText->text = std::to_string(SpecialTreeCount());
    treeLevelInt = TreeLevelInt();
    if (HighTreeText) HighTreeText->text = "HighTree: Lv" + std::to_string(treeLevelInt);
    if (auto& pictures = Hooks().setRowPictures) pictures(*this);
    if (auto& fever = Hooks().startFeverLoop) fever(*this);
    RB_SlideIcon_True();
}

void DataController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

GROVANTA_REGISTER(DataController) {
    using D = DataController;
    r.Property("gold", &D::gold, &D::SetGold);
    r.Property("goldPerClick", &D::goldPerClick, &D::SetGoldPerClick);
    r.Property("Dia", &D::Dia, &D::SetDia);
    r.Property("Ticket", &D::Ticket, &D::SetTicket);
    r.Property("FeverTimer", &D::FeverTimer, &D::SetFeverTimer);
    r.Property("currentCoolTree", &D::currentCoolTree, &D::SetCurrentCoolTree);
    r.Property("maxCoolTree", &D::maxCoolTree, &D::SetMaxCoolTree);
    r.Property("coolDownTime", &D::coolDownTime, &D::SetCoolDownTime);
    r.Property("maxAllTree", &D::maxAllTree, &D::SetMaxAllTree);
    r.Property("AutoItem", &D::AutoItem, &D::SetAutoItem);
    r.Property("maxAutoItem", &D::maxAutoItem, &D::SetMaxAutoItem);
    r.Property("AutoItemMakeTimer", &D::AutoItemMakeTimer, &D::SetAutoItemMakeTimer);
    r.Property("AutoTimer", &D::AutoTimer, &D::SetAutoTimer);
    r.Property("AutoCoroutineTime", &D::AutoCoroutineTime, &D::SetAutoCoroutineTime);
    r.Property("AutoMergeSpeed", &D::AutoMergeSpeed, &D::SetAutoMergeSpeed);
    r.Property("BoxGameTimer", &D::BoxGameTimer, &D::SetBoxGameTimer);
    r.Property("BoxGameKey", &D::BoxGameKey, &D::SetBoxGameKey);
    r.Property("ItemBlue", &D::ItemBlue, &D::SetItemBlue);
    r.Property("ItemRed", &D::ItemRed, &D::SetItemRed);
    r.Property("TreeLevelInt", &D::TreeLevelInt, &D::SetTreeLevelInt);
    r.Property("SpecialTreeCount", &D::SpecialTreeCount, &D::SetSpecialTreeCount);
    r.Property("TreeLvDia", &D::TreeLvDia, &D::SetTreeLvDia);
    r.Property("RB_SlideIcon", &D::RB_SlideIcon, &D::SetRB_SlideIcon);

    platform::ClassInfo::Field shared;
    shared.get = [](platform::Component&) {
        return platform::Value(D::instance ? &D::instance->Object()
                                           : static_cast<platform::SceneObject*>(nullptr));
    };
    platform::Registry::Get().Class(D::kClassName).fields["instance"] = std::move(shared);
    // The component pointers of later subsystems are registered where their classes are defined.
    r.Field("TreeMaxLevelcount", &D::TreeMaxLevelcount);
    r.Field("Root_A", &D::Root_A);
    r.Field("barList", &D::barList);
    r.Field("Root_B", &D::Root_B);
    r.Field("barList_B", &D::barList_B);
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
}

}  // namespace grovanta
