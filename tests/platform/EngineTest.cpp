/*
 * Runs an Engine frame by frame and checks the order in which it calls game code. Small components
 * write to the shared trace, the engine is stepped by 1/60 s, and the trace is compared with the
 * expected calls. The tests cover component life from awake to destroy, routines and delayed
 * calls, preference writes grouped into one commit per frame, objects carried over between scenes,
 * and contacts of Iso triggers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Iso.h"
#include "platform/DeviceClock.h"
#include "platform/MemoryPreferenceStore.h"

using namespace grovanta::platform;

namespace {

std::vector<std::string> trace;

struct Recorder : Component {
    GROVANTA_COMPONENT(Recorder)
    std::string tagName;
    explicit Recorder(std::string t = "r") : tagName(std::move(t)) {}
    void Awake() override { trace.push_back(tagName + ":awake"); }
    void OnEnable() override { trace.push_back(tagName + ":enable"); }
    void Start() override { trace.push_back(tagName + ":start"); }
    void Update() override { trace.push_back(tagName + ":update"); }
    void OnDisable() override { trace.push_back(tagName + ":disable"); }
    void OnDestroy() override { trace.push_back(tagName + ":destroy"); }
};

struct Fixture : ::testing::Test {
    MemoryPreferenceStore prefs;
    VirtualDeviceClock clock{DateTime{2026, 1, 1, 0, 0, 0}};
    Engine engine{EngineServices{&prefs, &clock, 7}};
    // The trace is shared by the whole file and outlives a test, so leftovers must go before
    // anything is loaded.
    void SetUp() override { trace.clear(); }
    // Builds a one-off scene from a lambda and loads it.
    void Load(std::function<void(Engine&)> build, const std::string& name = "Test") {
        engine.RegisterScene(name, std::move(build));
        engine.LoadSceneNow(name);
    }
};

// frames points to a vector of the test, which must outlive the routine. The frame number is read
// after the wait, so it is the frame in which the routine resumed.
Routine WaitThenMark(double seconds, std::vector<uint64_t>* frames) {
    co_await Seconds(seconds);
    frames->push_back(Engine::Current()->FrameCount());
}

struct FrameOrderProbe : Component {
    GROVANTA_COMPONENT(FrameOrderProbe)
    bool armed = false;
    void Update() override {
        trace.push_back("update");
        if (armed) return;
        armed = true;
        // The lambda captures nothing, because the closure is gone after this statement while the
        // coroutine lives on; captures would dangle.
        StartRoutine([]() -> Routine {
            co_await NextFrame();
            trace.push_back("routine");
        }());
        StartRoutine([]() -> Routine {
            co_await EndOfFrame();
            trace.push_back("endofframe");
        }());
        Invoke([] { trace.push_back("delayed"); }, 0);
    }
};

// Writes a key at every point of the frame where game code runs.
struct FrameWriter : Component {
    GROVANTA_COMPONENT(FrameWriter)
    bool armed = false;
    std::vector<bool> grouped;
    // grouped is filled before the write, so it tells whether a transaction was already open. The
    // value is the frame number, by which a test can see the frame of the last write to a key.
    void Write(const std::string& key) {
        PreferenceStore& prefs = GetEngine().Prefs();
        grouped.push_back(prefs.InTransaction());
        prefs.SetInt(key, static_cast<int32_t>(GetEngine().FrameCount()));
    }
    void Update() override {
        Write("update");
        if (armed) return;
        armed = true;
        // self is a parameter and not a capture: parameters are copied into the coroutine's frame,
        // while the closure object dies before the routine resumes.
        StartRoutine([](FrameWriter* self) -> Routine {
            co_await NextFrame();
            self->Write("routine");
        }(this));
        StartRoutine([](FrameWriter* self) -> Routine {
            co_await EndOfFrame();
            self->Write("endofframe");
        }(this));
        Invoke([this] { Write("delayed"); }, 0);
    }
};

}  // namespace

namespace {
struct Spawner : Component {
    GROVANTA_COMPONENT(Spawner)
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        Object().CreateChild("late")->AddComponent<Recorder>("late");
    }
};
}  // namespace

using EngineLifecycle = Fixture;

// Per-frame steps, routines, delayed calls and end-of-frame waits of one
// frame commit together at its end; the next frame is a commit of its own.
TEST_F(EngineLifecycle, AFramesWritesCommitOnceAtItsEnd) {
    Load([](Engine& e) { e.CreateObject("w")->AddComponent<FrameWriter>(); });
    auto* writer = engine.FindComponent<FrameWriter>();
    const int before = prefs.CommitCount();
    engine.Step(1.0 / 60);
    EXPECT_EQ(prefs.CommitCount(), before + 1);
    engine.Step(1.0 / 60);
    EXPECT_EQ(prefs.CommitCount(), before + 2);
    // update is written again in frame 2, while routine and delayed first run then. endofframe ran
    // in frame 1 and is not repeated, so it keeps 1.
    for (const char* key : {"update", "routine", "delayed"})
        EXPECT_EQ(*prefs.Committed().Find<int32_t>(key), 2) << key;
    EXPECT_EQ(*prefs.Committed().Find<int32_t>("endofframe"), 1);
    EXPECT_EQ(writer->grouped, std::vector<bool>(writer->grouped.size(), true));
    EXPECT_FALSE(prefs.InTransaction());
}

TEST_F(EngineLifecycle, SceneIsCreatedBeforeAnythingStarts) {
    Load([](Engine& e) {
        e.CreateObject("a")->AddComponent<Recorder>("a");
        e.CreateObject("b")->AddComponent<Recorder>("b");
    });
    // Each object is awake and enabled before the next, but no start runs until the whole scene
    // exists, so a Start can rely on objects built after its own. Starts belong to the load;
    // updates wait for the first step.
    std::vector<std::string> want{"a:awake", "a:enable", "b:awake", "b:enable", "a:start", "b:start"};
    EXPECT_EQ(trace, want);
    trace.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:update", "b:update"}));
}

namespace {
// No per-frame step of its own.
struct Quiet : Component {
    GROVANTA_COMPONENT(Quiet)
    void Start() override { trace.push_back("quiet:start"); }
};
// Its per-frame step comes from the recorder it is.
struct QuietRecorder : Recorder {
    GROVANTA_COMPONENT(QuietRecorder)
    QuietRecorder() : Recorder("derived") {}
};
}  // namespace

TEST_F(EngineLifecycle, OnlyComponentsWithAFrameStepAreVisitedEachFrameInCreationOrder) {
    SceneObject* late = nullptr;
    Load([&](Engine& e) {
        e.CreateObject("q1")->AddComponent<Quiet>();
        e.CreateObject("a")->AddComponent<Recorder>("a");
        e.CreateObject("q2")->AddComponent<Quiet>();
        e.CreateObject("d")->AddComponent<QuietRecorder>();
        late = e.CreateObject("late");
        late->SetActive(false);
    });
    // The components of late are not there yet: the four are two Quiet, one Recorder and one
    // QuietRecorder, which steps through the Update it inherits.
    EXPECT_EQ(engine.AllComponents().size(), 4u);
    EXPECT_EQ(engine.SteppingCount(), 2u);
    late->AddComponent<Quiet>();
    late->AddComponent<Recorder>("b");
    late->SetActive(true);
    trace.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"quiet:start", "b:start", "a:update", "derived:update", "b:update"}));
    engine.FindObject("a")->Destroy();
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine.SteppingCount(), 2u);
    trace.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(trace, (std::vector<std::string>{"derived:update", "b:update"}));
}

TEST_F(EngineLifecycle, FrameOrderIsUpdateRoutinesDelayedCallsEndOfFrame) {
    Load([](Engine& e) { e.CreateObject("p")->AddComponent<FrameOrderProbe>(); });
    engine.Step(1.0 / 60);  // arms everything during this frame's update
    // An end-of-frame wait ends within the frame that began it. NextFrame and a delay of 0 both
    // wait for the next frame, even though they were set up during this update.
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "endofframe"}));
    trace.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "routine", "delayed"}));
}

TEST_F(EngineLifecycle, ObjectCreatedMidFrameStartsNextFrame) {
    Load([](Engine& e) { e.CreateObject("s")->AddComponent<Spawner>(); });
    engine.Step(1.0 / 60);
    // Awake and enable still run in the frame that adds the component, but Start is held until the
    // next step, where it comes before the first update.
    EXPECT_EQ(trace, (std::vector<std::string>{"late:awake", "late:enable"}));
    trace.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(trace, (std::vector<std::string>{"late:start", "late:update"}));
}

TEST_F(EngineLifecycle, InactiveObjectGetsNoUpdateAndWakesOnActivation) {
    SceneObject* o = nullptr;
    Load([&](Engine& e) {
        o = e.CreateObject("o");
        o->AddComponent<Recorder>("o");
        o->SetActive(false);
    });
    engine.Step(1.0 / 60);
    // The object was switched off within the build, before its components were woken, so it leaves
    // no trace, not even awake.
    EXPECT_TRUE(trace.empty());
    o->SetActive(true);
    engine.Step(1.0 / 60);
    EXPECT_EQ(trace, (std::vector<std::string>{"o:awake", "o:enable", "o:start", "o:update"}));
    trace.clear();
    o->SetActive(false);
    engine.Step(1.0 / 60);
    // Switching off calls disable but not destroy, and the update of this frame no longer comes.
    EXPECT_EQ(trace, (std::vector<std::string>{"o:disable"}));
}

TEST_F(EngineLifecycle, DestroyedObjectGoesAtEndOfFrame) {
    SceneObject* o = nullptr;
    Load([&](Engine& e) {
        o = e.CreateObject("o");
        o->CreateChild("child")->AddComponent<Recorder>("c");
    });
    trace.clear();
    o->Destroy();
    EXPECT_NE(engine.FindObject("child"), nullptr);
    engine.Step(1.0 / 60);
    // Destroying the parent takes the child along. The child gets disable before destroy and no
    // further update in its last frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"c:disable", "c:destroy"}));
    EXPECT_EQ(engine.FindObject("o"), nullptr);
}

struct RoutineHost : Component {
    GROVANTA_COMPONENT(RoutineHost)
};

using EngineRoutines = Fixture;

TEST_F(EngineRoutines, WaitOfTwoTenthsResumesOnTwelfthFrame) {
    RoutineHost* host = nullptr;
    Load([&](Engine& e) { host = e.CreateObject("h")->AddComponent<RoutineHost>(); });
    std::vector<uint64_t> frames;
    engine.RunFrames(3);
    uint64_t startFrame = engine.FrameCount();
    host->StartRoutine(WaitThenMark(0.2, &frames));
    // 0.2 s is 12 frames of 1/60 s, so after 11 nothing may have happened yet.
    engine.RunFrames(11);
    EXPECT_TRUE(frames.empty());
    engine.Step(1.0 / 60);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], startFrame + 12);
}

TEST_F(EngineRoutines, RoutinesStopWhenOwnerIsDeactivated) {
    RoutineHost* host = nullptr;
    Load([&](Engine& e) { host = e.CreateObject("h")->AddComponent<RoutineHost>(); });
    std::vector<uint64_t> frames;
    host->StartRoutine(WaitThenMark(0.1, &frames));
    engine.RunFrames(2);
    host->Object().SetActive(false);
    // Switching on again does not revive the routine. It needed 6 frames, and 30 leave no doubt
    // that it is gone.
    host->Object().SetActive(true);
    engine.RunFrames(30);
    EXPECT_TRUE(frames.empty());
}

TEST_F(EngineRoutines, AwaitedRoutineRunsInlineThenCallerGoesOn) {
    RoutineHost* host = nullptr;
    Load([&](Engine& e) { host = e.CreateObject("h")->AddComponent<RoutineHost>(); });
    std::vector<uint64_t> frames;
    host->StartRoutine([](std::vector<uint64_t>* f) -> Routine {
        co_await WaitThenMark(0.1, f);
        co_await WaitThenMark(0.1, f);
    }(&frames));
    engine.RunFrames(13);
    EXPECT_EQ(frames.size(), 2u);
    // The second wait begins in the frame in which the first ends, so they are 6 frames apart with
    // none lost between.
    EXPECT_EQ(frames[1] - frames[0], 6u);
}

// Counts its live copies, so a copy released twice shows as a negative count.
struct Held {
    static inline int live = 0;
    Held() { ++live; }
    // With a copy constructor declared there is no implicit move, so moving a lambda that holds a
    // Held also makes a counted copy.
    Held(const Held&) { ++live; }
    ~Held() { --live; }
};

// A wait on a condition that holds something, as the game's web requests wait.
Routine WaitWhileHolding(const bool* done) {
    Held held;
    // held and its copy in the condition both live in the coroutine's frame, so destroying the
    // frame has to release both.
    auto ready = Until([held, done] { return *done; });
    co_await ready;
}

TEST_F(EngineRoutines, AConditionsHoldingsAreReleasedOnceWhetherItEndsOrItsOwnerGoes) {
    struct Case {
        const char* name;
        bool ownerGoesFirst;
    };
    for (const Case& c : {Case{"condition met", false}, Case{"owner destroyed while waiting", true}}) {
        SCOPED_TRACE(c.name);
        RoutineHost* host = nullptr;
        Load([&](Engine& e) { host = e.CreateObject("h")->AddComponent<RoutineHost>(); }, c.name);
        bool done = false;
        Held::live = 0;
        host->StartRoutine(WaitWhileHolding(&done));
        engine.RunFrames(2);
        EXPECT_GT(Held::live, 0);
        // There are two ways for the wait to end: the owner's going destroys a coroutine that is
        // still suspended, or the condition lets it run to its end.
        if (c.ownerGoesFirst)
            host->Object().Destroy();
        else
            done = true;
        engine.RunFrames(2);
        EXPECT_EQ(Held::live, 0);
    }
}

TEST_F(EngineRoutines, DelayedCallFiresOnceAndNotAfterCancel) {
    RoutineHost* host = nullptr;
    Load([&](Engine& e) { host = e.CreateObject("h")->AddComponent<RoutineHost>(); });
    int fired = 0, cancelled = 0;
    host->Invoke([&] { ++fired; }, 0.5);
    host->Invoke([&] { ++cancelled; }, 0.5, "later");
    host->CancelInvoke("later");
    // 0.5 s is 30 frames, so 29 is one short. The next 60 take in a second 0.5 s, which would show
    // a repeated call.
    engine.RunFrames(29);
    EXPECT_EQ(fired, 0);
    engine.RunFrames(60);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
}

namespace {
// Outlives scene loads; a second copy made by the next load removes itself.
struct Survivor : Component {
    GROVANTA_COMPONENT(Survivor)
    static inline Survivor* instance = nullptr;
    void Awake() override {
        if (instance && instance != this) {
            Object().Destroy();
            return;
        }
        instance = this;
        Object().CarryOver();
    }
    void OnDestroy() override {
        // The second copy also gets here, and without the check it would clear the pointer to the
        // one that stays.
        if (instance == this) instance = nullptr;
    }
};
}  // namespace

TEST_F(EngineLifecycle, CarriedOverObjectSurvivesLoadAndSecondCopyGoes) {
    auto build = [](Engine& e) {
        e.CreateObject("keeper")->AddComponent<Survivor>();
        e.CreateObject("plain");
    };
    engine.RegisterScene("Main", build);
    engine.RegisterScene("Other", build);
    engine.LoadSceneNow("Main");
    Survivor* first = Survivor::instance;
    ASSERT_NE(first, nullptr);
    engine.LoadScene("Other");
    // This one step has to cover both the load and the removal of the second keeper the builder
    // made, as the counts below follow directly.
    engine.Step(1.0 / 60);
    EXPECT_EQ(engine.SceneName(), "Other");
    EXPECT_EQ(Survivor::instance, first);
    int keepers = 0;
    for (auto& r : engine.Roots()) keepers += r->name == "keeper";
    EXPECT_EQ(keepers, 1);
    EXPECT_EQ(engine.FindComponentsByClass("Survivor").size(), 1u);
}

namespace {
struct ContactLog : Component {
    GROVANTA_COMPONENT(ContactLog)
    std::vector<std::string> events;
    // o is the other party of the contact, so the log holds its name and not that of this object.
    void OnIsoTriggerEnter(IsoObject& o) override { events.push_back("enter " + o.Object().name); }
    void OnIsoTriggerExit(IsoObject& o) override { events.push_back("leave " + o.Object().name); }
};
}  // namespace

TEST_F(EngineLifecycle, IsoTriggersReportEnterAndLeaveForAMovingObject) {
    IsoObject* mover = nullptr;
    ContactLog* still = nullptr;
    Load([&](Engine& e) {
        SceneObject* a = e.CreateObject("mover");
        mover = a->AddComponent<IsoObject>();
        SceneObject* b = e.CreateObject("still");
        auto* iso = b->AddComponent<IsoObject>();
        iso->isoX = 3;
        iso->isoY = 3;
        still = b->AddComponent<ContactLog>();
    });
    engine.Step(1.0 / 60);
    EXPECT_TRUE(still->events.empty());
    mover->SetIsoPosition(2, 3);  // a neighbouring tile does not touch
    engine.Step(1.0 / 60);
    EXPECT_TRUE(still->events.empty());
    mover->SetIsoPosition(3, 3);
    engine.Step(1.0 / 60);
    // A contact that goes on is reported once, so this extra step adds no second enter.
    engine.Step(1.0 / 60);
    EXPECT_EQ(still->events, (std::vector<std::string>{"enter mover"}));
    mover->SetIsoPosition(4, 3);
    engine.Step(1.0 / 60);
    EXPECT_EQ(still->events, (std::vector<std::string>{"enter mover", "leave mover"}));
    mover->SetIsoPosition(3, 3);
    engine.Step(1.0 / 60);
    mover->Object().SetActive(false);  // hiding a trigger leaves what it touched
    // The leave is reported by SetActive itself; no step runs between it and this check.
    EXPECT_EQ(still->events.back(), "leave mover");
}
