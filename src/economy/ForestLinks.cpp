#include "economy/ForestLinks.h"

#include <string>

#include "core/DataController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Registry.h"

namespace grovanta {

using platform::Component;
using platform::Engine;
using platform::Registry;
using platform::SceneObject;
using platform::Value;

namespace {

// The first live component of a registered class, or null.
Component* FindByClass(const char* className) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    auto found = engine->FindComponentsByClass(className);
    return found.empty() ? nullptr : found.front();
}

const platform::ClassInfo::Field* FieldOf(const Component& c, const char* field) {
    const platform::ClassInfo* info = Registry::Get().Find(c.ClassName());
    if (!info) return nullptr;
    auto it = info->fields.find(field);
    return it == info->fields.end() ? nullptr : &it->second;
}

Value Read(Component* c, const char* field) {
    if (!c) return {};
    const auto* f = FieldOf(*c, field);
    return f && f->get ? f->get(*c) : Value();
}

// Shows a gauge object and sets canSlider on the component of it that has one.
void RunGauge(SceneObject* gauge) {
    if (!gauge) return;
    gauge->SetActive(true);
    for (const auto& c : gauge->Components()) {
        const auto* f = FieldOf(*c, "canSlider");
        std::string error;
        if (f && f->set && !f->set(*c, "true", error))
            platform::LogLine("gauge " + gauge->name + ": " + error);
        if (f) return;
    }
}

}  // namespace

std::vector<int32_t> ForestLevelCounts() {
    std::vector<int32_t> counts;
    Value v = Read(FindByClass("ForLoopCtrl"), "InfoIntFind");
    if (const auto* list = std::get_if<Value::List>(&v.v))
        for (const Value& e : *list) {
            const auto* n = std::get_if<int32_t>(&e.v);
            counts.push_back(n ? *n : 0);
        }
    return counts;
}

bool ForestSpawnInProgress() {
    Value v = Read(FindByClass("DragAndDrop"), "ButtonCheckbool");
    const auto* busy = std::get_if<bool>(&v.v);
    return busy && *busy;
}

void ForestPlantSpecialTree(int32_t number) {
    Engine* engine = Engine::Current();
    if (!engine || !FindByClass("TileSavePosition")) {
        platform::LogLine("special tree " + std::to_string(number) + " bought with no board to plant it on");
        return;
    }
    Value result;
    std::string error;
    if (!Registry::Call(*engine, "TileSavePosition.SpecialTreeInstantiate", {std::to_string(number)}, result,
                        error))
        platform::LogLine("special tree " + std::to_string(number) + " not planted: " + error);
}

void ForestShowTreeRefillGauge(DataController& store) { RunGauge(store.downCoolSliderObj); }

void ForestShowAutoRefillGauge(DataController&) {
    Value v = Read(FindByClass("ForLoopCtrl"), "AutoMakeTimer");
    if (auto* const* gauge = std::get_if<SceneObject*>(&v.v)) RunGauge(*gauge);
}

void ForestCallIfPresent(const char* className, const char* op) {
    Component* c = FindByClass(className);
    const platform::ClassInfo* info = c ? Registry::Get().Find(c->ClassName()) : nullptr;
    if (!info || !info->ops.count(op)) return;
    std::string error;
    info->ops.at(op)(*c, {}, error);
    if (!error.empty()) platform::LogLine(std::string(className) + "." + op + ": " + error);
}

void ForestShowObjectField(const char* className, const char* field) {
    Value v = Read(FindByClass(className), field);
    if (auto* const* object = std::get_if<SceneObject*>(&v.v); object && *object) (*object)->SetActive(true);
}

}  // namespace grovanta
