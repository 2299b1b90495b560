#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace grovanta::platform {
class Camera;
class SceneObject;
}  // namespace grovanta::platform

namespace grovanta::slidingtile {

class RB_GameManager;

// The six stages: which are open, which is chosen, and the board's background.
class RB_Stage_Ctrl : public platform::Component {
  public:
    GROVANTA_COMPONENT(RB_Stage_Ctrl)
    static constexpr const char* kStageKey = "ss_STAGE_SAVE";
    static constexpr const char* kChoiceKey = "ss_CHOICE_SAVE";
    static constexpr int32_t kStages = 6;
    static RB_Stage_Ctrl* instance;

    platform::SceneObject* StagePanel = nullptr;
    std::vector<platform::SceneObject*> StageList;
    std::vector<std::string> StageBGSprite;
    // The board's background: the board camera draws it behind the tiles.
    platform::Camera* StageBG = nullptr;
    int32_t Stagecount = 0;
    int32_t StageChoicecount = 0;
    RB_GameManager* GM = nullptr;
    platform::SceneObject* A = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void StageLoad();
    void StageSave();
    // The next stage opens (up to the sixth), and is stored.
    void UnlockNext();
    void StageChoiceSave();
    void StageChoiceCheck();
    void StagecountCheck();
    void StageBtn_On();
    void StageBtn_Off();
    void ALLChoice_Off();
    void BtnChoice(int32_t n);
    void BtnChoice_0() { BtnChoice(0); }
    void BtnChoice_1() { BtnChoice(1); }
    void BtnChoice_2() { BtnChoice(2); }
    void BtnChoice_3() { BtnChoice(3); }
    void BtnChoice_4() { BtnChoice(4); }
    void BtnChoice_5() { BtnChoice(5); }

  private:
    platform::SceneObject* ChildOf(int32_t stage, const char* name) const;
    void ShowBackground(int32_t stage);
};

}  // namespace grovanta::slidingtile
