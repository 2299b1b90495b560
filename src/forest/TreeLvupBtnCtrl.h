#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// The tree level-up for diamonds: the player presses the level-up button,
// touches a tree and confirms in a panel that shows it. The n-th level-up
// costs 250 + 10 × (n − 1) diamonds (250 + TreeLvDia).
class TreeLvupBtnCtrl : public platform::Component {
  public:
    GROVANTA_COMPONENT(TreeLvupBtnCtrl)

    static constexpr int32_t kBasePrice = 250;

    platform::Label* Choicetext = nullptr;
    platform::SceneObject* DiaLock = nullptr;
    platform::SceneObject* target = nullptr;
    platform::Label* targetLvtext = nullptr;
    platform::Label* LvDiatext = nullptr;
    platform::SceneObject* TreeLvupPanel = nullptr;
    platform::Image* TreePanelImage = nullptr;
    platform::Button* CancelBtn = nullptr;
    bool TreeLvupbool = false;
    int32_t pointerId = 0;
    // The level-up button, unusable while DiaLock is shown.
    platform::Button* lvupButton = nullptr;
    // The price again: on the lock and on the panel's confirm button.
    std::vector<platform::Label*> priceCopies;

    // 250 + TreeLvDia.
    int32_t Price() const;

    void BtnChoice();
    void TreeLvupPanel_Yes();
    void TreeLvupPanel_No();

    void Start() override;
    void Update() override;

  private:
    void ShowPrice();
    // The chosen tree is still one of the board's trees (not destroyed meanwhile).
    bool TargetOnBoard() const;
};

}  // namespace grovanta
