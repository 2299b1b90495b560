// The main scene's sound: the "SoundCtrl" object with its music source, the
// sound switch in the option window, and the click of every button.

#include <vector>

#include "platform/AudioSource.h"
#include "platform/DataFile.h"
#include "platform/Widgets.h"
#include "scenes/Play01.h"
#include "ui/BGSoundCtrl.h"
#include "ui/KeyButtonListener.h"
#include "ui/RotateOverTime.h"
#include "ui/Texts.h"

namespace grovanta {

using namespace platform;

namespace {

// Makes one face of the switch. Only the width and height of the rect are used: the face sits at
// 0, 0 because its holder already carries the position. The icon takes the middle 70 percent, with
// 15 percent free on each side.
SceneObject* SwitchFace(SceneObject* parent, const char* name, Rect r, const char* icon, const char* call) {
    SceneObject* face = parent->CreateChild(name);
    face->rect = {0, 0, r.w, r.h};
    face->AddComponent<Image>()->sprite = "UI/Circle";
    SceneObject* picture = face->CreateChild("Icon");
    picture->rect = {r.w * 0.15f, r.h * 0.15f, r.w * 0.7f, r.h * 0.7f};
    auto* image = picture->AddComponent<Image>();
    image->sprite = icon;
    // The icon lies over the face, so it has to let the pointer through for the press to reach the
    // button's own picture.
    image->raycastTarget = false;
    face->AddComponent<Button>()->Bind(call);
    return face;
}

// Motion for pictures other builders made, where the screen has them.
void AddScreenEffects(Play01& s) {
    DataFile data = DataFile::Load("scene/effects.toml");
    SceneObject* popup = s.popups ? s.popups->Find("popupAni") : nullptr;
    // The glow sits deeper inside the popup, hence the deep search. A screen without the popup or
    // its glow is left as it is.
    if (SceneObject* glow = popup ? popup->FindDeep("Glow") : nullptr) {
        auto* spin = glow->AddComponent<RotateOverTime>();
        spin->angle_z = static_cast<float>(data.RequireNumber(data.RequireTable("NewLevelGlow"), "angle_z"));
    }
}

}  // namespace

// First of two steps: makes the controller with its music source and clips. BuildPlay01SoundFinish
// later finds it by its object name and adds what depends on the finished screen.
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

// Has to run after the other builders: it places the switch in their option window and gives a
// click to the buttons that exist at that moment. Without the sound controller it does nothing at
// all, clicks and effects included.
void BuildPlay01SoundFinish(Play01& s) {
    DataFile data = DataFile::Load("scene/sound.toml");
    SceneObject* soundObject = s.engine->FindObject("SoundCtrl");
    auto* sound = soundObject ? soundObject->GetComponent<BGSoundCtrl>() : nullptr;
    if (!sound) return;

    // The switch has a row of its own in the option window, between its title
    // and the language buttons: its name on the left, the speaker on the right.
    const toml::table& look = data.RequireTable("SoundSwitch");
    const float size = static_cast<float>(data.RequireNumber(look, "size"));
    SceneObject* panel = s.popups ? s.popups->Find("OptionPanel") : nullptr;
    // The row goes into the window's box, else straight into the panel, else into the top bar, so
    // the switch has a place on screens without an option window.
    SceneObject* home = panel ? panel->Find("Box") : nullptr;
    if (!home) home = panel ? panel : s.topBar;
    const toml::table& place = data.RequireTable("SoundRow");
    const float margin = static_cast<float>(data.RequireNumber(place, "x"));
    SceneObject* row = home->CreateChild("Sound");
    row->rect = {margin, static_cast<float>(data.RequireNumber(place, "y")), home->rect.w - 2 * margin,
                 static_cast<float>(data.RequireNumber(place, "h"))};
    Label* name = row->CreateChild("SoundText")->AddComponent<Label>();
    // Leaves 8 free before the switch. In a row 400 wide with a switch of 60, the name runs from
    // 16 to 324 and the switch from 332 to 392.
    name->Object().rect = {16, 0, row->rect.w - size - 32, row->rect.h};
    name->text = Text("sound", "Sound");
    name->fontSize = static_cast<float>(data.RequireNumber(look, "fontSize"));
    name->color = Color::Hex(0x8A5A2E);
    name->bold = true;
    name->align = HAlign::Left;
    Rect r{row->rect.w - size - 8, (row->rect.h - size) / 2, size, size};
    SceneObject* holder = row->CreateChild("SoundSwitch");
    holder->rect = r;
    // The two faces lie on the same spot and take turns: each shows the present state, and its
    // call changes to the other one. The second starts hidden so they never overlap at the start.
    sound->soundOnBtn = SwitchFace(holder, "soundOnBtn", r, "Icon/Sound", "BGSoundCtrl.Sound_MuteOn");
    sound->soundOffBtn = SwitchFace(holder, "soundOffBtn", r, "Icon/SoundOff", "BGSoundCtrl.Sound_MuteOff");
    sound->soundOffBtn->SetActive(false);

    // Every button of the scene clicks, the sound switch's faces included.
    const std::string click = data.RequireString(data.RequireTable("KeyButtonListener"), "aclip");
    std::vector<Button*> buttons;
    // The flag takes in buttons on inactive objects too; most panels are hidden at this point and
    // would otherwise stay silent.
    s.canvas->GetComponentsInChildren(buttons, true);
    // A button that already has a listener is skipped, so it keeps its own clip and does not get a
    // second one.
    for (Button* b : buttons)
        if (!b->Object().GetComponent<KeyButtonListener>())
            b->Object().AddComponent<KeyButtonListener>()->aclip = click;

    AddScreenEffects(s);
}

}  // namespace grovanta
