/*
 * Keeps count of the items used in the current game, runs the panels that go with them and pays
 * tickets for a milestone tile. The count and the eraser's flag live in the preference store; the
 * count is also held in TotalItem, which callers raise themselves before TotalItemSave. The board
 * controller calls the panels and the reward: TileGlowCheck shows what a tile is worth and
 * TileRewardGet pays it, both from the TicketsFor table.
 */
#include "minigames/slidingtile/RB_Items.h"

#include "core/DataController.h"
#include "minigames/slidingtile/RB_GameManager.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "ui/RB_Language_Ctrl.h"

namespace grovanta::slidingtile {

using namespace platform;

RB_TotalItemCount* RB_TotalItemCount::instance = nullptr;

void RB_TotalItemCount::Awake() { instance = this; }

void RB_TotalItemCount::OnDestroy() {
    // Only the current holder clears the pointer, so an old one destroyed after a new one's Awake
    // leaves the new one reachable.
    if (instance == this) instance = nullptr;
}

void RB_TotalItemCount::Start() {
    // The stored count is loaded through this one-second delay, so TotalItem and its text are
    // filled in after Start has returned.
    Invoke([this] { StartDelay(); }, 1.0, "StartDelay");
}

// Reads the store at each call and keeps no field, so the flag outlasts a quit in the middle of an
// erase. A missing key reads as 0, no erase under way.
int32_t RB_TotalItemCount::RemoveItemint() const {
    return const_cast<RB_TotalItemCount*>(this)->GetEngine().Prefs().GetInt(kRemoveKey, 0);
}

void RB_TotalItemCount::SetRemoveItemint(int32_t value) { GetEngine().Prefs().SetInt(kRemoveKey, value); }

// "Item Use 1/3".
void RB_TotalItemCount::ShowItems() {
    if (!ItemText) return;
    RB_Language_Ctrl* texts = RB_Language_Ctrl::instance;
    ItemText->text = (texts ? texts->ItemUsestr : std::string()) + std::to_string(TotalItem) + "/" +
                     std::to_string(Maxcount);
}

void RB_TotalItemCount::TotalItemLoad() {
    TotalItem = GetEngine().Prefs().GetInt(kTotalKey, 0);
    ShowItems();
}

// Stores and shows TotalItem as it stands, so the caller has to change the field first.
void RB_TotalItemCount::TotalItemSave() {
    GetEngine().Prefs().SetInt(kTotalKey, TotalItem);
    ShowItems();
}

int32_t RB_ItemCtrl::RB_TutoCheck() const {
    return const_cast<RB_ItemCtrl*>(this)->GetEngine().Prefs().GetInt(kTutoKey, 0);
}

void RB_ItemCtrl::SetRB_TutoCheck(int32_t value) { GetEngine().Prefs().SetInt(kTutoKey, value); }

void RB_ItemCtrl::Start() {
    // A missing key reads as 0, so the tutorial opens at each start until TutoPanel_Off stores 1.
    if (RB_TutoCheck() == 0 && TutoPanel) TutoPanel->SetActive(true);
}

void RB_ItemCtrl::Update() {
    // Upgrade mode is polled each frame, which brings the banner back whenever the mode is on and
    // the banner hidden. Upgradebool must therefore be false by the next Update after UpgradeOff,
    // or the banner returns.
    if (GM && GM->Upgradebool && UpgradeOn && !UpgradeOn->ActiveSelf()) UpgradeOn->SetActive(true);
}

void RB_ItemCtrl::TutoPanel_Off() {
    if (TutoPanel) TutoPanel->SetActive(false);
    SetRB_TutoCheck(1);
}

void RB_ItemCtrl::UpgradeOff() {
    if (UpgradeOn) UpgradeOn->SetActive(false);
}

void RB_ItemCtrl::ItemWarning_Ok() {
    if (ItemWarningPanel) ItemWarningPanel->SetActive(false);
}

void RB_ItemCtrl::ShowLimitWarning(int32_t maxcount) {
    if (ItemWarningPanel) ItemWarningPanel->SetActive(true);
    RB_Language_Ctrl* texts = RB_Language_Ctrl::instance;
    // The number goes between two translated pieces. Without the language texts the panel still
    // opens, with the text it had.
    if (ItemWarningText && texts)
        ItemWarningText->text = texts->ItemMaxstr_0 + std::to_string(maxcount) + texts->ItemMaxstr_1;
}

void RB_ItemCtrl::ShowUpgradeBanner(const std::string& text) {
    if (!UpgradeOn) return;
    UpgradeOn->SetActive(true);
    if (auto* label = UpgradeOn->GetComponentInChildren<Label>(true)) label->text = text;
}

// Exact matches, not thresholds: 1024 and 16384 both give 0, which callers read as no reward.
int32_t RB_TRewardCtrl::TicketsFor(int32_t amount) {
    switch (amount) {
        case 2048:
            return 3;
        case 4096:
            return 10;
        case 8192:
            return 30;
        default:
            return 0;
    }
}

void RB_TRewardCtrl::GlowbarFalse() {
    for (SceneObject* bar : glowbar)
        if (bar) bar->SetActive(false);
}

void RB_TRewardCtrl::TileGlowCheck(int32_t amount) {
    // Cleared before the amount is looked at, so a bar lit for an earlier tile does not stay on
    // beside the new one.
    GlowbarFalse();
    const int32_t tickets = TicketsFor(amount);
    if (tickets == 0) return;
    // 2048 gives bar 0 and 4096 gives bar 1; what is left can only be 8192, because other amounts
    // have returned above.
    const size_t bar = amount == 2048 ? 0 : amount == 4096 ? 1 : 2;
    if (TcountText) {
        TcountText->text = "+";
        TcountText->text += std::to_string(tickets);
    }
    if (bar < glowbar.size() && glowbar[bar]) glowbar[bar]->SetActive(true);
    if (TrewardPanel) TrewardPanel->SetActive(true);
}

void RB_TRewardCtrl::TileRewardGet(int32_t amount) {
    DataController* data = DataController::Of(GetEngine());
    // A balance of 5 and a tile of 4096 make 15. Nothing here remembers the payment, so a second
    // call with the same amount pays again; the board controller zeroes its maxtileAmount right
    // after the call.
    if (data) data->SetTicket(data->Ticket() + TicketsFor(amount));
    GlowbarFalse();
    ShowTickets();
    if (TrewardPanel) TrewardPanel->SetActive(false);
}

void RB_TRewardCtrl::ShowTickets() {
    DataController* data = DataController::Of(GetEngine());
    if (TotalTicketText && data) TotalTicketText->text = std::to_string(data->Ticket());
}

GROVANTA_REGISTER(RB_TotalItemCount) {
    r.Field("ItemText", &RB_TotalItemCount::ItemText);
    r.Field("TotalItem", &RB_TotalItemCount::TotalItem);
    r.Field("Maxcount", &RB_TotalItemCount::Maxcount);
    // Registered as a property because there is no field behind it: reads and writes go straight
    // to the preference store.
    r.Property("RemoveItemint", &RB_TotalItemCount::RemoveItemint, &RB_TotalItemCount::SetRemoveItemint);
    r.Op("TotalItemLoad", &RB_TotalItemCount::TotalItemLoad);
    r.Op("TotalItemSave", &RB_TotalItemCount::TotalItemSave);
    r.Op("StartDelay", &RB_TotalItemCount::StartDelay);
}

GROVANTA_REGISTER(RB_ItemCtrl) {
    r.Field("TutoPanel", &RB_ItemCtrl::TutoPanel);
    r.Field("UpgradeOn", &RB_ItemCtrl::UpgradeOn);
    r.Field("ItemWarningPanel", &RB_ItemCtrl::ItemWarningPanel);
    r.Field("ItemWarningText", &RB_ItemCtrl::ItemWarningText);
    r.Field("GM", &RB_ItemCtrl::GM);
    r.Property("RB_TutoCheck", &RB_ItemCtrl::RB_TutoCheck, &RB_ItemCtrl::SetRB_TutoCheck);
    r.Op("TutoPanel_Off", &RB_ItemCtrl::TutoPanel_Off);
    r.Op("UpgradeOff", &RB_ItemCtrl::UpgradeOff);
    r.Op("ItemWarning_Ok", &RB_ItemCtrl::ItemWarning_Ok);
}

GROVANTA_REGISTER(RB_TRewardCtrl) {
    r.Field("TotalTicketText", &RB_TRewardCtrl::TotalTicketText);
    r.Field("TcountText", &RB_TRewardCtrl::TcountText);
    r.Field("TrewardPanel", &RB_TRewardCtrl::TrewardPanel);
    r.Field("glowbar", &RB_TRewardCtrl::glowbar);
    r.Op("TileGlowCheck", &RB_TRewardCtrl::TileGlowCheck);
    r.Op("TileRewardGet", &RB_TRewardCtrl::TileRewardGet);
    r.Op("GlowbarFalse", &RB_TRewardCtrl::GlowbarFalse);
}

}  // namespace grovanta::slidingtile
