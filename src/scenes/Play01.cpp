/*
 * Registers "Play_01" with a callback that installs the services, loads the layout and runs the
 * subsystem builders in a fixed order. They share one Play01, through which earlier builders hand
 * objects to later ones.
 */
#include "scenes/Play01.h"

#include "core/Services.h"
#include "economy/EconomyListTitles.h"
#include "platform/DataFile.h"
#include "scenes/Scenes.h"
#include "ui/StartPanels.h"

namespace grovanta {

void RegisterScenes(platform::Engine& engine, ConnectServices connect) {
    engine.RegisterScene("Play_01", [connect](platform::Engine& e) {
        Play01 scene;
        scene.engine = &e;
        SceneServices& services = SceneServices::Install(e);
        scene.services = &services;
        services.listTitles.Connect(services.Own(std::make_unique<EconomyListTitles>(e)));
        // Both this file and `scene` are locals of the callback, so builders may use them while
        // they run but must not keep pointers to them.
        const platform::DataFile layout = platform::DataFile::LoadScene("layout.toml");
        scene.layout = &layout;
        BuildPlay01Frame(scene);
        BuildPlay01Core(scene);
        BuildPlay01Forest(scene);
        BuildPlay01ForestControls(scene);
        BuildPlay01Screen(scene);
        BuildPlay01Sound(scene);
        BuildPlay01Economy(scene);
        BuildPlay01Ui(scene);
        BuildPlay01Keys(scene);
        BuildPlay01Slide(scene);
        BuildPlay01Daily(scene);
        BuildPlay01Level(scene);
        BuildPlay01Offline(scene);
        BuildPlay01SoundFinish(scene);
        BuildPlay01Motion(scene);
        // Made with the scene, so the panels asked for before its first frame
        // are weighed together and the first-ranked of them opens first.
        StartPanels::Of(e);
        // The caller's hook is optional, and runs once the builders have made their own
        // connections.
        if (connect) connect(services);
        services.LogNullNames();
    });
}

}  // namespace grovanta
