#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Services.h"
#include "platform/BigInteger.h"
#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// The player level: a point of experience for every tree made with the create
// button, a level-up when the experience reaches the threshold (which then
// triples), diamonds for each level-up, doubled by a video, and the hint,
// share and review prompts at their levels.
class MyLevelCtrl : public platform::Component, public PlayerLevel {
  public:
    GROVANTA_COMPONENT(MyLevelCtrl)
    using BigInteger = platform::BigInteger;
    using SceneObject = platform::SceneObject;
    using Label = platform::Label;

    static constexpr const char* kReviewKey = "ReviewYesCheck";

    platform::Color upgradableColor{1, 0.92f, 0.016f, 1};
    platform::Color notupgradableColor{1, 1, 1, 1};
    platform::Color clearedColor{0.5f, 0.5f, 0.5f, 1};
    platform::Slider* slider = nullptr;
    int32_t level = 1;
    BigInteger current;
    BigInteger max;
    int32_t startMax = 3;
    int32_t costPow = 3;
    std::string myname;
    Label* currentText = nullptr;
    Label* levelText = nullptr;
    Label* popupLvText = nullptr;
    Label* TLvdiaText = nullptr;
    SceneObject* TLvUpPanel = nullptr;
    std::vector<SceneObject*> TLvBtnList;
    SceneObject* ShareReviewPanel = nullptr;
    SceneObject* MiniGameFinger = nullptr;
    int32_t RewardDia = 0;
    std::string defaultStoreUrl;

    void Awake() override;
    // A level-up reward still owed from an earlier screen opens its popup again.
    void Start() override;
    // Only the keyboard's M: the labels are written when what they show changes.
    void Update() override;
    void OnDestroy() override;

    void UpdateUI();
    void PurchaseItem() override;
    void LvUpRewardDia();
    void LvupPopup();
    void LvUpReward_OkBtn();
    void LvUpReward_AdsBtn();
    void Reward_LvupPopup() override;
    void LvUpReward_ReOkBtn();
    void Share_Yes();
    void Review_Yes();
    void ShareReview_No();
    void UpdateUpgrade();
    void ReviewWindowOpen() override;

  private:
    void Save();
    // The share-and-review panel with only prompt `child` shown.
    void ShowPrompt(size_t child);
    // The diamonds a level-up to `level` pays.
    int32_t RewardForLevel() const;
    // What a level shows besides its reward: the minigame hint, the share and review prompts.
    void LevelPrompts();
    void ShowButtons(bool beforeVideo);
    void PayDiamonds(int32_t amount);
    void ShowReward();
    // The stored reward of a level-up whose popup has not paid it yet.
    std::string OwedKey() const { return myname + "_rewardOwed"; }
};

}  // namespace grovanta
