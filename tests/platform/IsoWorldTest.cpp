#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Iso.h"
#include "platform/MemoryPreferenceStore.h"

using namespace grovanta::platform;

namespace {

// What an object is touching, as its enter and leave reports say.
struct Contacts : Component {
    GROVANTA_COMPONENT(Contacts)
    std::set<const IsoObject*> now;
    void OnIsoTriggerEnter(IsoObject& o) override { EXPECT_TRUE(now.insert(&o).second); }
    void OnIsoTriggerExit(IsoObject& o) override { EXPECT_EQ(now.erase(&o), 1u); }
};

bool Touch(const IsoObject& a, const IsoObject& b) {
    float reach = (a.triggerSize + b.triggerSize) / 2;
    return std::fabs(a.isoX - b.isoX) < reach && std::fabs(a.isoY - b.isoY) < reach;
}

// A crowded board where many triggers share a column or a row, moved about
// for a few hundred frames: the reports always match a check of every pair.
TEST(IsoWorld, ReportsMatchEveryPairOnACrowdedMovingBoard) {
    MemoryPreferenceStore prefs;
    VirtualDeviceClock clock{DateTime{2026, 1, 1, 0, 0, 0}};
    Engine engine{EngineServices{&prefs, &clock, 7}};
    std::vector<IsoObject*> isos;
    std::vector<Contacts*> logs;
    engine.RegisterScene("Board", [&](Engine& e) {
        for (int i = 0; i < 60; ++i) {
            std::string name = "t";
            name += std::to_string(i);
            SceneObject* o = e.CreateObject(name);
            isos.push_back(o->AddComponent<IsoObject>());
            logs.push_back(o->AddComponent<Contacts>());
        }
    });
    engine.LoadSceneNow("Board");
    std::mt19937 rng(12345);
    // Whole and half tiles, so columns, rows and exact edges are common.
    std::uniform_int_distribution<int> half(0, 12);
    std::uniform_int_distribution<int> pick(0, 59);
    for (IsoObject* iso : isos) iso->SetIsoPosition(half(rng) / 2.0f, half(rng) / 2.0f);
    for (int frame = 0; frame < 300; ++frame) {
        for (int k = 0; k < 5; ++k) {
            IsoObject* iso = isos[pick(rng)];
            iso->SetIsoPosition(half(rng) / 2.0f + (frame % 3 == 0 ? 0.1f : 0.0f), half(rng) / 2.0f);
        }
        if (frame % 50 == 25) isos[pick(rng)]->triggerSize = 1.5f;  // one wide trigger now and then
        engine.Step(1.0 / 60);
        for (size_t i = 0; i < isos.size(); ++i) {
            std::set<const IsoObject*> expected;
            for (size_t j = 0; j < isos.size(); ++j)
                if (j != i && Touch(*isos[i], *isos[j])) expected.insert(isos[j]);
            ASSERT_EQ(logs[i]->now, expected) << "object " << i << " after frame " << frame;
        }
    }
}

}  // namespace

namespace {

// Who was told first of a contact, by object name.
struct TellLog : Component {
    GROVANTA_COMPONENT(TellLog)
    std::vector<std::string>* told = nullptr;
    void OnIsoTriggerEnter(IsoObject& o) override {
        told->push_back(Object().name + " meets " + o.Object().name);
    }
};

// Of two objects that meet, the one made first hears of it first, wherever
// their memory happens to lie: a merge of two held trees, say, must come out
// the same in every run, not by the heap's whims.
TEST(IsoWorld, AContactIsToldToTheObjectMadeFirstWhateverTheirAddresses) {
    MemoryPreferenceStore prefs;
    VirtualDeviceClock clock{DateTime{2026, 1, 1, 0, 0, 0}};
    Engine engine{EngineServices{&prefs, &clock, 7}};
    std::vector<std::string> told;
    auto make = [&](const std::string& name, float x) {
        SceneObject* o = engine.CreateObject(name);
        o->AddComponent<IsoObject>()->SetIsoPosition(x, 0);
        o->AddComponent<TellLog>()->told = &told;
        return o;
    };
    engine.RegisterScene("Board", [](Engine&) {});
    engine.LoadSceneNow("Board");
    // The later object takes the memory a removed one left, below the first's.
    for (int round = 0; round < 8; ++round) {
        told.clear();
        SceneObject* gap = make("gap", 5);
        SceneObject* first = make("first", 9);
        engine.Step(1.0 / 60);
        gap->Destroy();
        engine.Step(1.0 / 60);
        SceneObject* second = make("second", 9);
        engine.Step(1.0 / 60);
        EXPECT_EQ(told, (std::vector<std::string>{"first meets second", "second meets first"}))
            << "round " << round;
        first->Destroy();
        second->Destroy();
        engine.Step(1.0 / 60);
    }
}

}  // namespace
