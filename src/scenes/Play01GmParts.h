#pragma once

// Helpers shared by the main screen controller's scene builders
// (Play01Gm.cpp, Play01GmScreen.cpp).

#include <initializer_list>
#include <string>

#include "platform/DataFile.h"
#include "platform/Engine.h"
#include "platform/Widgets.h"
#include "platform/WindowStack.h"
#include "scenes/Play01.h"
#include "scenes/Play01Layout.h"

namespace grovanta::gmbuild {

using platform::Color;
using platform::Rect;
using platform::SceneObject;

// A button picture keeps 4 px above its face and 14 px of sunk edge and shadow
// below it, so what sits on a button is centred this far above the rect's middle.
inline constexpr float kButtonFaceRise = 5;

inline const Color kWhite{1, 1, 1, 1};
inline const Color kBrown = Color::Hex(0x8A5A2E);
inline const Color kCyan = Color::Hex(0x38CFFF);

// The texts the main screen starts with, from the text tables in the language
// of the moment (ui/Texts); the language controller replaces them later.
class GmTexts {
  public:
    std::string Slot(const char* section, const char* slot) const;
};

// The files the builders read once.
struct GmData {
    const platform::DataFile& layout;  // the scene's, read once
    platform::DataFile values = platform::DataFile::LoadScene("gm.toml");
    Rect Place(const char* name) const;
    double Number(const char* table, const char* key, double min, double max) const;
    std::string Text(const char* table, const char* key) const;
};

platform::Image* Picture(SceneObject* o, const char* sprite, bool takesPointer, Color color = kWhite);
platform::Button* ButtonOn(SceneObject* o, const std::string& call);
// A full-screen dim that takes every press, with a centred box; returns the box.
SceneObject* Window(SceneObject* dim, Rect box);
// A button with a sprite and a label, bound to `call`.
SceneObject* LabelButton(SceneObject* parent, const std::string& name, Rect rect, const char* sprite,
                         const std::string& call, const std::string& label, float size = 26);
// Makes `window` one of the scene's windows: the back key closes it, while it
// is in front, by pressing the first of `closeControls` that is shown.
platform::StackedWindow* Stacked(SceneObject* window, std::initializer_list<SceneObject*> closeControls);
// The video mark at the right end of a button that plays a video.
SceneObject* VideoMark(SceneObject* button);
// A cover over a control that takes its presses: the control cannot be used.
SceneObject* Lock(SceneObject* parent, const std::string& name, Rect rect);

void BuildGmScreen(Play01& s, const GmData& data, const GmTexts& texts);
void BuildGmWindows(Play01& s, const GmData& data, const GmTexts& texts);

}  // namespace grovanta::gmbuild
