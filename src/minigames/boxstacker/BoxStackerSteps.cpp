// What of the box stacker's side of the main screen cannot be data: the
// run's one minigame bridge, made at the first start and kept over every
// scene load after, and the way into the box stacker's scene.
#include <memory>

#include "core/Services.h"
#include "minigames/boxstacker/BoxStackerScene.h"
#include "platform/SceneFile.h"

namespace grovanta {

GROVANTA_SCENE_STEP(MiniDiamonds) {
    platform::Engine& e = build.GetEngine();
    SceneServices& services = SceneServices::Of(e);
    ConnectDiaMiniCtrl(e, services);
    services.boxStacker.Connect(services.Own(std::make_unique<BoxStackerEntry>(e)));
}

}  // namespace grovanta
