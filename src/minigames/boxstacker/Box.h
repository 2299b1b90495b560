#pragma once

#include "platform/Component.h"
#include "platform/Physics2D.h"

namespace grovanta {

class BoxGameController;
class SoundController;

// One box of the pool: a point the first time it touches anything, and the
// end of the game when it falls into a zone.
class Box : public platform::Component, public platform::ContactListener2D {
  public:
    GROVANTA_COMPONENT(Box)

    static constexpr const char* kTag = "Box";
    static constexpr const char* kOutOfBoundsTag = "OutOfBounds";
    static constexpr const char* kScannerTag = "Scanner";
    // A box that fell into a zone leaves play this long after.
    static constexpr double kRemoveSeconds = 2;

    BoxGameController* gameController = nullptr;
    SoundController* soundController = nullptr;
    bool collidedState = false;

    void Awake() override;
    void OnEnable() override;
    void OnCollisionEnter2D(platform::Rigidbody2D& other) override;
    void OnTriggerEnter2D(platform::Rigidbody2D& other) override;
};

// Finds the top of the pile after an extra life: it sinks with the view and
// stops at the first thing it meets, or low over the ground.
class HeightScanner : public platform::Component, public platform::ContactListener2D {
  public:
    GROVANTA_COMPONENT(HeightScanner)

    // Below this height there is no pile to find: the ground is the top.
    static constexpr float kFloor = 1.7f;

    BoxGameController* gameController = nullptr;

    void Update() override;
    void OnTriggerEnter2D(platform::Rigidbody2D& other) override;
};

}  // namespace grovanta
