#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/ChangeStamp.h"
#include "platform/Component.h"
#include "platform/DeviceClock.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace grovanta::platform {

class IsoWorld;
class EventSystem;
class AudioOutput;
class AdNetworks;
class GameServicesClient;
class GameTransfer;
class LeaderboardDatabase;
class HttpClient;
class PhysicsWorld2D;
struct PhysicsWorldDef;

// The services a running game is given at start. Game code asks these and
// never the wall clock, the file system or an unseeded random source.
struct EngineServices {
    PreferenceStore* prefs = nullptr;
    DeviceClock* deviceClock = nullptr;
    uint64_t seed = 1;
    // The advertising networks; null: the engine makes its own from the settings.
    AdNetworks* ads = nullptr;
    // Web requests; null: one of the engine's own with the default limits.
    HttpClient* http = nullptr;
    // The game-services client; null: the engine makes its own from the
    // settings, with its leaderboards in memory.
    GameServicesClient* gameServices = nullptr;
    // Moving the whole game out and in (the run's); null: this run cannot.
    GameTransfer* transfer = nullptr;
};

// What a scene's builder hands to the scene's components (the game's own
// services). It lives as long as the scene: it goes once the scene's objects
// are destroyed, before the next scene is built.
class SceneContext {
  public:
    virtual ~SceneContext() = default;
};

// The run time: the scene graph, the frame loop, routines, delayed calls,
// the iso layer and scene loading. The running game is the newest engine
// alive (Current()).
//
// Frame order: input snapshot -> before-first-frame steps of components
// created since the last frame -> per-frame steps (creation order, of the
// components that have one) -> the physics steps the frame owes (fixed 60 Hz)
// and the contacts they began -> routines whose wait is over -> delayed calls
// that are due -> iso trigger enter/leave -> end-of-frame waits ->
// destruction queue -> pending scene load.
// What a frame writes to the store commits once, at its end.
class Engine {
  public:
    using SceneBuilder = std::function<void(Engine&)>;

    explicit Engine(EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    // Scenes, by name; the first registered is scene index 0.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    // Loads a scene now: every object not carried over is destroyed, the
    // builder runs, then every new component is created, then started.
    void LoadSceneNow(const std::string& name);
    // Loads at the end of the current frame (what game code calls).
    void LoadScene(const std::string& name);
    void LoadScene(int index);
    const std::string& SceneName() const { return sceneName_; }

    // Runs one frame of `dt` seconds.
    void Step(double dt);
    void RunFrames(int n, double dt = 1.0 / 60);
    double Time() const { return time_; }
    double DeltaTime() const { return dt_; }
    uint64_t FrameCount() const { return frame_; }

    // A new root object of the current scene.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // An object template: a function that builds a subtree under a parent.
    using Template = std::function<SceneObject*(Engine&, SceneObject* parent)>;
    SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr);

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    // Any object, depth first over the roots. Answers are remembered by name
    // until an object of that name is created, or the answer or an object of
    // that name is destroyed or moves between or within parents; names are
    // given at creation.
    SceneObject* FindObject(std::string_view name) const;

