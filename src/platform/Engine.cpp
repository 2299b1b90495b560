/*
 * Runs the game's scenes, objects and components frame by frame. Objects form trees owned by
 * roots_, while flat lists point at their components, routines and delayed calls. A component is
 * woken, enlivened and started, in that order, before Step updates it. Step takes input and events
 * first, then starts, updates, physics, routines, delayed calls and services, and leaves
 * destruction and a scene change to the end. Because game code runs while the lists are walked,
 * entries that go are mostly blanked at first, and Compact closes the gaps later.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "platform/AdNetworks.h"
#include "platform/Audio.h"
#include "platform/EventSystem.h"
#include "platform/GameServicesClient.h"
#include "platform/HttpClient.h"
#include "platform/Iso.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"

namespace grovanta::platform {

namespace {
// Every engine alive, oldest first; the newest is the running game. A relaunch
// destroys the old one before it builds the next, but a tool or a test may
// keep a second game beside a first: when the second goes, the first runs on.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> live;
    return live;
}
// Slack for sums of frame times: a sum may land a hair below the due time, and the wait would then
// end one frame late.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

Engine::Engine(EngineServices services)
    : services_(services),
      random_(services.seed),
      iso_(std::make_unique<IsoWorld>()),
      events_(std::make_unique<EventSystem>(*this)) {
    LiveEngines().push_back(this);
}

Engine::~Engine() {
    {
        // What components write as they go (the ledger's last leaves) is one commit.
        auto teardown = Action();
        // Done while all members still exist, because the components' OnDisable and OnDestroy may
        // call back into the engine. Objects carried over between scenes go too.
        DestroyAllRoots(true);
    }
    polled_.clear();
    routines_.clear();
    // Unlisted only after the teardown, so components that are being destroyed can still find this
    // engine through Current if it is the newest.
    std::erase(LiveEngines(), this);
}

Engine* Engine::Current() { return LiveEngines().empty() ? nullptr : LiveEngines().back(); }

// A service handed in wins; otherwise one is built on first use and kept. Ads and GameServices
// follow the same pattern.
HttpClient& Engine::Http() {
    if (services_.http) return *services_.http;
    if (!ownHttp_) ownHttp_ = std::make_unique<HttpClient>();
    return *ownHttp_;
}

AudioOutput& Engine::Audio() {
    if (audio_) return *audio_;
    if (!silentAudio_) silentAudio_ = std::make_unique<SilentAudio>();
    return *silentAudio_;
}

PhysicsWorld2D& Engine::Physics() {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld2D>();
    return *physics_;
}

// Replaces the whole world, so a reference taken from Physics earlier no longer holds.
PhysicsWorld2D& Engine::SetPhysics(const PhysicsWorldDef& def) {
    physics_ = std::make_unique<PhysicsWorld2D>(def);
    return *physics_;
}

AdNetworks& Engine::Ads() {
    if (services_.ads) return *services_.ads;
    if (!ownAds_) ownAds_ = std::make_unique<AdNetworks>(AdNetworks::FromSettings());
    return *ownAds_;
}

GameServicesClient& Engine::GameServices() {
    if (services_.gameServices) return *services_.gameServices;
    if (!ownGameServices_) {
        std::string error;
        ownBoards_ = LeaderboardDatabase::Open(":memory:", error);
        // The client is given a bare pointer to the boards, which is why the engine keeps them as
        // a member of its own.
        ownGameServices_ = std::make_unique<GameServicesClient>(GameServicesClient::FromSettings(),
                                                                ownBoards_.get(), services_.deviceClock);
    }
    return *ownGameServices_;
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_.emplace_back(name, std::move(builder));
}

// Only notes the wish; Step loads the scene at its end, so the running scene is not torn down
// under the code that asked. The last request in a frame wins.
void Engine::LoadScene(const std::string& name) { pendingScene_ = name; }

void Engine::LoadScene(int index) {
    // An index out of range is ignored and leaves an earlier request standing.
    if (index >= 0 && index < static_cast<int>(scenes_.size())) pendingScene_ = scenes_[index].first;
}

// Swaps scenes at once: the old objects go first, then the new scene is built, woken and started.
// An unknown name leaves the current scene untouched.
void Engine::LoadSceneNow(const std::string& name) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.first == name; });
    if (it == scenes_.end()) {
        LogLine("no scene named " + name);
        return;
    }
    // Start-up writes (refills for the time away, first saves) are one action too.
    auto load = Action();
    DestroyAllRoots(false);
    context_.reset();
    // Every body went with its object; the next scene sets up its own world.
    physics_.reset();
    // Calls of destroyed owners were blanked by CancelCallsOf; those of carried objects stay.
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](auto& c) { return !c.owner; }),
                 calls_.end());
    sceneName_ = name;
    // Carried objects keep the front of roots_, so the new scene's roots begin at this index.
    size_t firstNew = roots_.size();
    // While building_ is above zero, Register wakes nothing, so no Awake sees a half-built scene.
    ++building_;
    it->second(*this);
    --building_;
    // Copied out first, because an Awake may create further roots and make roots_ reallocate
    // during the walk.
    std::vector<SceneObject*> fresh;
    for (size_t i = firstNew; i < roots_.size(); ++i) fresh.push_back(roots_[i].get());
    for (SceneObject* r : fresh) FinishBuild(*r);
    // The whole scene is created before any of it is started.
    RunStarts();
    DestroyQueued();
    Compact();
}

void Engine::DestroyAllRoots(bool includeCarried) {
    for (auto& r : roots_)
        if (includeCarried || !r->carriedOver_) r->Destroy();
    DestroyQueued();
    Compact();
}

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    auto o = std::make_unique<SceneObject>(std::move(name));
    o->engine_ = this;
    o->id_ = nextObjectId_++;
    // A cached answer for this name may be "none", or an object that now comes later in the scene.
    if (!nameCache_.empty()) nameCache_.erase(o->name);
    SceneObject* raw = o.get();
    if (parent) {
        o->parent_ = parent;
        // Taken from the parent once, at creation.
        o->isUI = parent->isUI;
        parent->children_.push_back(std::move(o));
    } else {
        roots_.push_back(std::move(o));
    }
    return raw;
}

SceneObject* Engine::Instantiate(const Template& t, SceneObject* parent) {
    ++building_;
    SceneObject* root = t(*this, parent);
    --building_;
    // Only the outermost build wakes its tree. A template that instantiates others thus has all
    // its parts in place before the first Awake runs.
    if (root && !building_) FinishBuild(*root);
    return root;
}

// Enters a new component in the flat lists. Outside a build it is woken and enabled at once;
// inside one, FinishBuild does that later.
void Engine::Register(Component* c) {
    c->order_ = nextOrder_++;
    components_.push_back(c);
    // stepping_ and stepReady_ run in parallel and stepSlot_ is the index into both. The ready
    // mark stays 0 until the component has started.
    if (c->stepping_) {
        c->stepSlot_ = static_cast<uint32_t>(stepping_.size());
        stepping_.push_back(c);
        stepReady_.push_back(0);
    }
    ++classCounts_[c->ClassName()];
    // A remembered "no such component" may have just become false, so those answers are dropped.
    if (cachedNone_) {
        std::erase_if(findCache_, [](auto& e) { return e.second == nullptr; });
        cachedNone_ = false;
    }
    if (!building_ && c->object_->ActiveInHierarchy()) {
        Wake(c);
        Enliven(c, true, false);
    }
}

void Engine::CollectComponents(SceneObject& o, std::vector<Component*>& out) {
    if (!o.activeSelf_) return;
    for (auto& c : o.components_) out.push_back(c.get());
    for (auto& ch : o.children_) CollectComponents(*ch, out);
}

// Wakes the active part of a finished tree in order of registration, not tree order. The list is a
// copy because an Awake may add components; those wake through Register, and Wake and Enliven
// ignore repeats.
void Engine::FinishBuild(SceneObject& root) {
    if (!root.ActiveInHierarchy()) return;
    std::vector<Component*> list;
    CollectComponents(root, list);
    std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->order_ < b->order_; });
    for (Component* c : list) {
        // An Awake earlier in the list may have destroyed this object.
        if (c->object_->Destroying()) continue;
        Wake(c);
        Enliven(c, true, false);
    }
}

void Engine::Wake(Component* c) {
    if (c->awoken_) return;
    // Set before the call, so an Awake that leads back here does not run twice.
    c->awoken_ = true;
    c->Awake();
}

// Works out the ready mark again; to be called after each change of live_ or started_. The slot is
// compared first, since it may have been blanked or belong to another component.
void Engine::Restep(Component* c) {
    if (c->stepping_ && c->stepSlot_ < stepping_.size() && stepping_[c->stepSlot_] == c)
        stepReady_[c->stepSlot_] = c->live_ && c->started_ && !c->object_->Destroying();
}

// Moves a component into or out of the live state, keeping OnEnable and OnDisable in pairs. Flags
// change before the hook runs, so a hook that leads back here finds the new state and does nothing
// twice.
void Engine::Enliven(Component* c, bool live, bool stopRoutines) {
    if (live) {
        if (c->live_ || !c->enabled_ || c->object_->Destroying() || !c->object_->ActiveInHierarchy()) return;
        c->live_ = true;
        Restep(c);
        c->OnEnable();
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            startQueue_.push_back(c);
        }
    } else {
        // Comes before the live_ test because a component that is already disabled may still own
        // running routines.
        if (stopRoutines) StopRoutinesOf(c);
        if (!c->live_) return;
        c->live_ = false;
        Restep(c);
        c->OnDisable();
    }
}

void Engine::ObjectActivated(SceneObject& o) {
    // FinishBuild wakes the tree when the build ends.
    if (building_) return;
    std::vector<Component*> list;
    CollectComponents(o, list);
    for (Component* c : list) {
        Wake(c);
        Enliven(c, true, false);
    }
}

void Engine::ObjectDeactivated(SceneObject& o) {
    std::vector<Component*> list;
    // Everything below was active a moment ago: walk it as if it still were.
    bool self = o.activeSelf_;
    o.activeSelf_ = true;
    CollectComponents(o, list);
    // Restored before any OnDisable runs, so the hooks see the object as inactive.
    o.activeSelf_ = self;
    for (Component* c : list) Enliven(c, false, true);
}

void Engine::RunStarts() {
    // A Start may create components that queue their own, so this goes on until the queue stays
    // empty.
    while (!startQueue_.empty()) {
        std::vector<Component*> batch;
        batch.swap(startQueue_);
        for (Component* c : batch) {
            c->startQueued_ = false;
            // A component that is inactive now leaves the queue unstarted; with startQueued_
            // cleared, Enliven can queue it again later.
            if (c->started_ || !c->IsActiveAndEnabled()) continue;
            c->started_ = true;
            Restep(c);
            c->Start();
        }
        // Components created by a Start during a scene load also start before the first frame.
    }
}

void Engine::Step(double dt) {
    // A frame's own writes (income, timers) are light: they need not wake the
    // disk. What the player does in it, and what a video pays, is an action.
    PreferenceStore::Transaction frame(services_.prefs, PreferenceStore::Durability::Accrual);
    dt_ = dt;
    // Counted up before anything runs: waits and calls issued during this frame carry its number
    // and so hold until a later one.
    ++frame_;
    time_ += dt;
    if (PreferenceStore* prefs = services_.prefs) {
        // Player input or a busy ad makes this frame's writes count as an action, not just
        // accrual.
        if (input_.Pending() || Ads().Busy()) prefs->MakeDurable();
        // The income a power cut may cost is bounded by a durable point now and then.
        owedFor_ = prefs->DurabilityOwed() ? owedFor_ + dt : 0;
        if (owedFor_ >= kDurablePointSeconds) prefs->MakeDurable();
    }
    input_.Snapshot();
    // A video covers the screen: what the player does goes to it, not to the game.
    if (Ads().TakeInput(input_)) input_.DropFrame();
    events_->Process();
    {
        std::vector<Component*> batch;
        // Takes one batch only, unlike RunStarts: a component created by one of these Starts is
        // started next frame.
        batch.swap(startQueue_);
        for (Component* c : batch) {
            c->startQueued_ = false;
            if (c->started_ || !c->IsActiveAndEnabled()) continue;
            c->started_ = true;
            Restep(c);
            c->Start();
        }
    }
    // Components added during these steps wait for the next frame, as they wait for their start.
    size_t n = stepping_.size();
    // The ready mark is read at each step, so an Update that disables a later component takes
    // effect in this same frame. The second bound covers a list that shrinks during the walk.
    for (size_t i = 0; i < n && i < stepping_.size(); ++i)
        if (stepReady_[i]) stepping_[i]->Update();
    if (physics_) physics_->Advance(dt);
    RunRoutines(false);
    {
        size_t count = calls_.size();
        for (size_t i = 0; i < count && i < calls_.size(); ++i) {
            DelayedCall& d = calls_[i];
            // A call made in this frame waits for the next one, even with no delay.
            if (!d.owner || d.frame >= frame_ || time_ + kTimeEpsilon < d.due) continue;
            // Moved out and blanked before it runs, because the call may add others to calls_ and
            // leave d pointing at old memory.
            auto call = std::move(d.call);
            d.owner = nullptr;
            call();
        }
        calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](auto& c) { return !c.owner; }),
                     calls_.end());
    }
    Ads().Advance(dt);
    GameServices().Advance();
    // Acts only when the ad appears or goes, not on every frame.
    if (const bool showing = Ads().Showing() != nullptr; showing != soundPausedForAd_) {
        soundPausedForAd_ = showing;
        Audio().SetPaused(showing);
    }
    iso_->Step(fieldSets_);
    // End-of-frame routines run after the frame's other work but before destruction, so objects
    // destroyed in this frame are still in memory for them.
    RunRoutines(true);
    DestroyQueued();
    Compact();
    if (!pendingScene_.empty()) {
        std::string next = std::move(pendingScene_);
        // Cleared before the load, so a scene that asks for another while it is being built keeps
        // that request for the end of the next frame.
        pendingScene_.clear();
        LoadSceneNow(next);
    }
}

// Stopped and finished routines stay listed until Compact, so they are left out of the count.
size_t Engine::RoutineCount() const {
    return std::count_if(routines_.begin(), routines_.end(),
                         [](const auto& r) { return r && r->owner && !r->routine.Done(); });
}

size_t Engine::DelayedCallCount() const {
    return std::count_if(calls_.begin(), calls_.end(),
                         [](const DelayedCall& c) { return c.owner != nullptr; });
}

size_t Engine::SteppingCount() const {
    return std::count_if(stepping_.begin(), stepping_.end(), [](Component* c) { return c != nullptr; });
}

void Engine::RunFrames(int n, double dt) {
    for (int i = 0; i < n; ++i) Step(dt);
}

uint64_t Engine::AddRoutine(Component* owner, Routine r) {
    if (!r.Valid()) return 0;
    // Held by pointer, so addresses kept in polled_ and in a running batch stay good when
    // routines_ grows.
    auto entry = std::make_unique<RoutineEntry>(RoutineEntry{owner, nextRoutineId_++, std::move(r)});
    RoutineEntry* raw = entry.get();
    raw->state = &raw->routine.State();
    routines_.push_back(std::move(entry));
    raw->state->leaf = raw->routine.Handle();
    raw->state->issuedFrame = frame_;
    // The first part runs at once, up to the first wait. The entry is listed beforehand so that
    // StopRoutinesOf can already find it.
    raw->routine.Handle().resume();
    NoteWait(*raw);
    return raw->id;
}

// Files what the routine now waits for, so RunRoutines can pass over the full list on frames where
// nothing timed is due.
void Engine::NoteWait(RoutineEntry& e) {
    using W = RoutineState::Wait;
    switch (e.state->wait) {
        case W::Seconds:
            nextRoutineDue_ = std::min(nextRoutineDue_, e.state->resumeAt);
            break;
        case W::NextFrame:
        case W::Until:
            // Ids grow in start order, so one that joins late joins at the end.
            if (!e.polled) {
                e.polled = true;
                // Keeps the list in start order: routine 3 coming back from a timed wait goes
                // between 2 and 5, not behind 5.
                if (!polled_.empty() && polled_.back()->id > e.id) {
                    polled_.insert(std::upper_bound(polled_.begin(), polled_.end(), &e,
                                                    [](auto* a, auto* b) { return a->id < b->id; }),
                                   &e);
                } else {
                    polled_.push_back(&e);
                }
            }
            break;
        case W::EndOfFrame:
            endOfFrameWaiting_ = true;
            break;
        case W::Done:
            routinesEnded_ = true;
            break;
        default:
            break;
    }
}

void Engine::RunRoutines(bool endOfFrame) {
    using W = RoutineState::Wait;
    // Collected before any is resumed, because a resumed routine may start others and change the
    // lists being walked.
    std::vector<RoutineEntry*> due;
    auto ready = [this](const RoutineEntry& e) {
        const RoutineState& st = *e.state;
        // A wait issued in this frame does not end in it, so a routine that waits for the next
        // frame cannot run twice in one.
        if (st.issuedFrame >= frame_) return false;
        switch (st.wait) {
            case W::Seconds:
                return time_ + kTimeEpsilon >= st.resumeAt;
            case W::NextFrame:
                return true;
            case W::Until:
                return !st.until || st.until();
            default:
                return false;
        }
    };
    // ready is not asked here: a wait for the end of the frame may end in the frame that issued
    // it.
    if (endOfFrame) {
        if (!endOfFrameWaiting_) return;
        // Cleared before the routines resume; NoteWait sets it again for those that wait for
        // another end of frame.
        endOfFrameWaiting_ = false;
        for (auto& e : routines_)
            if (e->owner && e->state->wait == W::EndOfFrame) due.push_back(e.get());
    } else if (time_ + kTimeEpsilon >= nextRoutineDue_) {
        // Some time is up: every routine is looked at, and the next time found.
        nextRoutineDue_ = std::numeric_limits<double>::infinity();
        // This walk includes the polled routines as well, and routines_ is in order of id, so both
        // kinds resume in start order.
        for (auto& e : routines_) {
            if (!e->owner || e->state->wait == W::Done) continue;
            if (ready(*e)) {
                due.push_back(e.get());
            } else if (e->state->wait == W::Seconds) {
                nextRoutineDue_ = std::min(nextRoutineDue_, e->state->resumeAt);
            }
        }
    } else {
        for (RoutineEntry* e : polled_)
            if (e->owner && ready(*e)) due.push_back(e);
    }
    for (RoutineEntry* e : due) {
        // An earlier routine of this batch may have stopped this one.
        if (!e->owner) continue;
        RoutineState& st = *e->state;
        st.wait = W::None;
        st.leaf.resume();
        NoteWait(*e);
    }
    // Those that wait for something else now, or were stopped, leave the polled list.
    std::erase_if(polled_, [](RoutineEntry* e) {
        const W wait = e->state->wait;
        if (e->owner && (wait == W::NextFrame || wait == W::Until)) return false;
        e->polled = false;
        return true;
    });
}

// Blanks the owner and leaves the entry in place, since RunRoutines may hold a pointer to it;
// Compact frees it later.
void Engine::StopRoutinesOf(Component* c) {
    for (auto& e : routines_)
        if (e->owner == c) {
            e->owner = nullptr;
            routinesEnded_ = true;
        }
}

// With all set the name is ignored. Entries are only blanked, because Step may be in the middle of
// calls_.
void Engine::CancelCallsOf(Component* c, const std::string& name, bool all) {
    for (auto& d : calls_)
        if (d.owner == c && (all || d.name == name)) d.owner = nullptr;
}

// Runs the end hooks of a whole tree and removes its components from the lists; DestroyQueued
// frees the memory afterwards. Unlike CollectComponents it also visits inactive objects, whose
// components must leave the lists too.
void Engine::DestroyTree(SceneObject& o) {
    std::vector<Component*> list;
    std::vector<SceneObject*> stack{&o};
    while (!stack.empty()) {
        SceneObject* s = stack.back();
        stack.pop_back();
        for (auto& c : s->components_) list.push_back(c.get());
        for (auto& ch : s->children_) stack.push_back(ch.get());
    }
    // Every live component is disabled before the first OnDestroy, so no OnDestroy meets a
    // neighbour that is still live.
    for (Component* c : list) {
        if (c->live_) {
            c->live_ = false;
            Restep(c);
            c->OnDisable();
        }
    }
    for (Component* c : list) {
        StopRoutinesOf(c);
        CancelCallsOf(c, {}, true);
        // A component that was never woken gets no OnDestroy.
        if (c->awoken_) c->OnDestroy();
    }
    std::unordered_set<Component*> gone(list.begin(), list.end());
    std::erase_if(findCache_, [&](auto& e) { return e.second && gone.count(e.second); });
    for (auto& c : components_)
        if (gone.count(c)) {
            // A class leaves the table with its last component, which lets FindComponentsByClass
            // answer "none" without a walk.
            if (auto n = classCounts_.find(c->ClassName()); n != classCounts_.end() && --n->second == 0)
                classCounts_.erase(n);
            c = nullptr;
        }
    // Blanked, not erased, so the slots of the other components stay right until Compact renumbers
    // them.
    for (size_t i = 0; i < stepping_.size(); ++i)
        if (gone.count(stepping_[i])) {
            stepping_[i] = nullptr;
            stepReady_[i] = 0;
        }
    startQueue_.erase(
        std::remove_if(startQueue_.begin(), startQueue_.end(), [&](auto* c) { return gone.count(c); }),
        startQueue_.end());
    componentsDirty_ = true;
}

void Engine::DestroyQueued() {
    // An OnDisable or OnDestroy may queue more objects, so this repeats until none are left.
    while (!destroyQueue_.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(destroyQueue_);
        std::unordered_set<SceneObject*> queued(batch.begin(), batch.end());
        std::vector<SceneObject*> tops;
        for (SceneObject* o : batch) {
            // An object below another queued one goes with it; freeing it on its own as well would
            // free it twice.
            bool under = false;
            for (SceneObject* p = o->parent_; p; p = p->parent_)
                if (queued.count(p)) under = true;
            if (!under) tops.push_back(o);
        }
        // The hooks of all trees run before any memory is released, so they can still reach each
        // other's objects.
        for (SceneObject* o : tops) DestroyTree(*o);
        // Finished routines are released before their owners' memory goes.
        Compact();
        for (SceneObject* o : tops) o->Detach().reset();
    }
}

void Engine::Compact() {
    if (routinesEnded_) {
        routinesEnded_ = false;
        auto gone = [](const RoutineEntry* e) {
            return !e->owner || e->state->wait == RoutineState::Wait::Done;
        };
        // polled_ holds bare pointers to the entries, so it is cleaned before routines_ frees
        // them.
        std::erase_if(polled_, [&](RoutineEntry* e) { return gone(e); });
        routines_.erase(
            std::remove_if(routines_.begin(), routines_.end(), [&](auto& e) { return gone(e.get()); }),
            routines_.end());
    }
    if (componentsDirty_) {
        components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
        // Closes the gaps in both parallel lists, keeping the update order, and gives each moved
        // component its new slot, which Restep relies on.
        size_t kept = 0;
        for (size_t i = 0; i < stepping_.size(); ++i) {
            if (!stepping_[i]) continue;
            stepping_[kept] = stepping_[i];
            stepReady_[kept] = stepReady_[i];
            stepping_[kept]->stepSlot_ = static_cast<uint32_t>(kept);
            ++kept;
        }
        stepping_.resize(kept);
        stepReady_.resize(kept);
        componentsDirty_ = false;
    }
}

std::unique_ptr<SceneObject> Engine::TakeRoot(SceneObject* o) { return o->Detach(); }

// Drops the cached answers that moving or removing this tree could make wrong.
void Engine::ForgetNamesUnder(const SceneObject& o) {
    if (nameCache_.empty()) return;
    std::vector<const SceneObject*> under;
    std::vector<const SceneObject*> stack{&o};
    while (!stack.empty()) {
        const SceneObject* s = stack.back();
        stack.pop_back();
        under.push_back(s);
        for (auto& ch : s->children_) stack.push_back(ch.get());
    }
    // A whole scene going: nothing found is worth keeping.
    if (under.size() > 64) {
        nameCache_.clear();
        return;
    }
    // Its names may be found elsewhere, or first, once it has moved; and an
    // answer that lies under it is about to move or go.
    for (const SceneObject* s : under) nameCache_.erase(s->name);
    std::erase_if(nameCache_, [&](auto& e) {
        return e.second && std::find(under.begin(), under.end(), e.second) != under.end();
    });
}

SceneObject* Engine::FindObject(std::string_view name) const {
    // A cached object counts only while it still bears the name; a cached null means that an
    // earlier search found nothing.
    if (auto hit = nameCache_.find(name);
        hit != nameCache_.end() && (!hit->second || hit->second->name == name))
        return hit->second;
    SceneObject* found = nullptr;
    // Searches depth by root: a root and all below it come before the next root. The result is
    // cached even when nothing was found, and CreateObject drops it when that name appears.
    for (auto& r : roots_) {
        if (r->name == name) {
            found = r.get();
            break;
        }
        if ((found = r->FindDeep(name))) break;
    }
    nameCache_.insert_or_assign(std::string(name), found);
    return found;
}

std::vector<Component*> Engine::FindComponentsByClass(std::string_view className) const {
    std::vector<Component*> out;
    if (!classCounts_.count(className)) return out;
    ForEachInSceneOrder([&](Component* c) {
        if (className == c->ClassName()) out.push_back(c);
    });
    return out;
}

// Visits parents before children and siblings in their order. The callback must not add or remove
// components or objects, since the lists are walked in place.
void Engine::ForEachInSceneOrder(const std::function<void(Component*)>& visit) const {
    std::vector<const SceneObject*> stack;
    // Pushed in reverse, because the stack hands back the last one first.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        // An object about to go is passed over, but its children are still looked at, each by its
        // own state.
        if (!o->Destroying())
            for (auto& c : o->components_) visit(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
}

}  // namespace grovanta::platform
