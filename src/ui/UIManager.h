#pragma once

#include <string>

#include "platform/BigInteger.h"
#include "platform/Component.h"
#include "platform/Widgets.h"

namespace grovanta {

// The totals on the main screen, redrawn every frame: leaves, the income of
// the trees and of the special trees, trees on the board, auto items and
// diamonds. A big number is only formatted again when it changed.
class UIManager : public platform::Component {
  public:
    GROVANTA_COMPONENT(UIManager)
    using Label = platform::Label;

    Label* goldDisplayer = nullptr;
    Label* goldPerDisplayer = nullptr;  // kept for the scene; nothing writes it
    Label* TreeCountDisplayer = nullptr;
    Label* goldPerSecDisplayer = nullptr;
    // The income per second as the offline reward shows it.
    std::string OffgoldPerSecStr;
    Label* Sp_goldPerSecDisplayer = nullptr;
    Label* autoDisplayer = nullptr;
    Label* DiaDisplayer = nullptr;

    void Update() override;

  private:
    // A formatted big number and the value it was formatted from.
    struct Shown {
        platform::BigInteger value;
        std::string text;
        bool valid = false;
    };
    static const std::string& Format(const platform::BigInteger& value, Shown& shown);

    std::string goldDecimal_;
    std::string goldText_;
    Shown perSec_, spPerSec_;
};

}  // namespace grovanta
