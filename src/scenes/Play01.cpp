#include "scenes/Play01.h"

#include "core/Services.h"
#include "economy/EconomyListTitles.h"
#include "platform/DataFile.h"
#include "platform/SceneFile.h"
#include "platform/WindowStack.h"
#include "scenes/SceneHooks.h"
#include "scenes/Scenes.h"
#include "ui/StartPanels.h"

namespace grovanta {

namespace {
Play01* building = nullptr;  // the main scene while its parts are made
}

// The well-known places come from the parts already made, so the builders
// still written in C++ find them as before.
Play01& Play01::Of(platform::SceneBuild& build) {
    Play01& s = *building;
    s.camera = build.FindObject("/Main Camera");
    s.world = build.FindObject("/World");
    s.controllers = build.FindObject("/Controllers");
    s.canvas = build.FindObject("/Canvas");
    s.topBar = build.FindObject("/Canvas/TopBar");
    s.forestView = build.FindObject("/Canvas/ForestView");
    s.actionRow = build.FindObject("/Canvas/ActionRow");
    s.tabArea = build.FindObject("/Canvas/TabArea");
    s.popups = build.FindObject("/Canvas/Popups");
    return s;
}

void RegisterScenes(platform::Engine& engine, ConnectServices connect) {
    engine.RegisterScene("Play_01", [connect](platform::Engine& e) {
        Play01 scene;
        scene.engine = &e;
        SceneServices& services = SceneServices::Install(e);
        scene.services = &services;
        services.listTitles.Connect(services.Own(std::make_unique<EconomyListTitles>(e)));
        const platform::DataFile layout = platform::DataFile::LoadScene("layout.toml");
        scene.layout = &layout;
        building = &scene;
        struct Done {
            ~Done() { building = nullptr; }
        } done;
        platform::LoadSceneFiles(e, "Play_01", SceneHooksFor(&services));
        // Made with the scene, so the panels asked for before its first frame
        // are weighed together and the first-ranked of them opens first.
        StartPanels::Of(e);
        // So tools can ask which window is in front before any has opened.
        platform::WindowStack::Of(e);
        if (connect) connect(services);
        services.LogNullNames();
    });
    // The box stacker asks only the minigame bridge, which it connects; its
    // other services stay null by design, so its start names none of them.
    engine.RegisterScene("BoxStacker", [connect](platform::Engine& e) {
        SceneServices& services = SceneServices::Install(e);
        platform::LoadSceneFiles(e, "BoxStacker", SceneHooksFor(&services));
        if (connect) connect(services);
    });
}

}  // namespace grovanta