    // The first live component of type T in creation order. Controllers ask
    // this on every press and frame, and a full board has over a thousand
    // components, so the answer is kept per type: a later component never
    // comes first, so a found one stays the answer until it is destroyed, and
    // a "none" until any component is added.
    template <class T>
    T* FindComponent() const {
        auto hit = findCache_.find(std::type_index(typeid(T)));
        if (hit != findCache_.end()) return static_cast<T*>(hit->second);
        T* found = nullptr;
        for (Component* c : components_)
            if (c)
                if (auto* t = dynamic_cast<T*>(c)) {
                    found = t;
                    break;
                }
        findCache_.emplace(std::type_index(typeid(T)), found);
        if (!found) cachedNone_ = true;
        return found;
    }
    // Every live component of type T, in scene order (depth first over the roots).
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> out;
        ForEachInSceneOrder([&out](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        });
        return out;
    }
    // Components whose registered class is `className`, in scene order.
    std::vector<Component*> FindComponentsByClass(std::string_view className) const;
    // Every live component, in creation order.
    const std::vector<Component*>& AllComponents() const { return components_; }
    // How many of them have a per-frame step, so are visited each frame.
    size_t SteppingCount() const;
    // Routines still running and delayed calls still due, of live components.
    size_t RoutineCount() const;
    size_t DelayedCallCount() const;

    PreferenceStore& Prefs() { return *services_.prefs; }
    // One action's transaction of the store: what is written while it lives
    // commits together (PreferenceStore::Transaction). The engine opens one
    // around each frame and each scene load, the registry around each call.
    PreferenceStore::Transaction Action() { return PreferenceStore::Transaction(services_.prefs); }
    // Tools that write a field directly (the driver) say so, so caches built from it are built again.
    void NoteFieldSet() { ++fieldSets_; }
    // How many fields tools have set so far (the fields of Changes()).
    uint64_t FieldSets() const { return fieldSets_; }
    ChangeStamp Changes() const { return {services_.prefs ? services_.prefs->Revision() : 0, fieldSets_}; }
    DeviceClock& Clock() { return *services_.deviceClock; }
    HttpClient& Http();
    Random& Rand() { return random_; }
    Input& GetInput() { return input_; }
    IsoWorld& Iso() { return *iso_; }
    // The scene's 2D physics, made with default values by its first body; a
    // scene load starts without one. SetPhysics gives the scene its own values.
    PhysicsWorld2D& Physics();
    PhysicsWorld2D& SetPhysics(const PhysicsWorldDef& def);
    PhysicsWorld2D* PhysicsIfAny() const { return physics_.get(); }
    EventSystem& Events() { return *events_; }

    // Sound: the front end sets its output; until then (and headless) a silent
    // one owned by the engine, so the game never checks for a missing device.
    void SetAudio(AudioOutput* audio) { audio_ = audio; }
    AudioOutput& Audio();

    // The advertising networks. A video on screen takes the frame's input and
    // pauses the sound; its time passes, and its callbacks fire, after the
    // frame's delayed calls, so what they store is dispatched the next frame.
    AdNetworks& Ads();
    // The game-services client. Its answers arrive with the ad networks'
    // callbacks, so what they set is seen by the next frame's steps.
    GameServicesClient& GameServices();
    // Null when the run that hosts this engine cannot export or import a game.
    GameTransfer* Transfer() { return services_.transfer; }

    // Quitting, as the game asks for it; the front end reads it.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // The running scene's context; null until a builder or component sets one.
    SceneContext* Context() const { return context_.get(); }
    void SetContext(std::unique_ptr<SceneContext> context) { context_ = std::move(context); }

    // Game code building scenes may mark this while a builder runs.
    bool Building() const { return building_ > 0; }

  private:
    friend class SceneObject;
    friend class Component;

    struct RoutineEntry {
        Component* owner;
        uint64_t id;
        Routine routine;
        // The routine's own wait, kept at hand: the scheduler reads it for every routine.
        RoutineState* state = nullptr;
        // In polled_: its wait is checked every frame.
        bool polled = false;
    };
    struct DelayedCall {
        Component* owner;
        double due;
        uint64_t frame;
        std::string name;
        std::function<void()> call;
    };

    // Every component of an object not being destroyed, depth first over the roots.
    void ForEachInSceneOrder(const std::function<void(Component*)>& visit) const;
    void Register(Component* c);
    // Forgets the names found in or under `o`, which is about to leave its place.
    void ForgetNamesUnder(const SceneObject& o);
    void ObjectActivated(SceneObject& o);
    void ObjectDeactivated(SceneObject& o);
    void Wake(Component* c);
    // Brings stepReady_ up to date for c after its state changed.
    void Restep(Component* c);
    void Enliven(Component* c, bool live, bool stopRoutines);
    void FinishBuild(SceneObject& root);
    void CollectComponents(SceneObject& o, std::vector<Component*>& out);
    void DestroyTree(SceneObject& o);
    void DestroyAllRoots(bool includeCarried);
    void RunStarts();
    void Compact();
    void DestroyQueued();
    void StopRoutinesOf(Component* c);
    void CancelCallsOf(Component* c, const std::string& name, bool all);
    void RunRoutines(bool endOfFrame);
    // Notes what a routine waits for now, after it ran: a frame or a
    // condition joins polled_, a time lowers nextRoutineDue_, the end of a
    // frame sets endOfFrameWaiting_, the end of the routine routinesEnded_.
    void NoteWait(RoutineEntry& e);
    uint64_t AddRoutine(Component* owner, Routine r);
    std::unique_ptr<SceneObject> TakeRoot(SceneObject* o);

    EngineServices services_;
    Random random_;
    Input input_;
    std::unique_ptr<IsoWorld> iso_;
    // Before the roots: the bodies of the objects go before their world.
    std::unique_ptr<PhysicsWorld2D> physics_;
    std::unique_ptr<EventSystem> events_;
    AudioOutput* audio_ = nullptr;
    std::unique_ptr<SceneContext> context_;
    std::unique_ptr<AudioOutput> silentAudio_;
    std::unique_ptr<AdNetworks> ownAds_;
    std::unique_ptr<LeaderboardDatabase> ownBoards_;
    std::unique_ptr<GameServicesClient> ownGameServices_;
    bool soundPausedForAd_ = false;
    std::unique_ptr<HttpClient> ownHttp_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> components_;
    // The components with a per-frame step of their own, in creation order,
    // and beside each whether it steps now (live, started, not being
    // destroyed), so a frame passes over the others without touching them.
    std::vector<Component*> stepping_;
    std::vector<uint8_t> stepReady_;
    std::vector<Component*> startQueue_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    // Most routines wait for a time, and a frame passes over them without
    // looking at them until the earliest of those times (a bound that may
    // come early, never late): only the routines that wait for the next
    // frame or a condition are looked at every frame, in start order.
    std::vector<RoutineEntry*> polled_;
    double nextRoutineDue_ = 0;
    bool endOfFrameWaiting_ = false;
    // A routine ended or was stopped since the last compaction.
    bool routinesEnded_ = false;
    std::vector<DelayedCall> calls_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<std::pair<std::string, SceneBuilder>> scenes_;
    std::string sceneName_;
    std::string pendingScene_;
    double time_ = 0;
    double dt_ = 1.0 / 60;
    uint64_t frame_ = 0;
    uint64_t nextObjectId_ = 1;
    uint64_t nextOrder_ = 1;
    uint64_t nextRoutineId_ = 1;
    uint64_t fieldSets_ = 0;
    // Game time since the store last made its light commits durable. Two
    // minutes: an idle game's disk wakes about once a minute at most, counting
    // the journal's own checkpoints, and a power cut costs at most two minutes
    // of idle income.
    static constexpr double kDurablePointSeconds = 120;
    double owedFor_ = 0;
    int building_ = 0;
    bool quitRequested_ = false;
    bool componentsDirty_ = false;
    // FindComponent's answers, by the type asked for.
    mutable std::unordered_map<std::type_index, Component*> findCache_;
    mutable bool cachedNone_ = false;
    mutable std::map<std::string, SceneObject*, std::less<>> nameCache_;
    // Live components per class name, so a class not in the scene is known at once.
    std::unordered_map<std::string_view, int> classCounts_;
};

}  // namespace grovanta::platform
