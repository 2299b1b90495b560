#include "ui/KeyButtonListener.h"

#include <string>
#include <vector>

#include "platform/DataFile.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Registry.h"
#include "platform/SceneFile.h"
#include "platform/Widgets.h"

namespace grovanta {

using namespace platform;

void KeyButtonListener::Start() {
    go = GetEngine().FindObject("SoundCtrl");
    audioSource = go ? go->GetComponent<AudioSource>() : nullptr;
}

void KeyButtonListener::Update() {
    if (PressedHere()) OnPointerDown();
}

void KeyButtonListener::OnPointerDown() {
    if (audioSource && !audioSource->Mute()) audioSource->PlayOneShot(aclip);
}

// The press belongs to the nearest object above the hit that takes pointer
// events, as the event system routes it; a control group above it that takes
// no input keeps it from everyone.
bool KeyButtonListener::PressedHere() const {
    Engine& e = GetEngine();
    Input& in = e.GetInput();
    if (!in.GetMouseButtonDown()) return false;
    // Most buttons are nowhere near the pointer; only those under it look closer.
    if (!Object().WorldRect().Contains(in.MousePosition())) return false;
    SceneObject* hit = e.Events().Raycast(in.MousePosition());
    SceneObject* owner = nullptr;
    for (SceneObject* o = hit; o && !owner; o = o->Parent()) {
        for (auto& c : o->Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (dynamic_cast<PointerHandler*>(c.get()) || dynamic_cast<KeyButtonListener*>(c.get())) {
                owner = o;
                break;
            }
        }
    }
    if (owner != &Object()) return false;
    for (SceneObject* o = owner; o; o = o->Parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->interactable) return false;
    return true;
}

GROVANTA_REGISTER(KeyButtonListener) {
    r.Op("OnPointerDown", &KeyButtonListener::OnPointerDown);
    r.Field("audioSource", &KeyButtonListener::audioSource);
    r.Field("aclip", &KeyButtonListener::aclip);
    r.Field("go", &KeyButtonListener::go);
}

// Every button of the screen clicks, whichever part made it: the walk runs
// once the whole screen stands, the sound switch's faces included, and leaves
// alone a button that has its own listener.
GROVANTA_SCENE_STEP(ButtonClicks) {
    const DataFile data = DataFile::LoadScene("sound.toml");
    const std::string click = data.RequireString(data.RequireTable("KeyButtonListener"), "aclip");
    std::vector<Button*> buttons;
    build.Object("/Canvas")->GetComponentsInChildren(buttons, true);
    for (Button* b : buttons)
        if (!b->Object().GetComponent<KeyButtonListener>())
            b->Object().AddComponent<KeyButtonListener>()->aclip = click;
}

}  // namespace grovanta
