/*
 * Sends pointer clicks and the polled key through one OnClick, which reads goldPerClick afresh
 * each time, so a changed value counts from the next click.
 */
#include "economy/ClickButton.h"

#include "core/DataController.h"
#include "platform/Engine.h"
#include "platform/Registry.h"

namespace grovanta {

void ClickButton::OnClick() {
    DataController* store = DataController::Of(GetEngine());
    store->EarnGold(store->goldPerClick());
}

void ClickButton::Update() {
    if (GetEngine().GetInput().GetKeyDown("b")) OnClick();
}

GROVANTA_REGISTER(ClickButton) { r.Op("OnClick", &ClickButton::OnClick); }

}  // namespace grovanta
