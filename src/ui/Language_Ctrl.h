#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "ui/LanguageSlots.h"
#include "ui/Texts.h"

namespace grovanta {

// The main screen's texts in the chosen language, the language buttons and
// their "selected" markers, and the warning bar's reset.
//
// Every label slot is a scene object holding a Label (on itself or below it).
// A builder may set the field; a slot left null is looked up by its own name
// when a language is applied, so a screen object named "ExitText" or
// "ListTap_2" gets its text without anyone wiring it. Array slots are found as
// "RandomText_0" ... (or as the children of an object named "RandomText"), the
// warnings as the children of "Warningbar". The list rows, which belong to the
// economy above, get their titles through the scene's list-title service.
class Language_Ctrl : public platform::Component {
  public:
    GROVANTA_COMPONENT(Language_Ctrl)
    using SceneObject = platform::SceneObject;

    static constexpr const char* kCodeKey = "LanguageCode_SAVE";
    // The one in the running scene, from its creation until it goes.
    static Language_Ctrl* instance;
    // The scene's controller; a new object "Language_Ctrl" with one if there is none.
    static Language_Ctrl* Instance();

    int32_t LanguageCode = 0;
    SceneObject* kr_Logo = nullptr;
    SceneObject* en_Logo = nullptr;
    SceneObject* LoadingText = nullptr;
    SceneObject* warningPopupPoint = nullptr;
    SceneObject* Warningbar = nullptr;
    SceneObject* AdsPanelTextbar_0 = nullptr;
    SceneObject* AdsPanelTextbar_1 = nullptr;
    SceneObject* AdsPanelTextbar_2 = nullptr;
    SceneObject* AdsPanelTextbar_3 = nullptr;
    SceneObject* AdsPanelTextbar_4 = nullptr;
    SceneObject* Rewardtext = nullptr;
    std::string bar_0Str;
    std::string bar_0countStr;
    std::string bar_1Str;
    std::string bar_2Str;
    SceneObject* ShareText = nullptr;
    SceneObject* ReviewText = nullptr;
    SceneObject* ExitText = nullptr;
    SceneObject* PrivacyText = nullptr;
    SceneObject* ShopText_0 = nullptr;
    SceneObject* ShopText_1 = nullptr;
    SceneObject* ShopText_2 = nullptr;
    SceneObject* ShopText_3 = nullptr;
    SceneObject* TreeLvupChoiceText = nullptr;
    SceneObject* TreeLvupPanelText = nullptr;
    SceneObject* ListTap_0 = nullptr;
    SceneObject* ListTap_1 = nullptr;
    SceneObject* ListTap_2 = nullptr;
    SceneObject* ListTap_3 = nullptr;
    SceneObject* DialMgr = nullptr;
    std::string Dialogue_0, Dialogue_1, Dialogue_2, Dialogue_3, Dialogue_4, Dialogue_5, Dialogue_6,
        Dialogue_7, Dialogue_8, Dialogue_9, Dialogue_10;
    SceneObject* Dialogue_3a = nullptr;
    SceneObject* Dialogue_4a = nullptr;
    SceneObject* Dialogue_6a = nullptr;
    SceneObject* Dialogue_7a = nullptr;
    SceneObject* Dialogue_7b = nullptr;
    SceneObject* Dialogue_7c = nullptr;
    SceneObject* Dialogue_7d = nullptr;
    SceneObject* Dialogue_9a = nullptr;
    SceneObject* Dialogue_9b = nullptr;
    std::vector<SceneObject*> UpgradeBtn;  // the upgrade bars; empty: every UpgradeButton of the scene
    SceneObject* kr_ChoiceOn = nullptr;
    SceneObject* en_ChoiceOn = nullptr;
    SceneObject* ru_ChoiceOn = nullptr;
    SceneObject* ar_ChoiceOn = nullptr;
    SceneObject* jp_ChoiceOn = nullptr;
    SceneObject* sp_ChoiceOn = nullptr;
    SceneObject* offTextbar_0 = nullptr;
    SceneObject* offTextbar_1 = nullptr;
    SceneObject* MiniWarningText = nullptr;
    std::vector<SceneObject*> RandomText = std::vector<SceneObject*>(3, nullptr);
    std::vector<SceneObject*> GiftboxText = std::vector<SceneObject*>(2, nullptr);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The eight language buttons: choose, store and apply.
    void LanguageChoice_Korean();
    void LanguageChoice_English();
    void LanguageChoice_Russian();
    void LanguageChoice_Arabic();
    void LanguageChoice_Japanese();
    void LanguageChoice_Spanish();
    void LanguageChoice_Indonesian();
    void LanguageChoice_Vietnamese();
    // Writes LanguageCode to "LanguageCode_SAVE" and reads it back.
    void LanguageCodeSaveLoad();
    // Applies LanguageCode to every slot, marker, upgrade title and the tutorial.
    void LanguageStart();
    // Hides every child of Warningbar.
    void WarningbarReset();
    // Hands Dialogue_0 ... Dialogue_10 to the tutorial dialogue.
    void TutoLanguageInput();

    // The warning bar, looked up by name if no builder set it; null if the scene has none.
    SceneObject* WarningbarObject();
    // The same for warningPopupPoint, the markers some warnings point with.
    SceneObject* WarningPointsObject();
    // Dialogue_0 ... Dialogue_10 in order.
    std::vector<std::string> DialogueSentences() const;
    // The slots that had no label in the scene at the last apply.
    const std::vector<std::string>& MissingSlots() const { return missing_; }

  private:
    void Choose(int32_t code);
    void ChooseWithMarker(int32_t code, SceneObject* Language_Ctrl::*marker);
    void SetMarkers(SceneObject* Language_Ctrl::*lit);
    void ApplyTexts(TextSet set);
    void ApplyListTitles(TextSet set);
    SceneObject* Resolve(SceneObject*& field, const std::string& name);

    std::vector<std::string> missing_;
    bool missingLogged_ = false;
    NamedSlots named_;  // slots filled by a look-up, not by a builder
};

}  // namespace grovanta
