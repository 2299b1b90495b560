// The main screen's frame: the board camera with its sky, the canvas and its
// four areas with their backgrounds, the floating-text layer and the popup
// layer. The other builders put their controls into these places.
#include "platform/Widgets.h"
#include "scenes/Play01.h"
#include "scenes/Play01Layout.h"
#include "platform/DataFile.h"

namespace grovanta {

using namespace platform;

namespace {

// A background picture that also keeps touches from reaching the board behind it.
void Backdrop(SceneObject* area, const char* name, Rect r, const char* sprite) {
    auto* image = Ui(area, name, r)->AddComponent<Image>();
    image->sprite = sprite;
    image->raycastTarget = true;
}

}  // namespace

void BuildPlay01Frame(Play01& s) {
    Engine& e = *s.engine;
    const platform::DataFile& layout = *s.layout;
    s.camera = e.CreateObject("Main Camera");
    auto* cam = s.camera->AddComponent<Camera>();
    cam->orthographicSize = 8.5f;
    cam->backgroundSprite = "UI/Sky";
    s.camera->position = {0, -0.5f, -100};
    s.world = e.CreateObject("World");
    s.controllers = e.CreateObject("Controllers");

    s.canvas = e.CreateObject("Canvas");
    s.canvas->isUI = true;
    s.canvas->rect = {0, 0, 720, 1280};
    s.topBar = Ui(s.canvas, "TopBar", LayoutRect(layout, "TopBar"));
    s.forestView = Ui(s.canvas, "ForestView", LayoutRect(layout, "ForestView"));
    s.actionRow = Ui(s.canvas, "ActionRow", LayoutRect(layout, "ActionRow"));
    s.tabArea = Ui(s.canvas, "TabArea", LayoutRect(layout, "TabArea"));
    s.popups = Ui(s.canvas, "Popups", {0, 0, 720, 1280});

    // The top bar's panel reaches above the screen, so only its lower corners round off;
    // the bottom panel, behind the action row and the lists, likewise below it.
    Backdrop(s.topBar, "TopBarBack", {-6, -40, s.topBar->rect.w + 12, s.topBar->rect.h + 44}, "UI/Panel");
    Backdrop(s.actionRow, "BottomBack",
             {-6, -6, s.actionRow->rect.w + 12, s.actionRow->rect.h + s.tabArea->rect.h + 60}, "UI/Panel");
    Backdrop(s.tabArea, "ListBack", LayoutRect(layout, "ListBack"), "UI/Inset");
}

}  // namespace grovanta
