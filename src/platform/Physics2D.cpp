/*
 * Steps a Box2D world and keeps its bodies and the scene objects in agreement. A step has a fixed
 * order: moved static and kinematic objects are copied into Box2D, the world advances, awake
 * dynamic bodies are copied back to their objects, and then the contacts noted on the way are
 * handed to listeners. A component enters the world's list when its body is made and leaves it
 * when that body is destroyed, so the loops can use body_ without a null test. Objects hold angles
 * in degrees, Box2D in radians.
 */
#include "platform/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace grovanta::platform {

namespace {

// Degrees in one radian, about 57.3: Box2D angles are multiplied by it and object rotations
// divided by it, so 90 degrees becomes about 1.571.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

b2BodyType ToBox2D(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Make stores the component's own address in the body as a Rigidbody2D pointer, so the cast back
// must name that same type.
Rigidbody2D* Owner(b2Fixture* f) {
    return reinterpret_cast<Rigidbody2D*>(f->GetBody()->GetUserData().pointer);
}

}  // namespace

// Box2D calls its listener from inside the step, where nothing may change;
// the contacts that began are noted and told once the step is over.
struct PhysicsWorld2D::Impl : b2ContactListener {
    struct Began {
        Rigidbody2D* a;
        Rigidbody2D* b;
        bool triggerA, triggerB;
    };
    explicit Impl(const PhysicsWorldDef& def) : world(b2Vec2(0, def.gravityY)) {
        world.SetContactListener(this);
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        // Box2D owns the contact and may destroy it later, so the owners and sensor flags are
        // copied out instead of keeping the pointer.
        began.push_back({Owner(fa), Owner(fb), fa->IsSensor(), fb->IsSensor()});
    }

    b2World world;
    std::vector<Rigidbody2D*> bodies;  // in the order they were made, which is the world's own
    std::vector<Began> began;
};

PhysicsWorld2D::PhysicsWorld2D(const PhysicsWorldDef& def) : impl_(std::make_unique<Impl>(def)), def_(def) {}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Bodies still here belong to components that outlive the world; they forget it.
    for (Rigidbody2D* rb : impl_->bodies) {
        // The b2World frees its bodies when impl_ goes, after this loop. With both pointers null,
        // a later OnDestroy returns at once instead of reaching into a world that is gone.
        rb->body_ = nullptr;
        rb->world_ = nullptr;
    }
}

int32_t PhysicsWorld2D::BodyCount() const {
    return static_cast<int32_t>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(),
                                              [](Rigidbody2D* rb) { return rb->body_->IsEnabled(); }));
}

int32_t PhysicsWorld2D::AwakeCount() const {
    return static_cast<int32_t>(
        std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](Rigidbody2D* rb) {
            // Only dynamic bodies count here, so an awake kinematic one does not raise the number.
            return rb->body_->IsEnabled() && rb->body_->IsAwake() && rb->type == BodyType::Dynamic;
        }));
}

void PhysicsWorld2D::WakeAll() {
    for (Rigidbody2D* rb : impl_->bodies)
        if (rb->body_->IsEnabled()) rb->body_->SetAwake(true);
}

void PhysicsWorld2D::Advance(double seconds) {
    owed_ += seconds;
    int32_t steps = 0;
    // A hair under a whole step still counts: 1/60 s frames must give one step each, not
    // now and then none and then two, as the sum of the frame times drifts.
    const double slack = def_.stepSeconds * 1e-6;
    while (owed_ + slack >= def_.stepSeconds && steps < def_.maxStepsPerFrame) {
        owed_ -= def_.stepSeconds;
        Step();
        ++steps;
    }
    // With the default four steps, a 0.1 s frame owes six: four run and the two left over are
    // dropped. A 0.075 s frame owes four and a half, and the half step is kept for the next frame.
    if (steps == def_.maxStepsPerFrame && owed_ > def_.stepSeconds) owed_ = 0;
    // A step let through by the slack can leave owed_ a hair below zero; clearing it keeps those
    // shortfalls from adding up.
    if (owed_ < 0) owed_ = 0;
}

