#include "core/Services.h"
#include "economy/EconomyListTitles.h"
#include "platform/SceneFile.h"
#include "platform/WindowStack.h"
#include "scenes/SceneHooks.h"
#include "scenes/Scenes.h"
#include "ui/StartPanels.h"

namespace grovanta {

void RegisterScenes(platform::Engine& engine, ConnectServices connect) {
    engine.RegisterScene("Play_01", [connect](platform::Engine& e) {
        SceneServices& services = SceneServices::Install(e);
        services.listTitles.Connect(services.Own(std::make_unique<EconomyListTitles>(e)));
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
