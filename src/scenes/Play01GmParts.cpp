/*
 * Supplies the pieces the main screen's windows are assembled from: readers for texts, places and
 * numbers, and helpers that add pictures, buttons, locks and window frames to scene objects. The
 * larger helpers build on Picture and ButtonOn, so a change to either spreads to each window made
 * with them. Child rects are relative to their parent.
 */
#include "scenes/Play01GmParts.h"

#include "platform/WindowStack.h"
#include "scenes/Play01Layout.h"
#include "ui/Texts.h"

namespace grovanta::gmbuild {

using namespace platform;

std::string GmTexts::Slot(const char* section, const char* slot) const { return Text(section, slot); }

Rect GmData::Place(const char* name) const { return LayoutRect(layout, name); }

double GmData::Number(const char* table, const char* key, double min, double max) const {
    return values.Number(values.Table(values.Table(), table), key, min, max);
}

std::string GmData::Text(const char* table, const char* key) const {
    return values.Text(values.Table(values.Table(), table), key);
}

Image* Picture(SceneObject* o, const char* sprite, bool takesPointer, Color color) {
    auto* image = o->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = takesPointer;
    // Shape is kept by default, so panels and buttons that must fill their rect switch this off on
    // the returned image.
    image->preserveAspect = true;
    return image;
}

Button* ButtonOn(SceneObject* o, const std::string& call) {
    auto* button = o->AddComponent<Button>();
    button->Bind(call);
    return button;
}

SceneObject* Window(SceneObject* dim, Rect box) {
    Picture(dim, "UI/Dim", true)->preserveAspect = false;
    SceneObject* panel = Ui(dim, "Box", box);
    Picture(panel, "UI/Panel", true)->preserveAspect = false;
    return panel;
}

SceneObject* LabelButton(SceneObject* parent, const std::string& name, Rect rect, const char* sprite,
                         const std::string& call, const std::string& label, float size) {
    SceneObject* button = Ui(parent, name, rect);
    Picture(button, sprite, true)->preserveAspect = false;
    ButtonOn(button, call);
    // Taking twice the face rise off the height lifts the text's centre by one rise, onto the
    // button's raised face.
    Caption(Ui(button, "Text", {8, 0, rect.w - 16, rect.h - 2 * kButtonFaceRise}), label, size, kWhite, true);
    return button;
}

StackedWindow* Stacked(SceneObject* window, std::initializer_list<SceneObject*> closeControls) {
    auto* stacked = window->AddComponent<StackedWindow>();
    // Null objects and objects without a Button are skipped, so a close control needs its button
    // before this call.
    for (SceneObject* control : closeControls)
        if (Button* button = control ? control->GetComponent<Button>() : nullptr)
            stacked->closeControls.push_back(button);
    return stacked;
}

SceneObject* VideoMark(SceneObject* button) {
    // A button 88 high gets the full 44; one 60 high gets 36, leaving 12 above and below.
    const float side = std::min(44.0f, button->rect.h - 24);
    SceneObject* mark =
        Ui(button, "VideoMark",
           {button->rect.w - side - 10, (button->rect.h - side) / 2 - kButtonFaceRise, side, side});
    Picture(mark, "Icon/Video", false);
    return mark;
}

SceneObject* Lock(SceneObject* parent, const std::string& name, Rect rect) {
    SceneObject* lock = Ui(parent, name, rect);
    Picture(lock, "UI/ButtonGrey", true)->preserveAspect = false;
    // A press on it shakes it: taken, and refused.
    lock->AddComponent<platform::RefusalShake>();
    // Half the shorter side: a 200 by 100 lock gets a 50 icon at x 75.
    const float side = std::min(rect.w, rect.h) * 0.5f;
    Picture(Ui(lock, "Icon", {(rect.w - side) / 2, (rect.h - side) / 2 - kButtonFaceRise, side, side}),
            "Icon/Lock", false);
    return lock;
}

}  // namespace grovanta::gmbuild
