#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace grovanta {

namespace platform {
class Label;
class Random;
class AudioSource;
}  // namespace platform

// One segment of the roulette wheel.
struct BonusItem {
    int32_t ID = 0;
    float ProbabilityPercent = 0;
    float Angle = 0;  // where the segment sits, clockwise from the top: 0, 60 … 300
    float Percent() const { return ProbabilityPercent / 100.f; }
    bool operator<(const BonusItem& other) const { return Percent() < other.Percent(); }
};

// The weighted choice of the wheel; no state of its own.
struct ProbabilityController {
    // Sorts `items` by weight, largest first, and picks one by weight with `r`
    // in [0, 1]; the index into the sorted items. Throws "Overall probability
    // is greater than 1" when the weights add up to more than 100 %.
    static size_t ChoiceRandom(std::vector<BonusItem>& items, float r);
    // The same choice over plain probabilities, in their order.
    static size_t GetRandom(const std::vector<float>& probability, float r);
};

// The diamonds a segment pays and the text of its prize, by its angle; none for an angle off the wheel.
struct RoulettePrize {
    int32_t diamonds;
    const char* text;
};
std::optional<RoulettePrize> PrizeAt(float angle);

// The wheel: the spin to the chosen segment, the turning arrow with its
// ticks, and the prize, paid when the player takes it. A prize shown but not
// yet taken is kept in the store, so a game that ends before the press still
// pays it at the next start.
class DailyBonusController : public platform::Component {
  public:
    GROVANTA_COMPONENT(DailyBonusController)

    std::vector<BonusItem> BonusItems;
    platform::SceneObject* Arrow = nullptr;
    std::string SpineSound = "Click";
    std::string ChoiceEndedSound = "Chime";
    bool Buttonbool = false;
    platform::SceneObject* Pointer = nullptr;
    platform::SceneObject* RouleRewardButton = nullptr;
    platform::SceneObject* SpineButton = nullptr;
    platform::SceneObject* BackButton = nullptr;
    platform::Label* RouleRewardText = nullptr;
    platform::SceneObject* DiaIcon = nullptr;
    int32_t RouletteDia = 0;
    float TestFloat = 0;
    float speed = 10;  // degrees a second the arrow keeps above the angle still to turn
    platform::AudioSource* audioSource = nullptr;

    // The store's key of a prize won and not yet taken.
    static constexpr const char* kPendingKey = "RouletteDia_Pending";

    void Start() override;
    void ChoiceRandom();
    void ButtonOff();
    void EndRandomChoice();
    void RouletteReward();
    void RouletteReward_Ok();
    // The arrow's angle now, degrees counter-clockwise.
    float ArrowAngle() const;

  private:
    platform::Routine RotateToAngle(float currentAngle, float targetAngleValue, float turnSpeed,
                                    std::function<void()> endFired);
    void SetButtons(bool interactable);
    void PlaySound(const std::string& clip);
};

// The arrow's tick: it fires its "ArrowTrigger" animation each time its tip
// passes one of the wheel's pegs (the objects tagged "rouletteColl").
class ArrowAniCtrl : public platform::Component {
  public:
    GROVANTA_COMPONENT(ArrowAniCtrl)
    static constexpr const char* kPegTag = "rouletteColl";
    static constexpr const char* kTrigger = "ArrowTrigger";
    std::vector<platform::SceneObject*> pegs;  // at their angles on the wheel, by their rotation
    float tickSeconds = 0.08f;
    float tickSwell = 0.06f;  // how much bigger the arrow is at a tick
    int32_t ticks = 0;  // triggers fired so far

    void Update() override;
    // A collider touched: only the wheel's pegs tick the arrow.
    void OnTrigger(platform::SceneObject& other);
    void SetTrigger(const std::string& trigger);

  private:
    float lastAngle_ = 0;
    float tickLeft_ = 0;
};

}  // namespace grovanta
