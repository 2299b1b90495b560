// Every scene the game ships is read and checked whole: its classes, fields,
// operations, texts, pictures (against the art), references and services.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/DataFile.h"
#include "platform/SceneFile.h"
#include "platform/sdl/ArtBook.h"
#include "scenes/SceneHooks.h"

namespace grovanta {
namespace {

TEST(SceneFiles, EverySceneOfTheGameIsCheckedWholeAgainstTheRegistryTheTextsAndTheArt) {
    std::set<std::string> pictures;
    for (const std::string& p : platform::sdl::ArtBook::AllPaths()) pictures.insert(p);
    SetScenePictureCheck([&](const std::string& p) { return pictures.count(p) > 0; });
    size_t scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(platform::DataPath("scenes"))) {
        if (!entry.is_directory()) continue;
        const std::string scene = entry.path().filename().string();
        EXPECT_NO_THROW(platform::CheckSceneFiles(scene, SceneHooksFor(nullptr))) << scene;
        try {
            platform::CheckSceneFiles(scene, SceneHooksFor(nullptr));
        } catch (const platform::DataFileError& e) {
            ADD_FAILURE() << e.what();
        }
        ++scenes;
    }
    EXPECT_GE(scenes, 1u);
    SetScenePictureCheck({});
}

}  // namespace
}  // namespace grovanta
