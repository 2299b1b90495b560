/*
 * Looks up the bar's image and label by object name once in Awake, then copies the two shown
 * values into them at each Update, so other code just sets the fields.
 */
#include "ui/UIFillBarControl.h"

#include <vector>

#include "platform/Registry.h"

namespace grovanta {

using namespace platform;

void UIFillBarControl::Awake() {
    std::vector<Image*> images;
    Object().GetComponentsInChildren(images);
    // If several children share the name, the last one found wins; if none has it, the pointer
    // keeps its earlier value.
    for (Image* i : images)
        if (i->Object().name == "FillImage") fillImage = i;
    std::vector<Label*> labels;
    Object().GetComponentsInChildren(labels);
    for (Label* l : labels)
        if (l->Object().name == "FillText") fillText = l;
}

void UIFillBarControl::Update() {
    if (fillImage) fillImage->fillAmount = fillAmount;
    if (fillText) fillText->text = label;
}

GROVANTA_REGISTER(UIFillBarControl) {
    r.Field("showLabel", &UIFillBarControl::showLabel);
    r.Field("label", &UIFillBarControl::label);
    r.Field("fillAmount", &UIFillBarControl::fillAmount);
    r.Field("fillImage", &UIFillBarControl::fillImage);
    r.Field("fillText", &UIFillBarControl::fillText);
}

}  // namespace grovanta
