#pragma once

#include "core/Services.h"

namespace grovanta {

// The titles of the upgrade rows, the tree rows and the special rows in the
// language being applied, each row then redrawn.
class EconomyListTitles : public ListTitles {
  public:
    explicit EconomyListTitles(platform::Engine& engine) : engine_(engine) {}
    void ApplyTitles(const std::vector<platform::SceneObject*>& upgradeBars, const TextOf& text) override;

  private:
    platform::Engine& engine_;
};

}  // namespace grovanta
