#include "core/BigIntegerCtrl_global.h"

#include "core/SceneController.h"
#include "platform/Registry.h"
#include "platform/SceneObject.h"

namespace grovanta {

BigIntegerCtrl_global* BigIntegerCtrl_global::bigInteger = nullptr;

const std::array<std::string, BigIntegerCtrl_global::kSuffixCount>& BigIntegerCtrl_global::Suffixes() {
    static const std::array<std::string, kSuffixCount> table = [] {
        std::array<std::string, kSuffixCount> t;
        for (size_t k = 1; k <= 26; ++k) t[k] = std::string(1, static_cast<char>('A' + k - 1));
        // The tenth power was always shown in lower case, so that it is not read as a one.
        t[10] = std::string(1, 'j');
        for (size_t k = 27; k < kSuffixCount; ++k) {
            t[k] = {static_cast<char>('A' + (k - 27) / 26), static_cast<char>('A' + (k - 27) % 26)};
        }
        return t;
    }();
    return table;
}

std::string BigIntegerCtrl_global::Format(std::string_view haveGold) {
    // A negative amount (a BigInteger's text may carry a sign) is labelled by
    // its size, so "-100000" reads "-100A" rather than a cut through the sign.
    const bool negative = !haveGold.empty() && haveGold.front() == '-';
    std::string_view amount = negative ? haveGold.substr(1) : haveGold;
    // Anything but digits is not an amount: shown as it is rather than sliced
    // into nonsense. One pass without branches, so 861 digits stay cheap.
    unsigned notDigit = 0;
    for (char c : amount) notDigit |= static_cast<unsigned>(static_cast<unsigned char>(c) - '0') > 9u;
    if (notDigit || (negative && amount.empty())) return std::string(haveGold);
    if (!negative) return Label(amount);
    std::string label = "-";
    label += Label(amount);
    return label;
}

std::string BigIntegerCtrl_global::Label(std::string_view haveGold) {
    const size_t digits = haveGold.size();
    if (digits <= 3) return std::string(haveGold);
    const size_t groups = (digits - 1) / 3;
    if (groups >= kSuffixCount) return std::string(haveGold);
    const size_t topLength = digits - 3 * groups;
    std::string_view top = haveGold.substr(0, topLength);
    std::string_view next = haveGold.substr(topLength, 3);
    // The top group is printed as a number, as the float format would.
    while (top.size() > 1 && top.front() == '0') top.remove_prefix(1);
    while (!next.empty() && next.back() == '0') next.remove_suffix(1);
    const std::string& suffix = Suffixes()[groups];
    std::string label;
    label.reserve(top.size() + 1 + next.size() + suffix.size());
    label.append(top);
    if (!next.empty()) {
        label += '.';
        label.append(next);
    }
    label += suffix;
    return label;
}

std::string BigIntegerCtrl_global::ChangeMoney(std::string haveGold) { return Format(haveGold); }

void BigIntegerCtrl_global::Awake() {
    // Only a copy of this game's yields: another game's is no reason to go.
    if (OfEngine(bigInteger, &GetEngine()) && bigInteger != this) {
        // The engine removes whole objects: drop the holder if this copy is
        // all it carries, else only switch this copy off.
        platform::SceneObject& holder = Object();
        if (holder.Components().size() == 1 && holder.ChildCount() == 0)
            holder.Destroy();
        else
            SetEnabled(false);
        return;
    }
    bigInteger = this;
}

void BigIntegerCtrl_global::OnDestroy() {
    if (bigInteger == this) bigInteger = nullptr;
}

GROVANTA_REGISTER(BigIntegerCtrl_global) {
    r.Op("ChangeMoney", &BigIntegerCtrl_global::ChangeMoney);
    RegisterSharedField("bigInteger", &BigIntegerCtrl_global::bigInteger);
}

}  // namespace grovanta
