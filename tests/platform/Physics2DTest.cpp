#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Physics2D.h"

using namespace grovanta::platform;

namespace {

std::vector<std::string> heard;

// Writes down what its body hears, and when in the frame.
struct Listener : Component, ContactListener2D {
    GROVANTA_COMPONENT(Listener)
    std::string who;
    explicit Listener(std::string w = "box") : who(std::move(w)) {}
    void OnCollisionEnter2D(Rigidbody2D& other) override {
        heard.push_back(who + " hits " + other.Object().name);
    }
    void OnTriggerEnter2D(Rigidbody2D& other) override {
        heard.push_back(who + " enters " + other.Object().name);
    }
};

// Marks the per-frame step and a routine, to place the contacts between them.
struct FrameMarks : Component {
    GROVANTA_COMPONENT(FrameMarks)
    void Update() override { heard.push_back("update"); }
    void Start() override {
        StartRoutine([]() -> Routine {
            for (;;) {
                co_await NextFrame();
                heard.push_back("routine");
            }
        }());
    }
};

struct Physics2D : ::testing::Test {
    MemoryPreferenceStore prefs;
    VirtualDeviceClock clock{DateTime{2026, 1, 1, 0, 0, 0}};
    Engine engine{EngineServices{&prefs, &clock, 7}};
    SceneObject* box = nullptr;
    void SetUp() override {
        heard.clear();
        engine.RegisterScene("Test", [this](Engine& e) {
            SceneObject* ground = e.CreateObject("Ground");
            ground->position = {0, -0.5f, 0};
            auto* floor = ground->AddComponent<Rigidbody2D>();
            floor->type = BodyType::Static;
            floor->size = {4, 1};
            SceneObject* zone = e.CreateObject("Zone");
            zone->position = {0, -20, 0};
            auto* sensor = zone->AddComponent<Rigidbody2D>();
            sensor->type = BodyType::Static;
            sensor->isTrigger = true;
            sensor->size = {100, 1};
            zone->AddComponent<Listener>("zone");
            box = e.CreateObject("Box");
            box->position = {0, 3, 0};
            box->AddComponent<Rigidbody2D>()->size = {1, 1};
            box->AddComponent<Listener>("box");
            e.CreateObject("Marks")->AddComponent<FrameMarks>();
        });
        engine.LoadSceneNow("Test");
    }
};

TEST_F(Physics2D, ABoxFallsLandsOnceAndComesToRestOnTheGround) {
    engine.RunFrames(180);
    int hits = 0;
    for (const std::string& line : heard) hits += line == "box hits Ground";
    EXPECT_EQ(hits, 1);
    EXPECT_NEAR(box->WorldPosition().y, 0.5f, 0.02f);
    EXPECT_NEAR(box->rotation, 0, 0.01f);
    EXPECT_EQ(engine.PhysicsIfAny()->BodyCount(), 3);
}

// The contacts a step began are told after the frame's per-frame steps and
// before its routines, once the step is over.
TEST_F(Physics2D, ContactsAreToldBetweenTheFramesStepsAndItsRoutines) {
    for (int i = 0; i < 120; ++i) {
        engine.RunFrames(1);
        bool landed = false;
        for (const std::string& line : heard) landed = landed || line == "box hits Ground";
        if (landed) break;
        heard.clear();
    }
    const std::vector<std::string> frame = heard;
    ASSERT_GE(frame.size(), 3u);
    EXPECT_EQ(frame[0], "update");
    EXPECT_EQ(frame[1], "box hits Ground");
    EXPECT_EQ(frame.back(), "routine");
}

// A box that falls past the ground's edge enters the trigger below: both sides hear it.
TEST_F(Physics2D, ATriggerAndTheBodyEnteringItBothHearOfIt) {
    box->position = {5, 3, 0};
    box->GetComponent<Rigidbody2D>()->Teleport();
    engine.RunFrames(240);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "box enters Zone"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "zone enters Box"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "box hits Ground"), 0);
}

// The world steps at 60 Hz whatever the frames are: two steps in a frame of
// 1/30 s, one in each of 1/60 s, and at most four in a stalled frame.
TEST_F(Physics2D, StepsAtAFixedRateOnTheFrames) {
    PhysicsWorld2D& world = *engine.PhysicsIfAny();
    const struct {
        double frame;
        uint64_t steps;
    } cases[] = {{1.0 / 60, 1}, {1.0 / 30, 2}, {1.0 / 120, 0}, {1.0 / 120, 1}, {1.0, 4}};
    for (const auto& c : cases) {
        const uint64_t before = world.Steps();
        engine.Step(c.frame);
        EXPECT_EQ(world.Steps() - before, c.steps) << c.frame;
    }
    // A thousand frames of 1/60 s: a thousand steps, however the sum of the frame times rounds.
    const uint64_t before = world.Steps();
    engine.RunFrames(1000);
    EXPECT_EQ(world.Steps() - before, 1000u);
}

// A switched-off body takes no part, and comes back where its object was put.
TEST_F(Physics2D, AnInactiveBodyIsOutOfTheWorldAndComesBackWhereItsObjectIs) {
    engine.RunFrames(120);
    box->SetActive(false);
    EXPECT_EQ(engine.PhysicsIfAny()->BodyCount(), 2);
    box->position = {1, 6, 0};
    box->SetActive(true);
    EXPECT_EQ(engine.PhysicsIfAny()->BodyCount(), 3);
    engine.RunFrames(1);
    EXPECT_NEAR(box->WorldPosition().x, 1, 1e-4f);
    EXPECT_LT(box->WorldPosition().y, 6);
    EXPECT_GT(box->WorldPosition().y, 5.9f);
}

// A scene load starts without a world: every body went with its object.
TEST_F(Physics2D, ASceneLoadLeavesNoWorldBehind) {
    engine.RunFrames(10);
    engine.RegisterScene("Empty", [](Engine&) {});
    engine.LoadSceneNow("Empty");
    EXPECT_EQ(engine.PhysicsIfAny(), nullptr);
}

}  // namespace
