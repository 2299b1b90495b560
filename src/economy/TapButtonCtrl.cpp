/*
 * Switches between four tabs that share one screen area. Each button passes its index to Select,
 * which first puts all tabs back to rest and then triggers the animations, raises the chosen view
 * and updates the panels that depend on the tab. Start selects the first tab, so the screen opens
 * in the same defined state that a press would produce.
 */
#include "economy/TapButtonCtrl.h"

#include <array>

#include "economy/DiaTransfer.h"
#include "forest/TreeLvupBtnCtrl.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "ui/TabAnimation.h"

namespace grovanta {

namespace {

// These are indexes into the arrays from Anims and Views, so a change of order there must be
// matched here and in the button methods.
constexpr int kShopTab = 2, kSpecialTab = 3;
// Every view rests here; the chosen one stands 5 units in front of the others.
const platform::Vec3 kRestPosition{360, 325, 0};
const platform::Vec3 kFrontPosition{360, 330, 0};

}  // namespace

void TapButtonCtrl::Start() { Tap_A_Btn(); }

void TapButtonCtrl::Tap_A_Btn() { Select(0); }
void TapButtonCtrl::Tap_B_Btn() { Select(1); }
void TapButtonCtrl::Tap_C_Btn() { Select(2); }
void TapButtonCtrl::Tap_D_Btn() { Select(3); }

std::array<TabAnimation*, 4> TapButtonCtrl::Anims() const {
    return {animTap_A, animTap_B, animTap_C, animTap_D};
}

std::array<platform::SceneObject*, 4> TapButtonCtrl::Views() const {
    return {scrollview_A, scrollview_B, scrollview_C, scrollview_D};
}

void TapButtonCtrl::AniReset() {
    for (TabAnimation* anim : Anims()) {
        if (!anim) continue;
        // Both triggers are cleared before Select sets one, so a trigger left from an earlier
        // change cannot stand beside its opposite.
        anim->ResetTrigger("PlayTrigger");
        anim->ResetTrigger("ExitTrigger");
    }
    for (SceneObject* view : Views())
        if (view) view->position = kRestPosition;
}

void TapButtonCtrl::Select(int tab) {
    const std::array<TabAnimation*, 4> anims = Anims();
    if (IconReturn) IconReturn->SetActive(tab == kShopTab);
    // This must come before the chosen view is placed, since it moves all four views back to the
    // rest position.
    AniReset();
    for (int i = 0; i < 4; ++i)
        if (anims[i]) anims[i]->SetTrigger(i == tab ? "PlayTrigger" : "ExitTrigger");
    if (SceneObject* view = Views()[tab]) {
        if (fakeRoot) view->SetParent(fakeRoot);
        if (parentRoot) view->SetParent(parentRoot);
        view->position = kFrontPosition;
    }
    // Tabs 2 and 3 also open the exchange; tabs 0 and 1 leave it as it is.
    if (tab == kShopTab || tab == kSpecialTab)
        if (DiaTransfer* exchange = DiaTransfer::Instance()) exchange->TransferOpen();
    // The component is looked up on the first change that needs it and kept in the field; while
    // none is found, the search is repeated at each change.
    if (!treeLvipBtnCtrl) treeLvipBtnCtrl = GetEngine().FindComponent<TreeLvupBtnCtrl>();
    if (treeLvipBtnCtrl) treeLvipBtnCtrl->TreeLvupPanel_No();
}

GROVANTA_REGISTER(TapButtonCtrl) {
    using T = TapButtonCtrl;
    r.Field("scrollview_A", &T::scrollview_A);
    r.Field("scrollview_B", &T::scrollview_B);
    r.Field("scrollview_C", &T::scrollview_C);
    r.Field("scrollview_D", &T::scrollview_D);
    r.Field("IconReturn", &T::IconReturn);
    r.Field("animTap_A", &T::animTap_A);
    r.Field("animTap_B", &T::animTap_B);
    r.Field("animTap_C", &T::animTap_C);
    r.Field("animTap_D", &T::animTap_D);
    r.Field("fakeRoot", &T::fakeRoot);
    r.Field("parentRoot", &T::parentRoot);
    r.Field("treeLvipBtnCtrl", &T::treeLvipBtnCtrl);
    r.Op("Tap_A_Btn", &T::Tap_A_Btn);
    r.Op("Tap_B_Btn", &T::Tap_B_Btn);
    r.Op("Tap_C_Btn", &T::Tap_C_Btn);
    r.Op("Tap_D_Btn", &T::Tap_D_Btn);
    r.Op("AniReset", &T::AniReset);
}

}  // namespace grovanta
