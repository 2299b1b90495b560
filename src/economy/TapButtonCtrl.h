#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace grovanta {

class TabAnimation;
class TreeLvupBtnCtrl;

// The four list tabs: A the tree list, B the upgrades, C the shop, D the
// special trees. The chosen tab's view is brought to the front.
class TapButtonCtrl : public platform::Component {
  public:
    GROVANTA_COMPONENT(TapButtonCtrl)
    using SceneObject = platform::SceneObject;

    SceneObject* scrollview_A = nullptr;
    SceneObject* scrollview_B = nullptr;
    SceneObject* scrollview_C = nullptr;
    SceneObject* scrollview_D = nullptr;
    // Shown only with the shop.
    SceneObject* IconReturn = nullptr;
    TabAnimation* animTap_A = nullptr;
    TabAnimation* animTap_B = nullptr;
    TabAnimation* animTap_C = nullptr;
    TabAnimation* animTap_D = nullptr;
    // A view is moved under fakeRoot and back under parentRoot, which makes
    // it parentRoot's last child: drawn in front, first to take the pointer.
    SceneObject* fakeRoot = nullptr;
    SceneObject* parentRoot = nullptr;
    // A tab change closes the tree level-up choice.
    TreeLvupBtnCtrl* treeLvipBtnCtrl = nullptr;

    void Tap_A_Btn();
    void Tap_B_Btn();
    void Tap_C_Btn();
    void Tap_D_Btn();
    void AniReset();

    void Start() override;

  private:
    void Select(int tab);
    // The tabs' animations and views, in tab order.
    std::array<TabAnimation*, 4> Anims() const;
    std::array<SceneObject*, 4> Views() const;
};

}  // namespace grovanta
