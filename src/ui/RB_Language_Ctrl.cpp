/*
 * Fills the sliding board's labels and strings with the "minigame" texts of one language code.
 * Awake and Start both take the stored code or the system's; Start also stores a first one, then
 * calls LanguageStart. Two tables pair each slot's name with its member and serve both the
 * applying and the registration, so one name is the member, the scene object and the text key at
 * once.
 */
#include "ui/RB_Language_Ctrl.h"

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/SystemLanguage.h"
#include "platform/Widgets.h"
#include "ui/LanguageSlots.h"
#include "ui/Texts.h"

namespace grovanta {

using namespace platform;

namespace {

struct LabelSlot {
    const char* name;
    SceneObject* RB_Language_Ctrl::*field;
};
// The string is made from the member's own name, so renaming a member also changes the object and
// text looked up for it.
#define GROVANTA_LABEL(name) \
    { #name, &RB_Language_Ctrl::name }
const LabelSlot kLabels[] = {
    GROVANTA_LABEL(LScoreText),     GROVANTA_LABEL(LBestText),       GROVANTA_LABEL(EraserText),
    GROVANTA_LABEL(UpgrageText),    GROVANTA_LABEL(RegameText),      GROVANTA_LABEL(OPlayAgainText),
    GROVANTA_LABEL(WPlayAgainText), GROVANTA_LABEL(TileDestroyText), GROVANTA_LABEL(diauseText),
    GROVANTA_LABEL(adsText),        GROVANTA_LABEL(ItemUseText),     GROVANTA_LABEL(AdsClearText),
    GROVANTA_LABEL(RegameLongText), GROVANTA_LABEL(TrewardBtnText),
};
#undef GROVANTA_LABEL

// Slots held as plain strings need no scene object, so they are never counted as missing.
struct StringSlot {
    const char* name;
    std::string RB_Language_Ctrl::*field;
};
#define GROVANTA_STRING(name) \
    { #name, &RB_Language_Ctrl::name }
const StringSlot kStrings[] = {
    GROVANTA_STRING(Upgradestr_0), GROVANTA_STRING(Upgradestr_1), GROVANTA_STRING(ItemUsestr),
    GROVANTA_STRING(ItemMaxstr_0), GROVANTA_STRING(ItemMaxstr_1),
};
#undef GROVANTA_STRING

}  // namespace

RB_Language_Ctrl* RB_Language_Ctrl::instance = nullptr;

RB_Language_Ctrl* RB_Language_Ctrl::Instance() { return SceneControllerOrNew(instance); }

void RB_Language_Ctrl::Awake() {
    instance = this;
    LanguageCode = StoredOrSystemLanguageCode(kCodeKey);
}

void RB_Language_Ctrl::OnDestroy() {
    // Only the present holder clears the pointer: an older controller that goes after a newer one
    // woke must not wipe the newer one's entry.
    if (instance == this) instance = nullptr;
}

void RB_Language_Ctrl::Start() {
    PreferenceStore& prefs = GetEngine().Prefs();
    LanguageCode = StoredOrSystemLanguageCode(kCodeKey);
    // A first start keeps the code it took from the system language.
    if (prefs.GetInt(kCodeKey, 0) == 0) prefs.SetInt(kCodeKey, LanguageCode);
    // Comes last because the texts are picked by LanguageCode alone.
    LanguageStart();
}


void RB_Language_Ctrl::LanguageStart() {
    const TextSet set = MinigameTextSetForCode(LanguageCode);
    // Built anew at each apply, so a label that has appeared since then drops off the list.
    missing_.clear();
    for (const LabelSlot& s : kLabels) {
        if (Label* label = LabelOf(named_.Resolve(GetEngine(), this->*s.field, s.name))) {
            label->text = TextIn(set, "minigame", s.name);
        } else {
            missing_.push_back(s.name);
        }
    }
    for (const StringSlot& s : kStrings) this->*s.field = TextIn(set, "minigame", s.name);
    LogMissingSlotsOnce("RB_Language_Ctrl", missing_, missingLogged_);
}

GROVANTA_REGISTER(RB_Language_Ctrl) {
    using R = RB_Language_Ctrl;
    r.Op("LanguageStart", &R::LanguageStart);
    r.Field("LanguageCode", &R::LanguageCode);
    for (const LabelSlot& s : kLabels) r.Field(s.name, s.field);
    for (const StringSlot& s : kStrings) r.Field(s.name, s.field);
}

}  // namespace grovanta
