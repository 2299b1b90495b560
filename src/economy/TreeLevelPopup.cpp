#include "economy/TreeLevelPopup.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace grovanta {

namespace {
constexpr const char* kHideCall = "hide";
}

// Shown again while still up (two levels in one recount): the time starts over.
void TreeLevelPopup::OnEnable() {
    CancelInvoke(kHideCall);
    Invoke([this] { Close(); }, seconds, kHideCall);
}

void TreeLevelPopup::Close() {
    CancelInvoke(kHideCall);
    Object().SetActive(false);
}

GROVANTA_REGISTER(TreeLevelPopup) {
    r.Field("seconds", &TreeLevelPopup::seconds);
    r.Op("Close", &TreeLevelPopup::Close);
}

}  // namespace grovanta
