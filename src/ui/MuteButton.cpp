/*
 * Toggles the engine's global volume and picks one of four pictures from it. No mute flag is kept
 * here, so a volume changed elsewhere shows only once CheckSound or another of the picture methods
 * runs.
 */
#include "ui/MuteButton.h"

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/Widgets.h"

namespace grovanta {

using namespace platform;

bool MuteButton::Muted() const { return GetEngine().Audio().Volume() == 0; }

void MuteButton::Show(const std::string& sprite) {
    if (auto* image = Object().GetComponent<Image>()) image->sprite = sprite;
}

void MuteButton::Start() { CheckSound(); }

void MuteButton::CheckSound() { Show(Muted() ? muteOut : soundOut); }

void MuteButton::Toggle() {
    AudioOutput& audio = GetEngine().Audio();
    // Any volume other than 0 counts as sound on, and unmuting gives full volume: 0.4 goes to 0,
    // then to 1.
    if (audio.Volume() != 0) {
        audio.SetVolume(0);
        Show(muteOut);
    } else {
        audio.SetVolume(1);
        Show(soundOut);
    }
}

// Changes the picture only; the volume is read at the call, so the result follows a Toggle made
// just before.
void MuteButton::SwapSpriteIn() { Show(Muted() ? muteIn : soundIn); }

void MuteButton::SwapSpriteOut() { Show(Muted() ? muteOut : soundOut); }

GROVANTA_REGISTER(MuteButton) {
    r.Op("CheckSound", &MuteButton::CheckSound);
    r.Op("Toggle", &MuteButton::Toggle);
    r.Op("SwapSpriteIn", &MuteButton::SwapSpriteIn);
    r.Op("SwapSpriteOut", &MuteButton::SwapSpriteOut);
    r.Field("soundOut", &MuteButton::soundOut);
    r.Field("soundIn", &MuteButton::soundIn);
    r.Field("muteOut", &MuteButton::muteOut);
    r.Field("muteIn", &MuteButton::muteIn);
}

}  // namespace grovanta
