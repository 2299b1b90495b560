#pragma once

#include "platform/Component.h"

namespace grovanta {

// Lets a one-shot effect hide its own object when its animation ends.
class FXfalseCtrl : public platform::Component {
  public:
    GROVANTA_COMPONENT(FXfalseCtrl)

    void FXfalse();
};

}  // namespace grovanta
