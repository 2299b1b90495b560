#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Services.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace grovanta {

namespace platform {
class Button;
class Label;
}  // namespace platform

class GiftboxTimer_Ctrl;

// The gift box: from tree level 7 on, 30 to 60 seconds into a start of the
// main screen, a box drops onto the board if a gift-box key is left. Tapped,
// it offers one of five bundles for a video; after the video only the take
// button leads on. It sits on the gift-box keys' object, whose child 0 is the
// box. A bundle earned by a video and not yet taken is kept in the store, so
// a game that ends before the take shows it again at the next start.
class GiftboxLoad_Ctrl : public platform::Component, public GiftBox {
  public:
    GROVANTA_COMPONENT(GiftboxLoad_Ctrl)

    float giftTimer = 0;    // seconds left until the box shows
    bool giftbool = false;  // the countdown runs
    platform::SceneObject* GiftPopupPanel = nullptr;
    // One picture per bundle: its children are the items in the order diamonds,
    // tickets, blue potions, red potions, each an icon and its amount's label.
    std::vector<platform::SceneObject*> giftbar;
    int32_t rewardNum = 0;
    std::vector<int32_t> dia, tket, blue, red;  // per bundle
    platform::Button* BackBtn = nullptr;
    platform::SceneObject* AdsBtn = nullptr;
    platform::SceneObject* RewardBtn = nullptr;
    platform::Component* adManager = nullptr;

    // The store's key of the bundle a video earned and the player has not taken yet.
    static constexpr const char* kPendingKey = "GiftboxReward_Pending";
    static constexpr int kBundles = 5;
    static constexpr int kItems = 4;  // diamonds, tickets, blue potions, red potions

    // The start step; the store runs it again when tree level 7 is first reached.
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // A second after a start: the countdown runs from level 7 on while a key is left.
    void KeycountCheck_Delay();
    // The box tapped: the popup.
    void giftbox_Btn();
    // The video button.
    void giftbox_AdsBtn();
    // The code-12 video was watched: the bundle is earned, and only the take button leads on.
    void giftbox_AdsComplete() override;
    // Take all.
    void giftbox_RewardBtn();
    // The back button: the popup and the box go, without a reward.
    void giftbox_Close();
    // A bundle is earned and waits to be taken.
    bool Earned() const { return earned_; }

    void StartGiftBox() override { Start(); }

  private:
    platform::SceneObject* Box() const;
    // Shows giftbar[rewardNum] only.
    void ShowBundle();
    // The popup's face before the video (true) or after it.
    void ShowOffer(bool offer);
    // The amounts' labels from dia, tket, blue and red; once, they change only with the tuning.
    void WriteAmounts();
    bool ValidBundle(int32_t k) const;
    GiftboxTimer_Ctrl* Keys();

    bool earned_ = false;
    bool amountsWritten_ = false;
};

// The box's entrance: each time it is shown it drops onto the board and
// bounces to rest, then hops now and then, so a player notices it.
class GiftboxBounce : public platform::Component {
  public:
    GROVANTA_COMPONENT(GiftboxBounce)

    float dropHeight = 260;  // pixels above its place it falls from
    float dropSeconds = 0.9f;
    float hopHeight = 14;  // the idle hop
    float hopSeconds = 0.4f;
    float hopEvery = 2.5f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    float restY_ = 0;
    float t_ = 0;
    bool haveRest_ = false;
};

}  // namespace grovanta
