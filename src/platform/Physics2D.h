#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Geometry.h"

class b2Body;

namespace grovanta::platform {

class Rigidbody2D;

// What a component hears of the contacts of the body on its object. Contacts
// are told after the physics step that began them, never from inside it, so
// a listener may move, switch off or destroy bodies as it likes.
class ContactListener2D {
  public:
    virtual ~ContactListener2D() = default;
    // Two solid bodies began to touch.
    virtual void OnCollisionEnter2D(Rigidbody2D&) {}
    // This body began to overlap a trigger (`other` is the trigger), or, on a
    // trigger, a body began to overlap it (`other` is that body).
    virtual void OnTriggerEnter2D(Rigidbody2D&) {}
};

// The world's fixed values, as Box2D's own world definition holds them.
struct PhysicsWorldDef {
    float gravityY = -9.81f;  // metres per second squared, up is positive
    double stepSeconds = 1.0 / 60;
    int32_t velocityIterations = 8;
    int32_t positionIterations = 3;
    // A slow window frame runs at most this many steps; the rest of its time is dropped,
    // so a stall never snowballs into a longer frame.
    int32_t maxStepsPerFrame = 4;
};

// The 2D physics of a scene (Box2D): bodies in metres, stepped at a fixed
// rate on the game's frames, so the same taps at the same frames always give
// the same world. The engine owns one per scene, made by the first body.
class PhysicsWorld2D {
  public:
    explicit PhysicsWorld2D(const PhysicsWorldDef& def = {});
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    const PhysicsWorldDef& Def() const { return def_; }
    // Runs the fixed steps that `seconds` of game time owe (the remainder is
    // kept for the next frame), each followed by the contacts it began.
    void Advance(double seconds);
    // One fixed step and its contacts.
    void Step();
    uint64_t Steps() const { return steps_; }
    // Bodies that take part (on an active object, switched on), and of those the ones awake.
    int32_t BodyCount() const;
    int32_t AwakeCount() const;
    // Wakes every body, as a landing wakes the pile it lands on.
    void WakeAll();

  private:
    friend class Rigidbody2D;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    PhysicsWorldDef def_;
    double owed_ = 0;
    uint64_t steps_ = 0;
};

enum class BodyType { Static, Kinematic, Dynamic };

// A body with one box collider, on a world object whose position is in
// metres. A dynamic body moves its object; a static or kinematic one follows
// its object wherever game code puts it. The body is made when the object is
// first active, switched off while it is inactive, and goes with it.
class Rigidbody2D : public Component {
  public:
    GROVANTA_COMPONENT(Rigidbody2D)

    BodyType type = BodyType::Dynamic;
    Vec2 size{1, 1};    // the box, metres
    float density = 1;  // kilograms per square metre
    float friction = 0.6f;
    float restitution = 0;
    bool isTrigger = false;
    bool fixedRotation = false;
    // How quickly spinning and sliding die away by themselves, per second.
    float angularDamping = 0;
    float linearDamping = 0;

    ~Rigidbody2D() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Puts the body where its object stands now, unmoving (a dynamic body
    // placed by game code, as a dropped box is).
    void Teleport();
    Vec2 Velocity() const;
    float Mass() const;
    bool Awake() const;

  private:
    friend class PhysicsWorld2D;
    void Make();
    b2Body* body_ = nullptr;
    PhysicsWorld2D* world_ = nullptr;
    // Where game code last put a static or kinematic object, so the body follows only a move.
    Vec3 placed_;
    float placedRotation_ = 0;
};

}  // namespace grovanta::platform
