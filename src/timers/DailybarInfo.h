#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// One day bar of the daily panel: its caption, its gift as shown, and whether
// its gift was taken (stored under daystr + "_Typeint").
class DailybarInfo : public platform::Component {
  public:
    GROVANTA_COMPONENT(DailybarInfo)
    enum class ItemType : int32_t { Blue = 0, Dia = 1 };
    enum class RewardType : int32_t { Idle = 0, Clear = 1 };

    ItemType itemType = ItemType::Blue;
    RewardType rewardType = RewardType::Idle;
    int32_t Typeint = 0;
    platform::Color RewardColor{1, 1, 1, 1};
    std::string daystr;
    platform::Label* dayText = nullptr;
    int32_t rewardcount = 0;
    platform::Label* rewardcountText = nullptr;
    // Shown while the gift is taken (the panel's mark on a claimed day).
    platform::SceneObject* clearMark = nullptr;

    void Awake() override;
    void LoadDailybar();
    void ClearDailybar();
    void ResetDailybar();

    std::string Key() const { return daystr + "_Typeint"; }
};

}  // namespace grovanta
