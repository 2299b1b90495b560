// The forest's controls: the create button and its refill gauge, the blue
// potion, the zoom button and the camera drag area, the tree level-up with its
// prompt and panel, and the warning bar with its markers.

#include <cstdlib>
#include <string>
#include <vector>

#include "core/DataController.h"
#include "forest/CamMoveDragZoom.h"
#include "forest/CamZoomInOut.h"
#include "forest/CoolTimer.h"
#include "forest/DownCooltimer.h"
#include "forest/DragAndDrop.h"
#include "forest/ForLoopCtrl.h"
#include "forest/TileSavePosition.h"
#include "forest/TreeCoolMaker.h"
#include "forest/TreeLvupBtnCtrl.h"
#include "platform/DataFile.h"
#include "platform/Engine.h"
#include "platform/Widgets.h"
#include "platform/WindowStack.h"
#include "scenes/Play01.h"
#include "scenes/Play01Layout.h"
#include "ui/ButtonPressColor.h"
#include "ui/Texts.h"
#include "ui/WarningbarFade.h"

namespace grovanta {

using namespace platform;

namespace {

// One label is built per index, Warning_0 to Warning_8, each taking its text from the "Warningbar"
// array at the same index, so this count and that array have to change together.
constexpr int kWarningCount = 9;
const Color kWhite{1, 1, 1, 1};
const Color kCoral = Color::Hex(0xFF6B4A);
const Color kBrown = Color::Hex(0x8A5A2E);

// Panels, buttons and bars stretch to their rect; icons and trees keep their shape (Icon()).
Image* Picture(SceneObject* o, const char* sprite, bool takesPointer, Color color = kWhite) {
    auto* image = o->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = takesPointer;
    return image;
}

// The picture takes no pointer, so a press on it reaches the button it decorates. An icon that is
// itself the button has to turn raycastTarget back on, as CancelBtn does.
Image* Icon(SceneObject* o, const char* sprite) {
    Image* image = Picture(o, sprite, false);
    image->preserveAspect = true;
    return image;
}

// A colour written "#RRGGBB" in the scene data.
Color ReadColor(const platform::DataFile& f, const toml::table& t, const char* key) {
    std::string text = f.Text(t, key);
    char* end = nullptr;
    // The end pointer stays null when the length or the "#" is wrong, so the test below catches a
    // bad shape and a bad digit alike. "#8A5A2E" gives 0x8A5A2E with end on the closing zero,
    // while "#12G456" stops at the G and is reported through Fail.
    unsigned long rgb = text.size() == 7 && text[0] == '#' ? std::strtoul(text.c_str() + 1, &end, 16) : 0;
    if (!end || *end != '\0') f.Fail(t.get(key), std::string(key) + " must be a colour \"#RRGGBB\"");
    return Color::Hex(static_cast<uint32_t>(rgb));
}

// The call is a "Class.Method" string that the compiler cannot check, so renaming a bound method
// means changing its string here as well.
Button* ButtonOn(SceneObject* o, const char* call) {
    auto* button = o->AddComponent<Button>();
    button->Bind(call);
    return button;
}

// A one-shot effect, hidden until its button plays it.
SceneObject* Effect(SceneObject* parent, const char* name, Rect rect) {
    // The rect is relative to the parent, and a negative origin lets the effect spill over the
    // edge: {-20, -20, w + 40, h + 40} overhangs by 20 on each side.
    SceneObject* fx = Ui(parent, name, rect);
    Icon(fx, "FX/LevelUp");
    fx->SetActive(false);
    return fx;
}

// The result is in the outer rect's own coordinates, so its x and y are dropped and it suits a
// child, not a sibling. A 160 by 140 rect with inset 4 gives {4, 4, 152, 132}.
Rect Inside(Rect outer, float inset) { return {inset, inset, outer.w - 2 * inset, outer.h - 2 * inset}; }

// Both buttons work through the one TreeCoolMaker created here, which also gets its gauge, effects
// and board links. The action row must exist already, and the board too if its components are to
// be found at the end.
void BuildCreateButton(Play01& s, const platform::DataFile& layout, const platform::DataFile& controls) {
    DataController* data = DataController::Instance();

    Rect r = LayoutRect(layout, "TreeCoolMakeButton");
    SceneObject* button = Ui(s.actionRow, "TreeCoolMakeButton", r);
    Picture(button, "UI/ButtonGreen", true);
    ButtonOn(button, "TreeCoolMaker.TreeCoolMake");
    auto* maker = button->AddComponent<TreeCoolMaker>();
    Icon(Ui(button, "Icon", {r.w / 2 - 36, 8, 72, 72}), "Icon/Tree");

    // The refill gauge: a ring sweeping round over the button.
    SceneObject* gauge = Ui(button, "DownCooltimer", Inside(r, 4));
    // The ring lies over the button but takes no pointer, so presses still reach the button. It
    // starts with nothing filled.
    Image* ring = Picture(gauge, "UI/Circle", false, Color{1, 1, 1, 0.45f});
    ring->fillMethod = FillMethod::Radial360;
    ring->fillAmount = 0;
    ring->preserveAspect = true;
    // Gauge and maker point at each other: this side is set here, the maker's side once the count
    // label is made.
    auto* refill = gauge->AddComponent<DownCooltimer>();
    refill->itemSlider = ring;
    refill->treeCoolMaker = maker;

    // On a dark pill, as the potions' counts are: white on the pale refill sweep,
    // and on the button greyed without charges, would wash out.
    Picture(Ui(button, "CountBadge", {r.w / 2 - 50, r.h - 46, 100, 40}), "UI/Badge", false)->preserveAspect =
        false;
    // Made after the badge so that it is drawn on top of it.
    SceneObject* count = Ui(button, "CountText", {0, r.h - 44, r.w, 36});
    maker->coolTreeCountText = Caption(count, "", 26, kWhite, true);
    maker->downCooltimer = refill;
    maker->ButtonFXAni = Effect(button, "ButtonFXAni", {-20, -20, r.w + 40, r.h + 40});
    data->downCoolSliderObj = gauge;
    maker->effectSeconds = static_cast<float>(
        controls.Number(controls.Table(controls.Table(), "effects"), "playSeconds", 0, 10));

    Rect b = LayoutRect(layout, "BlueItemButton");
    SceneObject* blue = Ui(s.actionRow, "BlueItemButton", b);
    Picture(blue, "UI/ButtonAmber", true);
    // The call names the maker on the create button; this object carries no maker of its own.
    ButtonOn(blue, "TreeCoolMaker.ItemTreeMax");
    auto* press = blue->AddComponent<ButtonPressColor>();
    const toml::table& pressColors = controls.Table(controls.Table(), "bluePotionPress");
    // The order matters: the normal colour goes first, the pressed one second.
    press->TileColorList = {ReadColor(controls, pressColors, "normal"),
                            ReadColor(controls, pressColors, "pressed")};
    Icon(Ui(blue, "Icon", Inside(b, 14)), "Icon/PotionBlue");
    data->ItemBlueText = CountBadge(layout, blue);
    maker->ItemBtnBlue = blue;
    maker->ItemBlueAni = Effect(blue, "ItemBlueAni", {-16, -16, b.w + 32, b.h + 32});

    // The board, built just before.
    maker->tileSavePosition = s.engine->FindComponent<TileSavePosition>();
    // The loop controller and the maker need each other, so the link is made both ways. Without a
    // loop controller the maker's pointer is simply null.
    auto* loop = s.engine->FindComponent<ForLoopCtrl>();
    maker->forLoopCtrl = loop;
    if (loop) loop->treeCoolMaker = maker;
}

void BuildCamera(Play01& s, const platform::DataFile& layout, const platform::DataFile& camera) {
    // The loop below runs over the component's own framings and reads the table at each index
    // unchecked, so the number asked for here must stay in step with that array's size.
    const toml::array& framings = camera.Tables(camera.Table(), "framing", 3);
    auto* zoom = s.camera->AddComponent<CamZoomInOut>();
    for (size_t i = 0; i < zoom->framings.size(); ++i) {
        const toml::table& t = *framings.get(i)->as_table();
        zoom->framings[i].orthographicSize = static_cast<float>(camera.Number(t, "orthographicSize", 1, 100));
        // The z range ends at 0, which keeps each framing on the side of the board where the frame
        // builder first put the camera, at -100.
        zoom->framings[i].position = {static_cast<float>(camera.Number(t, "x", -100, 100)),
                                      static_cast<float>(camera.Number(t, "y", -100, 100)),
                                      static_cast<float>(camera.Number(t, "z", -1000, 0))};
    }

    Rect r = LayoutRect(layout, "ZoomButton");
    SceneObject* button = Ui(s.forestView, "ZoomButton", r);
    Picture(button, "UI/ButtonAmber", true);
    // CamZoomInOut sits on the camera object, not on this button; the button only names the call,
    // and the component gets the count label to write to.
    ButtonOn(button, "CamZoomInOut.ZoomInBtn");
    Icon(Ui(button, "Icon", {10, 8, r.w - 20, r.h - 36}), "Icon/Framing");
    zoom->countText = Caption(Ui(button, "countText", {0, r.h - 32, r.w, 28}), "1", 22, kWhite, true);

    // The drag area covers the forest view but takes no pointer itself, so
    // trees and buttons under it keep their presses.
    const toml::table& drag = camera.Table(camera.Table(), "drag");
    // The rect starts at 0, 0 because it is relative to the forest view, whose width and height it
    // copies.
    SceneObject* area = Ui(s.forestView, "CamDragArea", {0, 0, s.forestView->rect.w, s.forestView->rect.h});
    auto* pan = area->AddComponent<CamMoveDragZoom>();
    pan->cam = s.camera;
    pan->moveSpeed = static_cast<float>(camera.Number(drag, "moveSpeed", 0, 1000));
    pan->zoomSpeed = static_cast<float>(camera.Number(drag, "zoomSpeed", 0, 1000));
    pan->wheelStep = static_cast<float>(camera.Number(drag, "wheelStep", 0, 100));
    // This key is optional: when it is missing or not a boolean, the component keeps its own
    // default.
    if (const toml::node* t = drag.get("touchbool"); t && t->is_boolean()) pan->touchbool = *t->value<bool>();
    pan->keepBoardCentreIn = RectOf(camera, camera.Table(drag, "keepBoardCentreIn"));
    // Drawn behind the corner buttons.
    area->SetSiblingIndex(0);
}

// One TreeLvupBtnCtrl drives four pieces: the button, the lock over it, the prompt to choose a
// tree and the panel that confirms. It sits on the button because the prompt and the panel are
// built hidden.
void BuildTreeLvup(Play01& s, const platform::DataFile& layout, const platform::DataFile& controls) {
    Rect r = LayoutRect(layout, "TreeLvupButton");
    SceneObject* button = Ui(s.forestView, "TreeLvupButton", r);
    Picture(button, "UI/ButtonAmber", true);
    auto* ctrl = button->AddComponent<TreeLvupBtnCtrl>();
    ctrl->lvupButton = ButtonOn(button, "TreeLvupBtnCtrl.BtnChoice");
    Icon(Ui(button, "Icon", {14, 6, r.w - 28, r.h - 40}), "Icon/Tree");
    Icon(Ui(button, "DiaIcon", {6, r.h - 32, 26, 26}), "Icon/Diamond");
    ctrl->LvDiatext = Caption(Ui(button, "LvDiatext", {30, r.h - 34, r.w - 34, 30}), "", 20, kWhite, true);
    // The lock takes the press itself, so the button under it cannot be used.
    SceneObject* lock = Ui(button, "DiaLock", {0, 0, r.w, r.h});
    Picture(lock, "UI/ButtonGrey", true, Color{1, 1, 1, 0.85f});
    Icon(Ui(lock, "Icon", {r.w / 2 - 24, 10, 48, 48}), "Icon/Lock");
    Icon(Ui(lock, "DiaIcon", {6, r.h - 32, 26, 26}), "Icon/Diamond");
    // This label has the same rect as LvDiatext, and the diamond beside it matches too, so the
    // price line stays in place when the lock covers the button.
    ctrl->priceCopies.push_back(
        Caption(Ui(lock, "Price", {30, r.h - 34, r.w - 34, 30}), "", 20, kWhite, true));
    ctrl->DiaLock = lock;
    // A press while it is locked shakes it: taken, and refused.
    button->AddComponent<RefusalShake>();

    Rect c = LayoutRect(layout, "TreeLvupChoice");
    SceneObject* choice = Ui(s.forestView, "TreeLvupChoiceText", c);
    // The prompt takes no pointer, so trees lying under it can still be pressed while it shows.
    Picture(choice, "UI/Panel", false);
    Label* choiceText = Caption(choice, Text("TreeLvupChoiceText"), 24, kBrown, true);
    ctrl->Choicetext = choiceText;
    SceneObject* waiting = Ui(choice, "ChoiceCoolTimer", {24, c.h - 12, c.w - 100, 6});
    auto* sweep = waiting->AddComponent<CoolTimer>();
    sweep->itemSlider = waiting->AddComponent<Slider>();
    // The slider only displays the wait; the player cannot drag it.
    sweep->itemSlider->interactable = false;
    sweep->coolTime = static_cast<float>(
        controls.Number(controls.Table(controls.Table(), "coolTimer"), "coolTime", 0.1, 60));
    choice->SetActive(false);
    // This is a sibling of the prompt, not a child, so hiding the prompt does not hide it and each
    // has to be switched on its own. That is also why c.x and c.y are added: the mark ends 12
    // inside the prompt's right edge and 8 below its top.
    SceneObject* cancel = Ui(s.forestView, "CancelBtn", {c.x + c.w - 60, c.y + 8, 48, 48});
    // Icon() turns the pointer off, and without this the close button would never be pressed.
    Icon(cancel, "Icon/Close")->raycastTarget = true;
    ctrl->CancelBtn = ButtonOn(cancel, "TreeLvupBtnCtrl.TreeLvupPanel_No");
    cancel->SetActive(false);

    Rect p = LayoutRect(layout, "TreeLvupPanel");
    SceneObject* panel = Ui(s.popups, "TreeLvupPanel", {0, 0, s.popups->rect.w, s.popups->rect.h});
    // The dim covers the whole popup layer and takes presses, so nothing beneath can be used while
    // the question is open.
    Picture(panel, "UI/Dim", true);
    SceneObject* box = Ui(panel, "Box", p);
    Picture(box, "UI/Panel", true);
    Caption(Ui(box, "TreeLvupPanelText", {24, 20, p.w - 48, 96}), Text("TreeLvupPanelText"), 26, kBrown,
            true);
    // The chosen tree stands on a round stage right under the question, so even
    // a small sapling fills the middle of the panel instead of leaving it empty.
    Icon(Ui(box, "TreeStage", {p.w / 2 - 100, 112, 200, 200}), "UI/Circle")->color = Color::Hex(0xE3F2D0);
    // The tree is made after the stage so that it stands in front of it. Tree_1 is only the
    // starting picture.
    ctrl->TreePanelImage = Icon(Ui(box, "TreePanelImage", {p.w / 2 - 80, 116, 160, 180}), "Tree/Tree_1");
    ctrl->targetLvtext = Caption(Ui(box, "targetLvtext", {0, 318, p.w, 40}), "", 30, kBrown, true);
    // The two buttons mirror each other around the middle: with a box 600 wide, Yes spans 40 to
    // 280 and No spans 320 to 560.
    SceneObject* yes = Ui(box, "YesBtn", {40, p.h - 120, p.w / 2 - 60, 90});
    Picture(yes, "UI/ButtonGreen", true);
    ButtonOn(yes, "TreeLvupBtnCtrl.TreeLvupPanel_Yes");
    Icon(Ui(yes, "Icon", {16, 25, 40, 40}), "Icon/Diamond");
    ctrl->priceCopies.push_back(Caption(Ui(yes, "Price", {56, 0, p.w / 2 - 124, 90}), "", 30, kWhite, true));
    SceneObject* no = Ui(box, "NoBtn", {p.w / 2 + 20, p.h - 120, p.w / 2 - 60, 90});
    Picture(no, "UI/ButtonGrey", true);
    // The prompt's cancel mark binds the same call, so TreeLvupPanel_No has to cope with being
    // pressed from either place.
    ButtonOn(no, "TreeLvupBtnCtrl.TreeLvupPanel_No");
    Icon(Ui(no, "Icon", {(p.w / 2 - 60) / 2 - 24, 21, 48, 48}), "Icon/Close");
    panel->AddComponent<StackedWindow>()->closeControls = {no->GetComponent<Button>()};
    ctrl->TreeLvupPanel = panel;
    panel->SetActive(false);
    if (auto* drag = s.engine->FindComponent<DragAndDrop>()) drag->treeLvipBtnCtrl = ctrl;
}

void BuildWarningbar(Play01& s, const platform::DataFile& layout, const platform::DataFile& controls) {
    Rect r = LayoutRect(layout, "Warningbar");
    SceneObject* bar = Ui(s.forestView, "Warningbar", r);
    // The white rounded bar tinted coral: a soft pill rather than a hard-edged strip.
    Picture(bar, "UI/Pill", false, kCoral);
    auto* group = bar->AddComponent<CanvasGroup>();
    // The bar lies over the forest view, so it must let presses through to what is behind it.
    group->blocksRaycasts = false;
    for (int i = 0; i < kWarningCount; ++i) {
        std::string name = "Warning_" + std::to_string(i);
        // The labels share one rect and start hidden; showing two at once would print one text
        // over the other.
        Label* label = Caption(Ui(bar, name.c_str(), {12, 0, r.w - 24, r.h}),
                               TextArray("Warningbar", static_cast<size_t>(i)), 24, kWhite, true);
        label->Object().SetActive(false);
    }

    SceneObject* points = Ui(s.canvas, "warningPopupPoint", {0, 0, s.canvas->rect.w, s.canvas->rect.h});
    // With the controls they mark, under the windows: a prompt opened with a warning hides its marker.
    if (s.popups && s.popups->Parent() == s.canvas)
        points->SetSiblingIndex(static_cast<size_t>(s.popups->SiblingIndex()));
    // A marker's index is its order in the layout data, so reordering those tables changes which
    // control each index points at.
    const toml::array& markers = layout.Tables(layout.Table(), "warningPopupPoint", 4);
    for (size_t i = 0; i < markers.size(); ++i) {
        std::string name = "Marker_" + std::to_string(i);
        SceneObject* marker = Ui(points, name.c_str(), RectOf(layout, *markers.get(i)->as_table()));
        Icon(marker, "Icon/Alert");
        marker->SetActive(false);
    }

    const toml::table& timing = controls.Table(controls.Table(), "warningbar");
    auto* fade = bar->AddComponent<WarningbarFade>();
    fade->group = group;
    // The fade gets the parent of the markers, so it reaches them as children, in the order they
    // were made.
    fade->markers = points;
    fade->holdSeconds = static_cast<float>(controls.Number(timing, "holdSeconds", 0, 30));
    fade->fadeSeconds = static_cast<float>(controls.Number(timing, "fadeSeconds", 0, 30));
    bar->SetActive(false);
}

}  // namespace

// The frame must be built first, since its camera, canvas and areas are used here. BuildPlay01Gm
// looks up the TreeCoolMaker made here, so it finds one only if it runs later. The camera and
// controls data are local and end with this call, so the builders must copy values out and keep no
// reference to their tables.
void BuildPlay01ForestControls(Play01& s) {
    const platform::DataFile& layout = *s.layout;
    platform::DataFile camera = platform::DataFile::LoadScene("camera.toml");
    platform::DataFile controls = platform::DataFile::LoadScene("controls.toml");
    BuildCreateButton(s, layout, controls);
    BuildCamera(s, layout, camera);
    BuildTreeLvup(s, layout, controls);
    BuildWarningbar(s, layout, controls);
}

}  // namespace grovanta
