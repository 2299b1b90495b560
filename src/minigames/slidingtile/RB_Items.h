#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace grovanta::platform {
class Label;
class SceneObject;
}  // namespace grovanta::platform

namespace grovanta::slidingtile {

class RB_GameManager;

// The items used in the current game, kept across launches, and the eraser's
// in-progress flag.
class RB_TotalItemCount : public platform::Component {
  public:
    GROVANTA_COMPONENT(RB_TotalItemCount)
    static constexpr const char* kTotalKey = "RB_TOTAL_ItemCount";
    static constexpr const char* kRemoveKey = "RB_RemoveItem";
    static RB_TotalItemCount* instance;

    platform::Label* ItemText = nullptr;
    int32_t TotalItem = 0;
    int32_t Maxcount = 3;

    int32_t RemoveItemint() const;
    void SetRemoveItemint(int32_t value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void StartDelay() { TotalItemLoad(); }
    void TotalItemLoad();
    void TotalItemSave();

  private:
    void ShowItems();
};

// The item panels around the board: the tutorial, the upgrade banner, the limit warning.
class RB_ItemCtrl : public platform::Component {
  public:
    GROVANTA_COMPONENT(RB_ItemCtrl)
    static constexpr const char* kTutoKey = "RB_TutoCheck";

    platform::SceneObject* TutoPanel = nullptr;
    platform::SceneObject* UpgradeOn = nullptr;
    platform::SceneObject* ItemWarningPanel = nullptr;
    platform::Label* ItemWarningText = nullptr;
    RB_GameManager* GM = nullptr;

    int32_t RB_TutoCheck() const;
    void SetRB_TutoCheck(int32_t value);

    void Start() override;
    void Update() override;
    void TutoPanel_Off();
    void UpgradeOff();
    void ItemWarning_Ok();
    // The limit warning: "Items available per game" + Maxcount + "count exceed".
    void ShowLimitWarning(int32_t maxcount);
    // The banner's text (Upgradestr_0 or Upgradestr_1) and the banner shown.
    void ShowUpgradeBanner(const std::string& text);
};

// The ticket reward panel, paid at restart for the highest milestone reached.
class RB_TRewardCtrl : public platform::Component {
  public:
    GROVANTA_COMPONENT(RB_TRewardCtrl)

    platform::Label* TotalTicketText = nullptr;
    platform::Label* TcountText = nullptr;
    platform::SceneObject* TrewardPanel = nullptr;
    std::vector<platform::SceneObject*> glowbar;

    // The tickets a milestone pays: 3 for 2048, 10 for 4096, 30 for 8192, else 0.
    static int32_t TicketsFor(int32_t amount);
    void TileGlowCheck(int32_t amount);
    void TileRewardGet(int32_t amount);
    void GlowbarFalse();
    void ShowTickets();
};

}  // namespace grovanta::slidingtile
