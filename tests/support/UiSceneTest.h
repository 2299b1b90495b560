#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SceneObject.h"

namespace grovanta::platform::testing {

// A bare engine (memory store, fixed device clock, seed 1) whose scene "Test"
// is a full-screen 720 x 1280 canvas and whatever a test builds on it.
class UiSceneTest : public ::testing::Test {
  protected:
    MemoryPreferenceStore prefs;
    VirtualDeviceClock clock{DateTime{2024, 3, 1, 12, 0, 0}};
    Engine engine{EngineServices{&prefs, &clock, 1}};
    SceneObject* canvas = nullptr;

    // Loads the scene: the canvas first, then build() adds to it.
    void Build(std::function<void()> build) {
        engine.RegisterScene("Test", [&, build](Engine& e) {
            canvas = e.CreateObject("Canvas");
            canvas->isUI = true;
            canvas->rect = {0, 0, 720, 1280};
            build();
        });
        engine.LoadSceneNow("Test");
    }
    // A UI child of parent covering r.
    SceneObject* Ui(SceneObject* parent, const char* name, Rect r) {
        SceneObject* o = parent->CreateChild(name);
        o->isUI = true;
        o->rect = r;
        return o;
    }
};

}  // namespace grovanta::platform::testing
