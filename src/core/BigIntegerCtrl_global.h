#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace grovanta {

// The one formatter of large amounts: "1234" becomes "1.234A". Every label
// of leaves, incomes and prices goes through ChangeMoney.
class BigIntegerCtrl_global : public platform::Component {
  public:
    GROVANTA_COMPONENT(BigIntegerCtrl_global)

    static BigIntegerCtrl_global* bigInteger;

    // Suffix k names the power 1000^k: "", "A".."I", "j", "K".."Z", "AA".."JZ".
    static constexpr size_t kSuffixCount = 287;
    static const std::array<std::string, kSuffixCount>& Suffixes();

    // haveGold is the decimal text of an integer, as BigInteger writes it. A
    // minus sign is kept in front of the label of the amount's size; text
    // that is not digits comes back unchanged.
    std::string ChangeMoney(std::string haveGold);
    // The same, for callers that have no component at hand (the formatter keeps no state).
    static std::string Format(std::string_view haveGold);

    void Awake() override;
    void OnDestroy() override;

  private:
    // The label of a text of digits only.
    static std::string Label(std::string_view digits);
};

}  // namespace grovanta
