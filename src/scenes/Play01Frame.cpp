#include "platform/Widgets.h"
#include "scenes/Play01.h"

namespace grovanta {

using namespace platform;

void BuildPlay01Frame(Play01& s) {
    Engine& e = *s.engine;
    s.camera = e.CreateObject("Main Camera");
    auto* cam = s.camera->AddComponent<Camera>();
    cam->orthographicSize = 8.5f;
    s.camera->position = {0, -0.5f, -100};
    s.world = e.CreateObject("World");
    s.controllers = e.CreateObject("Controllers");

    s.canvas = e.CreateObject("Canvas");
    s.canvas->isUI = true;
    s.canvas->rect = {0, 0, 720, 1280};
    auto area = [&](const char* name, Rect r) {
        SceneObject* o = s.canvas->CreateChild(name);
        o->rect = r;
        return o;
    };
    s.topBar = area("TopBar", {0, 0, 720, 110});
    s.forestView = area("ForestView", {0, 110, 720, 590});
    s.actionRow = area("ActionRow", {0, 700, 720, 130});
    s.tabArea = area("TabArea", {0, 830, 720, 450});
    s.popups = area("Popups", {0, 0, 720, 1280});
}

}  // namespace grovanta