void PhysicsWorld2D::Step() {
    // What game code moved (the scanner going down, a trigger it placed) is where the body is.
    for (Rigidbody2D* rb : impl_->bodies) {
        // Dynamic bodies go the other way, from body to object. Game code that moves a dynamic
        // object has to call Teleport, or its awake body writes the old course back after the
        // step.
        if (rb->type == BodyType::Dynamic || !rb->body_->IsEnabled()) continue;
        const Vec3 at = rb->Object().WorldPosition();
        // Without this test each such body would be placed and woken again at every step, even
        // when its object stands still.
        if (at == rb->placed_ && rb->Object().rotation == rb->placedRotation_) continue;
        rb->placed_ = at;
        rb->placedRotation_ = rb->Object().rotation;
        rb->body_->SetTransform(b2Vec2(at.x, at.y), rb->placedRotation_ / kDegrees);
        rb->body_->SetAwake(true);
    }
    impl_->world.Step(static_cast<float>(def_.stepSeconds), def_.velocityIterations, def_.positionIterations);
    ++steps_;
    for (Rigidbody2D* rb : impl_->bodies) {
        // A sleeping body has not moved, so its object already stands where the last copy put it.
        if (rb->type != BodyType::Dynamic || !rb->body_->IsEnabled() || !rb->body_->IsAwake()) continue;
        const b2Vec2 p = rb->body_->GetPosition();
        SceneObject& o = rb->Object();
        // Box2D knows only x and y; the object's own depth is passed through unchanged.
        o.SetWorldPosition({p.x, p.y, o.WorldPosition().z});
        o.rotation = rb->body_->GetAngle() * kDegrees;
    }
    std::vector<Impl::Began> began;
    // Emptied before any listener runs, so contacts noted from here on go to a fresh list and not
    // into the one being walked.
    began.swap(impl_->began);
    auto live = [](Rigidbody2D* rb) {
        return rb->body_ && rb->body_->IsEnabled() && rb->IsActiveAndEnabled();
    };
    auto tell = [](Rigidbody2D& to, Rigidbody2D& other, bool trigger) {
        for (auto& c : to.Object().Components()) {
            auto* listener = dynamic_cast<ContactListener2D*>(c.get());
            if (!listener || !c->IsActiveAndEnabled()) continue;
            if (trigger)
                listener->OnTriggerEnter2D(other);
            else
                listener->OnCollisionEnter2D(other);
        }
    };
    for (const Impl::Began& b : began) {
        if (!live(b.a) || !live(b.b)) continue;
        // One trigger among the two is enough to make this a trigger contact for both sides.
        const bool trigger = b.triggerA || b.triggerB;
        tell(*b.a, *b.b, trigger);
        // The listeners on a have just run and may have switched either body off, so both are
        // checked again before b hears of it.
        if (live(b.a) && live(b.b)) tell(*b.b, *b.a, trigger);
    }
}

Rigidbody2D::~Rigidbody2D() { OnDestroy(); }

// Size, density and the other settings are read here, when the body is made; enabling it again
// later does not read them anew.
void Rigidbody2D::Make() {
    world_ = &GetEngine().Physics();
    b2BodyDef def;
    def.type = ToBox2D(type);
    // Noting the starting place keeps the first Step from taking it for a move.
    placed_ = Object().WorldPosition();
    placedRotation_ = Object().rotation;
    def.position.Set(placed_.x, placed_.y);
    def.angle = placedRotation_ / kDegrees;
    def.fixedRotation = fixedRotation;
    def.angularDamping = angularDamping;
    def.linearDamping = linearDamping;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->impl_->world.CreateBody(&def);
    b2PolygonShape box;
    // SetAsBox takes half extents, so a 1 by 1 box passes 0.5 and 0.5.
    box.SetAsBox(size.x / 2, size.y / 2);
    b2FixtureDef fixture;
    fixture.shape = &box;
    // Box2D derives a dynamic body's mass from this and the area: a 2 by 3 box of density 1 weighs
    // 6 kg.
    fixture.density = density;
    fixture.friction = friction;
    fixture.restitution = restitution;
    fixture.isSensor = isTrigger;
    body_->CreateFixture(&fixture);
    world_->impl_->bodies.push_back(this);
}

void Rigidbody2D::OnEnable() {
    if (!body_) {
        Make();
        return;
    }
    body_->SetEnabled(true);
    // The object may have moved while it was off. The body joins it there and loses the velocity
    // it had before.
    Teleport();
}

void Rigidbody2D::OnDisable() {
    // The body stays in the world and in its list while off, which is why the loops over the list
    // test IsEnabled.
    if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    // The destructor calls this too, so a second call must find the pointers null and do nothing.
    if (!body_ || !world_) return;
    world_->impl_->world.DestroyBody(body_);
    std::erase(world_->impl_->bodies, this);
    body_ = nullptr;
    world_ = nullptr;
}

void Rigidbody2D::Teleport() {
    if (!body_) return;
    placed_ = Object().WorldPosition();
    placedRotation_ = Object().rotation;
    body_->SetTransform(b2Vec2(placed_.x, placed_.y), placedRotation_ / kDegrees);
    body_->SetLinearVelocity(b2Vec2(0, 0));
    body_->SetAngularVelocity(0);
    body_->SetAwake(true);
}

Vec2 Rigidbody2D::Velocity() const {
    if (!body_) return {};
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

float Rigidbody2D::Mass() const { return body_ ? body_->GetMass() : 0.0f; }

bool Rigidbody2D::Awake() const { return body_ && body_->IsAwake(); }

GROVANTA_REGISTER(Rigidbody2D) {
    using R = Rigidbody2D;
    r.Field("type", &R::type);
    r.Field("size", &R::size);
    r.Field("density", &R::density);
    r.Field("friction", &R::friction);
    r.Field("restitution", &R::restitution);
    r.Field("isTrigger", &R::isTrigger);
    r.Field("fixedRotation", &R::fixedRotation);
    r.Field("angularDamping", &R::angularDamping);
    r.Field("linearDamping", &R::linearDamping);
    // Mass and Awake are asked of the body, so there is no field to set; without a body they give
    // 0 and false.
    r.ReadOnly("mass", &R::Mass);
    r.ReadOnly("awake", &R::Awake);
}

}  // namespace grovanta::platform
