#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

namespace grovanta {

// Counts the play time (stats::kPlaySeconds): one second for each second of
// game time its scene runs, on the main screen and in the box stacker alike.
// The frame clock's seconds keep their remainder, so the count never drifts;
// each second is written with the frame that ends it, as income is, and a
// kill loses at most the second under way.
class PlayClock : public platform::Component {
  public:
    GROVANTA_COMPONENT(PlayClock)

    void Start() override;

  private:
    platform::Routine Count();
};

}  // namespace grovanta
