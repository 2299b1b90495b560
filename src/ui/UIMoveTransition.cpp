/*
 * Slides the target by tweening its plane position, with initialPos remembering which end it was
 * last sent to. Start can derive both ends from where the target stands, and MoveForward,
 * MoveReward and Switch then choose the end and hand it to MoveTowards. One tween runs at a time,
 * and each of its steps comes back through OnTransitionUpdate.
 */
#include "ui/UIMoveTransition.h"

#include "platform/Registry.h"
#include "platform/Tween.h"

namespace grovanta {

using namespace platform;

// An unset target becomes the component's own object and is stored, so the field is filled after
// first use.
SceneObject& UIMoveTransition::Target() {
    if (!target) target = &Object();
    return *target;
}

// Canvas objects measure against their canvas; world objects against the 720 x 1280 screen.
Vec2 UIMoveTransition::ScreenSize() {
    SceneObject* root = &Target();
    while (root->Parent()) root = root->Parent();
    // A root without a usable size would turn percentage offsets into zero, hence the fixed size
    // below.
    if (root->isUI && root->rect.w > 0 && root->rect.h > 0) return {root->rect.w, root->rect.h};
    return {720, 1280};
}

void UIMoveTransition::Start() {
    SceneObject& t = Target();
    // Without this flag the start and end positions set beforehand are used as they are.
    if (!useInitialStartPosition) return;
    Vec2 start = PlanePosition(t);
    startPosition_x = start.x;
    startPosition_y = start.y;
    Vec2 screen = ScreenSize();
    // With percentages on, an offset_x of 0.5 on a canvas 720 wide moves the panel 360; otherwise
    // the offset is taken as the distance itself.
    float dx = useScreenPercent ? offset_x * screen.x : offset_x;
    float dy = useScreenPercent ? offset_y * screen.y : offset_y;
    endPosition_x = start.x + dx;
    endPosition_y = start.y + dy;
    // Cleared so that a further Start does not take a moved panel's position as the new start.
    useInitialStartPosition = false;
}

void UIMoveTransition::Switch() {
    if (initialPos)
        MoveReward();
    else
        MoveForward();
}

void UIMoveTransition::MoveForward() {
    MoveTowards(endPosition_x, endPosition_y);
    // Set as the slide begins, not when it arrives, so a Switch in mid-slide already turns back.
    initialPos = true;
}

void UIMoveTransition::MoveReward() {
    MoveTowards(startPosition_x, startPosition_y);
    initialPos = false;
}

// A switch in mid-slide turns the panel round from where it is: the newer
// move replaces the older one instead of both pulling at the panel.
void UIMoveTransition::MoveTowards(float x, float y) {
    if (tween_) StopRoutine(tween_);
    TweenOptions options;
    options.time = transitionTime;
    options.ease = Ease::OutExpo;
    tween_ = Tween::Value(*this, PlanePosition(Target()), Vec2{x, y}, options,
                          [this](Vec2 p) { OnTransitionUpdate(p.x, p.y); });
}

void UIMoveTransition::OnTransitionUpdate(float x, float y) { SetPlanePosition(Target(), {x, y}); }

GROVANTA_REGISTER(UIMoveTransition) {
    r.Op("Switch", &UIMoveTransition::Switch);
    r.Op("MoveForward", &UIMoveTransition::MoveForward);
    r.Op("MoveReward", &UIMoveTransition::MoveReward);
    r.Op("OnTransitionUpdate", &UIMoveTransition::OnTransitionUpdate);
    r.Field("transitionTime", &UIMoveTransition::transitionTime);
    r.Field("offset_x", &UIMoveTransition::offset_x);
    r.Field("offset_y", &UIMoveTransition::offset_y);
    r.Field("endPosition_x", &UIMoveTransition::endPosition_x);
    r.Field("endPosition_y", &UIMoveTransition::endPosition_y);
    r.Field("startPosition_x", &UIMoveTransition::startPosition_x);
    r.Field("startPosition_y", &UIMoveTransition::startPosition_y);
    r.Field("useScreenPercent", &UIMoveTransition::useScreenPercent);
    r.Field("useInitialStartPosition", &UIMoveTransition::useInitialStartPosition);
    r.Field("backToStartPositionOnSecondCall", &UIMoveTransition::backToStartPositionOnSecondCall);
    r.Field("target", &UIMoveTransition::target);
    r.Field("initialPos", &UIMoveTransition::initialPos);
}

}  // namespace grovanta
