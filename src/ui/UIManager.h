#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/BigInteger.h"
#include "platform/Component.h"
#include "platform/Widgets.h"

namespace grovanta {

// The totals on the main screen, followed every frame: leaves, the income of
// the trees and of the special trees, trees on the board, auto items and
// diamonds. A text is only built again when what it shows changed.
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
    // A label's text and the key it was built from: built again only when the key changed.
    template <class Key>
    struct Shown {
        Key key{};
        std::string text;
        bool valid = false;

        template <class Build>
        const std::string& Get(const Key& now, Build build) {
            if (!valid || !(key == now)) {
                key = now;
                text = build();
                valid = true;
            }
            return text;
        }
    };
    // An income: the formatted amount and its "Total: .../s" line.
    struct Income {
        Shown<platform::BigInteger> amount;
        std::string total;
    };
    static const Income& Refresh(const platform::BigInteger& value, Income& income);

    Shown<std::string> gold_;
    Income perSec_, spPerSec_;
    Shown<std::pair<int32_t, int32_t>> trees_, autos_;
    Shown<int32_t> dia_;
};

}  // namespace grovanta
