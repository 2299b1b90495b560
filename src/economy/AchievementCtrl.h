#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Services.h"
#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

class AchievementCtrl;

// One achievement: a counter of something the player does, five stars, and
// a threshold for the next star that triples with every star claimed. A
// claim pays diamonds, twice as many after a video. The counter keeps
// running after a claim; a row's buttons come on again at its next count.
//
// Stored under the row's `myname`: "_level" (stars claimed), "_max" and
// "_current" (decimal texts), and "_ads", 1 while a watched video's doubling
// waits for the claim, so a game ended in between still pays it double.
class AchieMyLevelCtrl : public platform::Component {
  public:
    GROVANTA_COMPONENT(AchieMyLevelCtrl)
    using SceneObject = platform::SceneObject;
    using Label = platform::Label;
    using Button = platform::Button;

    // Stars a row has; after the last claim nothing more can be claimed.
    static constexpr int32_t kStars = 5;

    platform::Color upgradableColor{1, 0.92f, 0.016f, 1};
    platform::Color notupgradableColor{1, 1, 1, 1};
    platform::Color clearedColor{0.5f, 0.5f, 0.5f, 1};
    platform::Slider* slider = nullptr;
    int32_t level = 0;
    int32_t current = 0;
    int32_t max = 3;
    int32_t startMax = 3;
    int32_t costPow = 3;
    std::string myname;
    Label* currentText = nullptr;
    Label* RewardText = nullptr;
    Label* myTitleText = nullptr;
    int32_t RewardDia = 2;
    Button* ReBtn = nullptr;
    Button* AdsBtn = nullptr;
    SceneObject* ReBtn_On = nullptr;
    SceneObject* ReBtn_Off = nullptr;
    SceneObject* AdBtn_On = nullptr;
    SceneObject* AdBtn_Off = nullptr;
    SceneObject* StarClear = nullptr;
    std::array<SceneObject*, kStars> StarList{};
    bool adsbool = false;

    void Awake() override;
    void Start() override;
    // The stored counter, threshold and stars, once (a row on a hidden panel
    // wakes only when it is first shown, so the panel reads its rows itself).
    void Load();
    // The buttons, stars and reward as the stored counter and stars give
    // them; once, when the panel starts (its rows may still be hidden then).
    void StartRow();

    // The counter and its bar; run whenever the counter or the threshold changes.
    void UpdateUI();
    void RewardGetCheck();
    void StarCountCheck();
    void LvUpRewardDia();
    void RewardGetBtn();
    void PurchaseItem();
    void AdsViewBtn();
    void AdsRewardOn();
    void CountPlus();
    void UpdateUpgrade();

    // The counter += amount, saved, and the buttons come on if a star is due.
    void Count(int32_t amount);
    // Whether a star can be claimed now (its buttons are on).
    bool Claimable() const;

  private:
    void Save();
    void ShowButtons(bool on);
    AchievementCtrl* Panel() const;
    bool loaded_ = false;
    bool rowStarted_ = false;
};

// The achievement panel: the nine rows by counter number, the glow on the
// main screen's button while a reward is ready, and the counting the other
// parts of the game ask for through the achievements service.
class AchievementCtrl : public platform::Component, public Achievements {
  public:
    GROVANTA_COMPONENT(AchievementCtrl)
    using SceneObject = platform::SceneObject;

    static constexpr size_t kRows = 9;
    // The one of the running scene, from its creation until it goes.
    static AchievementCtrl* instance;

    SceneObject* AchievementPanel = nullptr;
    std::vector<AchieMyLevelCtrl*> myLevelCtrl = std::vector<AchieMyLevelCtrl*>(kRows, nullptr);
    SceneObject* BtnGlow = nullptr;
    platform::Label* MainTitleText = nullptr;
    // The row whose video was asked for last; its reward is doubled when the video is watched.
    AchieMyLevelCtrl* achiMyLevelCtrl = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void AchievementPanel_Open();
    void AchievementPanel_Close();
    void BoxMiniGameVideoCheck();
    void CurrentPlus_0() { CurrentPlus(0, 1); }
    void CurrentPlus_1() { CurrentPlus(1, 1); }
    void CurrentPlus_2(int32_t amount) { CurrentPlus(2, amount); }
    void CurrentPlus_3() { CurrentPlus(3, 1); }
    void CurrentPlus_4() { CurrentPlus(4, 1); }
    void CurrentPlus_5() { CurrentPlus(5, 1); }
    void CurrentPlus_6() { CurrentPlus(6, 1); }
    void CurrentPlus_7() { CurrentPlus(7, 1); }
    void CurrentPlus_8() { CurrentPlus(8, 1); }
    // Every row's counter, bar and reward as they stand (the panel's refresh).
    void RefreshRows();

    // Achievements
    void CurrentPlus(int32_t counter, int32_t amount) override;
    void AdsRewardOn() override;

    // The glow on the main screen's button: shown while any row can be claimed.
    void GlowCheck();
    void ShowGlow();

  private:
    bool openedByPlayer_ = false;
};

}  // namespace grovanta
