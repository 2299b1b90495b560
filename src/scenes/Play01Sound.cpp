// The main scene's sound: the "SoundCtrl" object with its music source, the
// sound switch in the option window, and the click of every button.

#include <vector>

#include "platform/AudioSource.h"
#include "platform/DataFile.h"
#include "platform/Widgets.h"
#include "scenes/Play01.h"
#include "ui/BGSoundCtrl.h"
#include "ui/KeyButtonListener.h"

namespace grovanta {

using namespace platform;

namespace {

Rect ReadRect(const DataFile& data, const toml::table& t) {
    return {static_cast<float>(data.RequireNumber(t, "x")), static_cast<float>(data.RequireNumber(t, "y")),
            static_cast<float>(data.RequireNumber(t, "w")), static_cast<float>(data.RequireNumber(t, "h"))};
}

SceneObject* SwitchFace(SceneObject* parent, const char* name, Rect r, const char* icon, const char* call) {
    SceneObject* face = parent->CreateChild(name);
    face->rect = {0, 0, r.w, r.h};
    face->AddComponent<Image>()->sprite = "UI/Circle";
    SceneObject* picture = face->CreateChild("Icon");
    picture->rect = {r.w * 0.15f, r.h * 0.15f, r.w * 0.7f, r.h * 0.7f};
    auto* image = picture->AddComponent<Image>();
    image->sprite = icon;
    image->raycastTarget = false;
    face->AddComponent<Button>()->Bind(call);
    return face;
}

}  // namespace

void BuildPlay01Sound(Play01& s) {
    DataFile data = DataFile::Load("scene/sound.toml");
    const toml::table& ctrl = data.RequireTable("SoundCtrl");

    SceneObject* object = s.engine->CreateObject("SoundCtrl", s.controllers);
    auto* source = object->AddComponent<AudioSource>();
    source->loop = data.RequireBool(ctrl, "loop");
    auto* sound = object->AddComponent<BGSoundCtrl>();
    sound->clip_A = data.RequireString(ctrl, "clip_A");
    sound->TreeMergeSound = data.RequireString(ctrl, "TreeMergeSound");
    sound->RandomResultSound = data.RequireString(ctrl, "RandomResultSound");
    sound->scenestate = static_cast<int32_t>(data.RequireInt(ctrl, "scenestate"));
}

void BuildPlay01SoundFinish(Play01& s) {
    DataFile data = DataFile::Load("scene/sound.toml");
    SceneObject* soundObject = s.engine->FindObject("SoundCtrl");
    auto* sound = soundObject ? soundObject->GetComponent<BGSoundCtrl>() : nullptr;
    if (!sound) return;

    // The switch lives in the option window; a scene without one shows it in the top bar.
    SceneObject* home = s.popups ? s.popups->Find("OptionPanel") : nullptr;
    if (!home) home = s.topBar;
    // A panel nobody has laid out yet would squeeze its children to nothing.
    if (home->rect.w <= 0 || home->rect.h <= 0) home->rect = ReadRect(data, data.RequireTable("OptionPanel"));
    Rect r = ReadRect(data, data.RequireTable("SoundSwitch"));
    SceneObject* holder = home->CreateChild("SoundSwitch");
    holder->rect = r;
    sound->soundOnBtn = SwitchFace(holder, "soundOnBtn", r, "Icon/Sound", "BGSoundCtrl.Sound_MuteOn");
    sound->soundOffBtn = SwitchFace(holder, "soundOffBtn", r, "Icon/SoundOff", "BGSoundCtrl.Sound_MuteOff");
    sound->soundOffBtn->SetActive(false);

    // Every button of the scene clicks, the sound switch's faces included.
    const std::string click = data.RequireString(data.RequireTable("KeyButtonListener"), "aclip");
    std::vector<Button*> buttons;
    s.canvas->GetComponentsInChildren(buttons, true);
    for (Button* b : buttons)
        if (!b->Object().GetComponent<KeyButtonListener>())
            b->Object().AddComponent<KeyButtonListener>()->aclip = click;
}

}  // namespace grovanta
