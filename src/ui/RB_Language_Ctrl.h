#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "ui/LanguageSlots.h"

namespace grovanta {

// The sliding-tile board's texts, Korean or English. Its language is derived
// once, on the first start, from the system language and then kept: the main
// screen's language buttons do not reach it. Label slots left null are looked
// up by their own names ("LScoreText"), again at each apply, as Language_Ctrl
// does; while the board is not built the texts go nowhere and one log line
// says so.
class RB_Language_Ctrl : public platform::Component {
  public:
    GROVANTA_COMPONENT(RB_Language_Ctrl)
    using SceneObject = platform::SceneObject;

    static constexpr const char* kCodeKey = "RB_LanguageCode_SAVE";
    static RB_Language_Ctrl* instance;
    // The scene's controller; a new object "RB_Language_Ctrl" with one if there is none.
    static RB_Language_Ctrl* Instance();

    int32_t LanguageCode = 0;
    SceneObject* LScoreText = nullptr;
    SceneObject* LBestText = nullptr;
    SceneObject* EraserText = nullptr;
    SceneObject* UpgrageText = nullptr;
    SceneObject* RegameText = nullptr;
    std::string Upgradestr_0;
    std::string Upgradestr_1;
    std::string ItemUsestr;
    SceneObject* OPlayAgainText = nullptr;
    SceneObject* WPlayAgainText = nullptr;
    SceneObject* TileDestroyText = nullptr;
    SceneObject* diauseText = nullptr;
    SceneObject* adsText = nullptr;
    SceneObject* ItemUseText = nullptr;
    SceneObject* AdsClearText = nullptr;
    std::string ItemMaxstr_0;
    std::string ItemMaxstr_1;
    SceneObject* RegameLongText = nullptr;
    SceneObject* TrewardBtnText = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Sets every slot from the Korean (code 23) or the English texts.
    void LanguageStart();
    const std::vector<std::string>& MissingSlots() const { return missing_; }

  private:
    std::vector<std::string> missing_;
    bool missingLogged_ = false;
    NamedSlots named_;  // slots filled by a look-up, not by a builder
};

}  // namespace grovanta
