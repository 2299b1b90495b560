#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

// The exchange panel of the shop tab: diamonds into potions, one for one.
// Each row (blue, red, purple) gathers a pending amount with its add-one and
// add-ten buttons and exchanges it at once; lock overlays cover the buttons
// that cannot be used (element 0 add one, 1 add ten, 2 exchange).
class DiaTransfer : public platform::Component {
  public:
    GROVANTA_COMPONENT(DiaTransfer)
    using SceneObject = platform::SceneObject;

    // The scene's exchange panel, or a new object "DiaTransfer" with one.
    static DiaTransfer* Instance();

    std::vector<SceneObject*> BlueList, RedList, PurpleList;
    int32_t BlueCount = 0, RedCount = 0, PurpleCount = 0;
    platform::Label* BlueDiaText = nullptr;
    platform::Label* RedDiaText = nullptr;
    platform::Label* PurpleDiaText = nullptr;

    // Locks what the diamonds do not cover and starts every row from 0.
    void TransferOpen();
    void BlueBtnx1();
    void BlueBtnx10();
    void BlueBtnDia();
    void RedBtnx1();
    void RedBtnx10();
    void RedBtnDia();
    void PurpleBtnx1();
    void PurpleBtnx10();
    void PurpleBtnDia();

    void Update() override;
    void OnDestroy() override;
    ~DiaTransfer() override;

  private:
    // What the texts and exchange locks were last drawn from.
    struct Shown {
        std::array<int32_t, 3> amounts;
        uint64_t fieldSets;
        uint64_t opened;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown_;
    uint64_t opened_ = 0;
    enum class Row { Blue, Red, Purple };
    int32_t& Count(Row row);
    void AddOne(Row row);
    void AddTen(Row row);
    void Exchange(Row row);
};

}  // namespace grovanta
