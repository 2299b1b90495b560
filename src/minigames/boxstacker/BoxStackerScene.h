#pragma once

#include "core/Services.h"
#include "platform/Engine.h"

namespace grovanta {

class DiaMiniCtrl;

// The run's minigame bridge (the main scene's files make it with its ad
// controller and loading overlay; the first one made stays for the run),
// given its tuning and connected as the scene's minigame-diamonds service.
DiaMiniCtrl& ConnectDiaMiniCtrl(platform::Engine& engine, SceneServices& services);

// The way into the box stacker: the scene is loaded at the end of the frame.
class BoxStackerEntry : public BoxStacker {
  public:
    explicit BoxStackerEntry(platform::Engine& engine) : engine_(engine) {}
    void StartBoxStacker() override { engine_.LoadScene("BoxStacker"); }

  private:
    platform::Engine& engine_;
};

}  // namespace grovanta
