/*
 * Deactivates the component's own object through an op callable by name.
 */
#include "ui/FXfalseCtrl.h"

#include "platform/Registry.h"

namespace grovanta {

void FXfalseCtrl::FXfalse() { Object().SetActive(false); }

GROVANTA_REGISTER(FXfalseCtrl) { r.Op("FXfalse", &FXfalseCtrl::FXfalse); }

}  // namespace grovanta
