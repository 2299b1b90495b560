#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/DataFile.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace grovanta::platform {

class Label;
class SceneBuild;

// What the layers above the engine lend the scene loader: it knows no texts,
// pictures or services of its own. An empty check lets every name through.
struct SceneHooks {
    // Is "section.slot" (or "section.slot[index]") a text of the tables?
    std::function<bool(const std::string& key)> hasText;
    // Shows text `key` on the label in the language of the moment, and keeps it so.
    std::function<void(Label& label, const std::string& key)> bindText;
    // Is this a picture the art can draw ("UI/Panel", "Tree/Tree_3")?
    std::function<bool(const std::string& picture)> hasPicture;
    // Is this the name of a service link of the scene ("dailyReward")?
    std::function<bool(const std::string& link)> isService;
    // Connects a service link to the component that answers it.
    std::function<bool(const std::string& link, Component& component, std::string& error)> connectService;
};

// A piece of a scene that cannot be data (a value worked out from others, an
// order of creation the engine needs), written in C++ by the module it belongs
// to and named by the scene's list of parts.
using SceneStep = std::function<void(SceneBuild& build)>;
void RegisterSceneStep(const std::string& name, SceneStep step);
bool HasSceneStep(const std::string& name);

struct SceneStepRegistration {
    SceneStepRegistration(const char* name, void (*step)(SceneBuild&)) { RegisterSceneStep(name, step); }
};

// A step of code, defined once in its module's source file:
//   GROVANTA_SCENE_STEP(SlideCodec) { ... build.Object("/Canvas") ... }
#define GROVANTA_SCENE_STEP(Name)                                                                    \
    static void GrovantaSceneStep_##Name(::grovanta::platform::SceneBuild& build);                   \
    static ::grovanta::platform::SceneStepRegistration grovantaSceneStepRegistration_##Name(#Name,   \
                                                                                     &GrovantaSceneStep_##Name); \
    static void GrovantaSceneStep_##Name([[maybe_unused]] ::grovanta::platform::SceneBuild& build)

// What a step sees of the scene being built.
class SceneBuild {
  public:
    SceneBuild(Engine& engine, const std::string& scene) : engine_(engine), scene_(scene) {}
    Engine& GetEngine() const { return engine_; }
    const std::string& Scene() const { return scene_; }
    // The object at an absolute path ("/Canvas/Popups"), made by a part before this one.
    SceneObject* Object(std::string_view path) const;
    SceneObject* FindObject(std::string_view path) const;
    // A component on the object at `path`; throws when there is none.
    template <class T>
    T* Get(std::string_view path) const {
        SceneObject* o = Object(path);
        if (T* t = o->GetComponent<T>()) return t;
        Missing(path, T::kClassName);
    }
    // Makes an object at an absolute path under its parent's path, so later
    // parts can name it.
    SceneObject* Create(std::string_view path);
    // Says that `o` is at `path`, for objects a step made by other means.
    void Name(const std::string& path, SceneObject* o) { paths_[path] = o; }

  private:
    [[noreturn]] void Missing(std::string_view path, const char* what) const;
    friend class SceneLoader;
    Engine& engine_;
    std::string scene_;
    // Hashed: a scene's two thousand paths share long beginnings, which an
    // ordered map compares again at every step of every look-up.
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };
    std::unordered_map<std::string, SceneObject*, PathHash, std::equal_to<>> paths_;
};

// Builds the scene `scene` from data/scenes/<scene>/scene.toml and the parts it
// lists. Every file is read and every name in it checked (classes, fields,
// operations, texts, pictures, references, services, prefabs, and the layer a
// part may use) before anything is built; the first fault throws
// DataFileError naming the file, the line and what is wrong.
void LoadSceneFiles(Engine& engine, const std::string& scene, const SceneHooks& hooks);
// The same checks with nothing built.
void CheckSceneFiles(const std::string& scene, const SceneHooks& hooks);
// The same, from texts in place of files (tests): `files` maps a name below
// the scene's folder ("scene.toml", "daily.toml") to its text.
void CheckSceneTexts(const std::string& scene, const std::map<std::string, std::string>& files,
                     const SceneHooks& hooks);
void LoadSceneTexts(Engine& engine, const std::string& scene, const std::map<std::string, std::string>& files,
                    const SceneHooks& hooks);

// The layers below `layer` and the layer itself, lowest first: what a part of
// that layer may name. The order is the build's (cmake/CheckIncludes.cmake).
const std::vector<std::string>& SceneLayers();
// The layer of a registered class, from the source file that registered it.
std::string LayerOfSource(std::string_view source);

}  // namespace grovanta::platform
