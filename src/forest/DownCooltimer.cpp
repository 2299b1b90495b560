/*
 * Runs the refill gauge of the tree-creation charges and writes the seconds left. Start decides
 * whether the gauge runs. Each Update then hands the timing to RefillGaugeFrame, which reads and
 * raises the charge count through the lambdas, and refreshes the label afterwards.
 */
#include "forest/DownCooltimer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/DataController.h"
#include "forest/CoolTimer.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "ui/Texts.h"

namespace grovanta {

void DownCooltimer::Start() {
    DataController* data = DataController::Of(GetEngine());
    canSlider = data->currentCoolTree() < data->maxCoolTree();
}

void DownCooltimer::Update() {
    DataController* data = DataController::Of(GetEngine());
    const bool added = RefillGaugeFrame(
        *this, [&] { return data->coolDownTime(); }, [&] { return data->currentCoolTree(); },
        data->maxCoolTree(), [&] { data->SetCurrentCoolTree(data->currentCoolTree() + 1); });
    if (added && treeCoolMaker) treeCoolMaker->coolTreeCountTextColor();
    // Tested after the gauge's frame, which clears canSlider once the charges are full, so the
    // label is not rewritten then.
    if (secondsText && canSlider) {
        const float left = std::max(0.0f, data->coolDownTime() - updateTime);
        // Rounded up: with 12 s to wait and 0.3 s gone, 11.7 reads as 12.
        const int seconds = static_cast<int>(std::ceil(left));
        if (seconds != shownSeconds_) {
            shownSeconds_ = seconds;
            secondsText->text = std::to_string(seconds) + Text("forest", "secondsLeft");
        }
    }
}

GROVANTA_REGISTER(DownCooltimer) {
    r.Field("itemSlider", &DownCooltimer::itemSlider);
    r.ReadOnly("fillAmount", &DownCooltimer::fillAmount);
    r.Field("canSlider", &DownCooltimer::canSlider);
    r.Field("updateTime", &DownCooltimer::updateTime);
    r.Field("treeCoolMaker", &DownCooltimer::treeCoolMaker);
    r.Field("secondsText", &DownCooltimer::secondsText);
}

}  // namespace grovanta
