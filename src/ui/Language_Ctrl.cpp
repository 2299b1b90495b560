/*
 * Keeps the chosen language code and puts that language's texts into the scene. A choice sets
 * LanguageCode, saves it through LanguageCodeSaveLoad and calls LanguageStart, which switches
 * logos and markers, fills the labels and list titles, refreshes the LocalizedText labels and
 * hands the tutorial its sentences. The tables below tie each slot's name to its member, and that
 * one name serves as text key, object name and registered field name. Objects are resolved again
 * on each pass through named_, so a rebuilt scene object is found anew. Slots without a label are
 * gathered in missing_ for a single log line.
 */
#include "ui/Language_Ctrl.h"

#include <algorithm>

#include "core/Services.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/SystemLanguage.h"
#include "platform/Widgets.h"
#include "ui/LanguageSlots.h"
#include "ui/LocalizedText.h"

namespace grovanta {

using namespace platform;

namespace {

using ObjectSlot = SceneObject* Language_Ctrl::*;
using StringSlot = std::string Language_Ctrl::*;

// One label to translate. The member pointer lets the same table serve ApplyTexts, which fills the
// slot, and the registration, which exposes it.
struct LabelSlot {
    const char* name;
    ObjectSlot field;
    bool optional;  // only some scenes have it; its absence is not worth a log line
};

// Builds the text key and the member pointer from one identifier, so renaming a member also
// changes the text and the object that are looked up for it.
#define GROVANTA_LABEL(name) \
    { #name, &Language_Ctrl::name, false }
const LabelSlot kLabels[] = {
    {"LoadingText", &Language_Ctrl::LoadingText, true},
    GROVANTA_LABEL(AdsPanelTextbar_0),
    GROVANTA_LABEL(AdsPanelTextbar_1),
    GROVANTA_LABEL(AdsPanelTextbar_2),
    GROVANTA_LABEL(AdsPanelTextbar_3),
    GROVANTA_LABEL(AdsPanelTextbar_4),
    GROVANTA_LABEL(Rewardtext),
    GROVANTA_LABEL(ShareText),
    GROVANTA_LABEL(ReviewText),
    GROVANTA_LABEL(ExitText),
    GROVANTA_LABEL(PrivacyText),
    GROVANTA_LABEL(ShopText_0),
    GROVANTA_LABEL(ShopText_1),
    GROVANTA_LABEL(ShopText_2),
    GROVANTA_LABEL(ShopText_3),
    GROVANTA_LABEL(TreeLvupChoiceText),
    GROVANTA_LABEL(TreeLvupPanelText),
    GROVANTA_LABEL(ListTap_0),
    GROVANTA_LABEL(ListTap_1),
    GROVANTA_LABEL(ListTap_2),
    GROVANTA_LABEL(ListTap_3),
    GROVANTA_LABEL(Dialogue_3a),
    GROVANTA_LABEL(Dialogue_4a),
    GROVANTA_LABEL(Dialogue_6a),
    GROVANTA_LABEL(Dialogue_7a),
    GROVANTA_LABEL(Dialogue_7b),
    GROVANTA_LABEL(Dialogue_7c),
    GROVANTA_LABEL(Dialogue_7d),
    GROVANTA_LABEL(Dialogue_9a),
    GROVANTA_LABEL(Dialogue_9b),
    GROVANTA_LABEL(offTextbar_0),
    GROVANTA_LABEL(offTextbar_1),
    GROVANTA_LABEL(MiniWarningText),
};
#undef GROVANTA_LABEL

// A translated text kept as a string in the controller instead of being written to a label.
struct StringField {
    const char* name;
    StringSlot field;
};

#define GROVANTA_STRING(name) \
    { #name, &Language_Ctrl::name }
const StringField kStrings[] = {
    GROVANTA_STRING(bar_0Str),   GROVANTA_STRING(bar_0countStr), GROVANTA_STRING(bar_1Str),
    GROVANTA_STRING(bar_2Str),   GROVANTA_STRING(Dialogue_0),    GROVANTA_STRING(Dialogue_1),
    GROVANTA_STRING(Dialogue_2), GROVANTA_STRING(Dialogue_3),    GROVANTA_STRING(Dialogue_4),
    GROVANTA_STRING(Dialogue_5), GROVANTA_STRING(Dialogue_6),    GROVANTA_STRING(Dialogue_7),
    GROVANTA_STRING(Dialogue_8), GROVANTA_STRING(Dialogue_9),    GROVANTA_STRING(Dialogue_10),
};
#undef GROVANTA_STRING

// The choice markers and the codes that light them; every other code lights English.
struct Marker {
    int32_t code;
    ObjectSlot field;
    const char* name;
};
const Marker kMarkers[] = {
    {SystemLanguage::kArabic, &Language_Ctrl::ar_ChoiceOn, "ar_ChoiceOn"},
    {SystemLanguage::kJapanese, &Language_Ctrl::jp_ChoiceOn, "jp_ChoiceOn"},
    {SystemLanguage::kKorean, &Language_Ctrl::kr_ChoiceOn, "kr_ChoiceOn"},
    {SystemLanguage::kRussian, &Language_Ctrl::ru_ChoiceOn, "ru_ChoiceOn"},
    {SystemLanguage::kSpanish, &Language_Ctrl::sp_ChoiceOn, "sp_ChoiceOn"},
    {SystemLanguage::kEnglish, &Language_Ctrl::en_ChoiceOn, "en_ChoiceOn"},
};

// A code without a row, such as Indonesian, gets the English marker.
ObjectSlot MarkerFor(int32_t code) {
    for (const Marker& m : kMarkers)
        if (m.code == code) return m.field;
    return &Language_Ctrl::en_ChoiceOn;
}

}  // namespace

Language_Ctrl* Language_Ctrl::instance = nullptr;

Language_Ctrl* Language_Ctrl::Instance() { return SceneControllerOrNew(instance); }

// Known from creation on, so a text asked for before the first frame already
// comes in the language this start will choose.
void Language_Ctrl::Awake() {
    instance = this;
    LanguageCode = StoredOrSystemLanguageCode(kCodeKey);
}

// Another controller may have made itself the instance in its Awake; the comparison keeps this
// one's destruction from clearing that pointer.
void Language_Ctrl::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Language_Ctrl::Start() {
    // Read again, since the stored code may have changed after Awake. It is then saved before the
    // texts are applied, so a code that was not stored yet is stored from here on.
    LanguageCode = StoredOrSystemLanguageCode(kCodeKey);
    LanguageCodeSaveLoad();
    LanguageStart();
}

// Writes the code and reads it back, so the member ends up with what the store holds. It changes
// no text on screen; that takes LanguageStart.
void Language_Ctrl::LanguageCodeSaveLoad() {
    PreferenceStore& prefs = GetEngine().Prefs();
    prefs.SetInt(kCodeKey, LanguageCode);
    LanguageCode = prefs.GetInt(kCodeKey, 0);
}

void Language_Ctrl::Choose(int32_t code) {
    LanguageCode = code;
    LanguageCodeSaveLoad();
    LanguageStart();
}

// Choose has already lit a marker through MarkerFor; the marker passed in is set last and so has
// the final word.
void Language_Ctrl::ChooseWithMarker(int32_t code, ObjectSlot marker) {
    Choose(code);
    SetMarkers(marker);
}

void Language_Ctrl::LanguageChoice_Korean() {
    ChooseWithMarker(SystemLanguage::kKorean, &Language_Ctrl::kr_ChoiceOn);
}
void Language_Ctrl::LanguageChoice_English() {
    ChooseWithMarker(SystemLanguage::kEnglish, &Language_Ctrl::en_ChoiceOn);
}
void Language_Ctrl::LanguageChoice_Russian() {
    ChooseWithMarker(SystemLanguage::kRussian, &Language_Ctrl::ru_ChoiceOn);
}
void Language_Ctrl::LanguageChoice_Arabic() {
    ChooseWithMarker(SystemLanguage::kArabic, &Language_Ctrl::ar_ChoiceOn);
}
void Language_Ctrl::LanguageChoice_Japanese() {
    ChooseWithMarker(SystemLanguage::kJapanese, &Language_Ctrl::jp_ChoiceOn);
}
void Language_Ctrl::LanguageChoice_Spanish() {
    ChooseWithMarker(SystemLanguage::kSpanish, &Language_Ctrl::sp_ChoiceOn);
}
// These two have no text set and no marker of their own: the apply step has lit English.
void Language_Ctrl::LanguageChoice_Indonesian() { Choose(SystemLanguage::kIndonesian); }
void Language_Ctrl::LanguageChoice_Vietnamese() { Choose(SystemLanguage::kVietnamese); }

// The field must be passed by reference: named_ remembers the address of the field itself, and a
// copied pointer would have a different one. The result is null when no object is found.
SceneObject* Language_Ctrl::Resolve(SceneObject*& field, const std::string& name) {
    return named_.Resolve(GetEngine(), field, name);
}

// One pass lights the wanted marker and turns off the others, by comparing member pointers. A
// marker missing from the scene is skipped.
void Language_Ctrl::SetMarkers(ObjectSlot lit) {
    for (const Marker& m : kMarkers)
        if (SceneObject* o = Resolve(this->*m.field, m.name)) o->SetActive(m.field == lit);
}

SceneObject* Language_Ctrl::WarningbarObject() { return Resolve(Warningbar, "Warningbar"); }
SceneObject* Language_Ctrl::WarningPointsObject() { return Resolve(warningPopupPoint, "warningPopupPoint"); }

void Language_Ctrl::WarningbarReset() {
    if (SceneObject* bar = WarningbarObject())
        for (size_t i = 0; i < bar->ChildCount(); ++i) bar->GetChild(i)->SetActive(false);
}

// The order matters at two points: missing_ is emptied before ApplyTexts adds to it, and
// ApplyTexts fills the Dialogue_ strings before TutoLanguageInput sends them on. Markers go by the
// language code but texts by the text set, because some codes have no set of their own.
void Language_Ctrl::LanguageStart() {
    const TextSet set = TextSetForCode(LanguageCode);
    missing_.clear();
    // The English logo is touched only when the Korean one exists, so a scene without the Korean
    // logo keeps its logo as it is. With both present exactly one shows.
    if (Resolve(kr_Logo, "kr_Logo")) {
        kr_Logo->SetActive(set == TextSet::Korean);
        if (Resolve(en_Logo, "en_Logo")) en_Logo->SetActive(set != TextSet::Korean);
    }
    SetMarkers(MarkerFor(LanguageCode));
    ApplyTexts(set);
    ApplyListTitles(set);
    LocalizedText::ApplyAll();
    TutoLanguageInput();
    // Screens still to come (the minigames, later panels) simply have no label
    // yet; one line says which, once, and nothing else happens.
    LogMissingSlotsOnce("Language_Ctrl", missing_, missingLogged_);
}

void Language_Ctrl::ApplyTexts(TextSet set) {
    // Writes a text to the slot's label, or notes the slot as missing unless its absence is
    // expected.
    auto put = [&](SceneObject* o, const std::string& slot, const std::string& text, bool optional) {
        if (Label* l = LabelOf(o)) {
            l->text = text;
        } else if (!optional) {
            missing_.push_back(slot);
        }
    };
    for (const LabelSlot& s : kLabels)
        put(Resolve(this->*s.field, s.name), s.name, TextIn(set, "main", s.name), s.optional);

    // The bar's texts belong to its children by position, so reordering the children would swap
    // their messages. If the bar itself is absent, it is noted once and not nine times.
    if (SceneObject* bar = WarningbarObject()) {
        for (size_t i = 0; i < 9; ++i) {
            const std::string slot = "Warningbar[" + std::to_string(i) + "]";
            put(bar->GetChild(i), slot, TextIn(set, "main", "Warningbar", i), false);
        }
    } else {
        missing_.push_back("Warningbar");
    }

    // Fills a numbered group of labels. An entry set by the scene's builder is kept, while one
    // that is empty or was found by name is looked up on each call.
    auto array = [&](std::vector<SceneObject*>& labels, const std::string& name, size_t count) {
        if (labels.size() < count) {
            // A longer array moves its elements: what was found by name is looked up again.
            for (SceneObject*& o : labels)
                if (named_.Forget(o)) o = nullptr;
            labels.resize(count, nullptr);
        }
        SceneObject* parent = GetEngine().FindObject(name);
        for (size_t i = 0; i < count; ++i) {
            if (!labels[i] || named_.ByName(labels[i])) {
                // For RandomText and i = 1 this tries the second child of the object "RandomText"
                // first, and then an object named "RandomText_1".
                labels[i] = parent ? parent->GetChild(i) : nullptr;
                if (!labels[i]) labels[i] = GetEngine().FindObject(name + "_" + std::to_string(i));
                // Remembered as found by name, so the next call looks it up again and does not
                // follow a pointer to an object that may be gone.
                if (labels[i]) named_.Remember(labels[i]);
            }
            put(labels[i], name + "[" + std::to_string(i) + "]", TextIn(set, "main", name, i), false);
        }
    };
    array(RandomText, "RandomText", 3);
    array(GiftboxText, "GiftboxText", 2);

    for (const StringField& s : kStrings) this->*s.field = TextIn(set, "main", s.name);
}

void Language_Ctrl::ApplyListTitles(TextSet set) {
    // A slot's texts are counted in English, the table every language follows.
    SceneServices::Of(GetEngine())
        .listTitles->ApplyTitles(
            UpgradeBtn,
            [set](const char* section, const char* slot, size_t index) -> std::optional<std::string> {
                // The empty result marks the end of a slot's texts. If English has three, indexes
                // 0 to 2 give a text in the chosen set and index 3 gives none, whatever that set's
                // own table holds.
                const TextEntry* texts = TextTable::Of(TextSet::English).Find(section, slot);
                if (!texts || index >= texts->texts.size()) return std::nullopt;
                return TextIn(set, section, slot, index);
            });
}

// The order is the page order, and it must match the numbers in the names: the tutorial replaces
// an empty entry k with the English text of "Dialogue_k".
std::vector<std::string> Language_Ctrl::DialogueSentences() const {
    return {Dialogue_0, Dialogue_1, Dialogue_2, Dialogue_3, Dialogue_4, Dialogue_5,
            Dialogue_6, Dialogue_7, Dialogue_8, Dialogue_9, Dialogue_10};
}

// Replaces the tutorial's stored sentences; a tutorial already running finishes with the ones it
// copied at its start.
void Language_Ctrl::TutoLanguageInput() {
    SceneServices::Of(GetEngine()).tutorial->DialogueSentences(DialogueSentences());
}

GROVANTA_REGISTER(Language_Ctrl) {
    using L = Language_Ctrl;
    r.Op("LanguageChoice_Korean", &L::LanguageChoice_Korean);
    r.Op("LanguageChoice_English", &L::LanguageChoice_English);
    r.Op("LanguageChoice_Russian", &L::LanguageChoice_Russian);
    r.Op("LanguageChoice_Arabic", &L::LanguageChoice_Arabic);
    r.Op("LanguageChoice_Japanese", &L::LanguageChoice_Japanese);
    r.Op("LanguageChoice_Spanish", &L::LanguageChoice_Spanish);
    r.Op("LanguageChoice_Indonesian", &L::LanguageChoice_Indonesian);
    r.Op("LanguageChoice_Vietnamese", &L::LanguageChoice_Vietnamese);
    r.Op("LanguageCodeSaveLoad", &L::LanguageCodeSaveLoad);
    r.Op("LanguageStart", &L::LanguageStart);
    r.Op("WarningbarReset", &L::WarningbarReset);
    r.Op("TutoLanguageInput", &L::TutoLanguageInput);

    r.Field("LanguageCode", &L::LanguageCode);
    r.Field("kr_Logo", &L::kr_Logo);
    r.Field("en_Logo", &L::en_Logo);
    r.Field("warningPopupPoint", &L::warningPopupPoint);
    r.Field("Warningbar", &L::Warningbar);
    // Labels, strings and markers are registered from their tables, so a new row there is exposed
    // without a line here.
    for (const LabelSlot& s : kLabels) r.Field(s.name, s.field);
    for (const StringField& s : kStrings) r.Field(s.name, s.field);
    r.Field("DialMgr", &L::DialMgr);
    r.Field("UpgradeBtn", &L::UpgradeBtn);
    for (const Marker& m : kMarkers) r.Field(m.name, m.field);
    r.Field("RandomText", &L::RandomText);
    r.Field("GiftboxText", &L::GiftboxText);
}

}  // namespace grovanta
