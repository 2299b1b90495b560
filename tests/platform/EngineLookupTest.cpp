/*
 * Checks that lookups of components and objects stay right while the scene changes under them. The
 * tests ask, change the scene by an add, a destroy, a move or a load, and ask again, since an
 * answer remembered from before the change could be wrong. A load reruns the registered build
 * function, and destroyed objects leave at the end of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferenceStore.h"

using namespace grovanta::platform;

namespace {

struct Marker : Component {
    GROVANTA_COMPONENT(Marker)
};
struct Unused : Component {
    GROVANTA_COMPONENT(Unused)
};

struct EngineLookup : ::testing::Test {
    MemoryPreferenceStore prefs;
    VirtualDeviceClock clock{DateTime{2026, 1, 1, 0, 0, 0}};
    Engine engine{EngineServices{&prefs, &clock, 7}};
    // The builder is registered and not just run, so a later LoadScene of the same name calls it
    // again. Locals it captures by reference must therefore outlive those loads, and they are set
    // anew by each one.
    void Load(std::function<void(Engine&)> build, const std::string& name = "Test") {
        engine.RegisterScene(name, std::move(build));
        engine.LoadSceneNow(name);
    }
    void Frame() { engine.Step(1.0 / 60); }
};

TEST_F(EngineLookup, FoundComponentIsTheFirstLiveOneAfterDestroysAndAdds) {
    Marker* first = nullptr;
    Marker* second = nullptr;
    Load([&](Engine& e) {
        first = e.CreateObject("a")->AddComponent<Marker>();
        second = e.CreateObject("b")->AddComponent<Marker>();
    });
    EXPECT_EQ(engine.FindComponent<Marker>(), first);
    EXPECT_EQ(engine.FindComponent<Unused>(), nullptr);
    // A later one never comes first; a "none" ends when one is added.
    Unused* added = engine.CreateObject("c")->AddComponent<Unused>();
    engine.CreateObject("d")->AddComponent<Marker>();
    EXPECT_EQ(engine.FindComponent<Marker>(), first);
    EXPECT_EQ(engine.FindComponent<Unused>(), added);
    // Still found while it is being destroyed, gone once it is.
    first->Object().Destroy();
    EXPECT_EQ(engine.FindComponent<Marker>(), first);
    Frame();
    // second comes before the Marker on d, which was made later.
    EXPECT_EQ(engine.FindComponent<Marker>(), second);
    added->Object().Destroy();
    Frame();
    EXPECT_EQ(engine.FindComponent<Unused>(), nullptr);
}

TEST_F(EngineLookup, FoundComponentIsTheNewScenesAfterALoad) {
    Marker* found = nullptr;
    Load([&](Engine& e) { found = e.CreateObject("a")->AddComponent<Marker>(); });
    Marker* old = engine.FindComponent<Marker>();
    ASSERT_EQ(old, found);
    // The id is read while the object still exists, as old dangles after the load. Ids are
    // compared because a new component may be given the old address.
    const uint64_t oldId = old->Object().Id();
    engine.LoadScene("Test");
    Frame();
    Marker* now = engine.FindComponent<Marker>();
    ASSERT_EQ(now, found);
    EXPECT_NE(now->Object().Id(), oldId);
}

struct WiderMarker : Marker {
    GROVANTA_COMPONENT(WiderMarker)
};

TEST_F(EngineLookup, ComponentOfAnObjectIsTheFirstOfItsTypeAfterAdds) {
    SceneObject* o = nullptr;
    Load([&](Engine& e) { o = e.CreateObject("a"); });
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
    WiderMarker* wider = o->AddComponent<WiderMarker>();
    // A lookup by base type also finds the derived component, and the plain Marker added later
    // does not take its place.
    EXPECT_EQ(o->GetComponent<Marker>(), wider);
    EXPECT_EQ(o->GetComponent<WiderMarker>(), wider);
    o->AddComponent<Marker>();
    EXPECT_EQ(o->GetComponent<Marker>(), wider);
    EXPECT_EQ(o->GetComponent<Unused>(), nullptr);
    Unused* unused = o->AddComponent<Unused>();
    EXPECT_EQ(o->GetComponent<Unused>(), unused);
}

TEST_F(EngineLookup, ComponentsByClassNameFollowAddsAndDestroys) {
    Load([](Engine& e) { e.CreateObject("a")->AddComponent<Marker>(); });
    EXPECT_TRUE(engine.FindComponentsByClass("Unused").empty());
    Unused* first = engine.CreateObject("b")->AddComponent<Unused>();
    Unused* second = engine.CreateObject("c")->AddComponent<Unused>();
    EXPECT_EQ(engine.FindComponentsByClass("Unused"), (std::vector<Component*>{first, second}));
    first->Object().Destroy();
    // Here a destroyed component drops out at once, before the frame has ended, whereas
    // FindComponent goes on returning it until then.
    EXPECT_EQ(engine.FindComponentsByClass("Unused"), (std::vector<Component*>{second}));
    Frame();
    second->Object().Destroy();
    Frame();
    EXPECT_TRUE(engine.FindComponentsByClass("Unused").empty());
    EXPECT_EQ(engine.FindComponentsByClass("Marker").size(), 1u);
}

TEST_F(EngineLookup, ObjectFoundByNameFollowsCreatesDestroysMovesAndLoads) {
    SceneObject* root = nullptr;
    SceneObject* late = nullptr;
    Load([&](Engine& e) {
        root = e.CreateObject("root");
        late = root->CreateChild("late");
        late->CreateChild("bar");
    });
    SceneObject* deep = engine.FindObject("bar");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(engine.FindObject("nothing"), nullptr);

    // Made after a "none": found.
    SceneObject* nothing = engine.CreateObject("nothing");
    EXPECT_EQ(engine.FindObject("nothing"), nothing);
    // A second "bar" made first in order by a move; then the first one moved behind it.
    SceneObject* early = root->CreateChild("bar");
    // The search goes depth first in sibling order: root, late, deep, then early. A search level
    // by level would have met early first.
    EXPECT_EQ(engine.FindObject("bar"), deep);
    early->SetSiblingIndex(0);
    EXPECT_EQ(engine.FindObject("bar"), early);
    early->SetParent(late);
    EXPECT_EQ(engine.FindObject("bar"), deep);
    // Another object's going changes nothing; a move of a parent moves what is under it.
    SceneObject* other = engine.CreateObject("other");
    other->Destroy();
    Frame();
    EXPECT_EQ(engine.FindObject("bar"), deep);
    SceneObject* holder = engine.CreateObject("holder");
    holder->SetSiblingIndex(0);
    // The tree now has holder / late / (deep, early) ahead of root, since holder was moved to the
    // front of the roots.
    late->SetParent(holder);
    EXPECT_EQ(engine.FindObject("late"), late);
    EXPECT_EQ(engine.FindObject("bar"), deep);
    SceneObject* third = root->CreateChild("bar");
    third->SetParent(holder);
    // third comes after late and what is under it, so deep is still met first.
    EXPECT_EQ(engine.FindObject("bar"), deep);
    third->SetSiblingIndex(0);
    EXPECT_EQ(engine.FindObject("bar"), third);
    third->SetParent(root);
    // third now sits under root, which comes after holder.
    EXPECT_EQ(engine.FindObject("bar"), deep);
    // Destroyed: still there until the frame's end, then the other one.
    deep->Destroy();
    EXPECT_EQ(engine.FindObject("bar"), deep);
    Frame();
    // early was put under late behind deep, so it is next in line, ahead of third under root.
    EXPECT_EQ(engine.FindObject("bar"), early);

    const uint64_t oldId = early->Id();
    engine.LoadScene("Test");
    Frame();
    SceneObject* fresh = engine.FindObject("bar");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->Id(), oldId);
    // The reload reruns the builder, so bar is back in its first place and the moves are gone.
    EXPECT_EQ(fresh->Parent()->name, "late");
}

}  // namespace
