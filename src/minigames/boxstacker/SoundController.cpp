/*
 * Plays the box stacker's sounds on request, passing over a source that is not set. The mute
 * switch is read once, in Start, and laid on the sources themselves, so the play methods need not
 * ask for it.
 */
#include "minigames/boxstacker/SoundController.h"

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "ui/BGSoundCtrl.h"

namespace grovanta {

namespace {

constexpr float kPitchLow = 0.9f, kPitchHigh = 1.1f;

void Play(platform::AudioSource* source) {
    if (source) source->Play();
}

}  // namespace

// Only a stored 1 mutes; a missing key counts as 0 and leaves the sounds on. A switch changed
// later is not seen until a Start runs again.
void SoundController::Start() {
    // The switch of the main screen's option window holds here too.
    const bool off = GetEngine().Prefs().GetInt(BGSoundCtrl::kMuteKey, 0) == 1;
    for (platform::AudioSource* s :
         {startGameSound, gameOverSound, boxSpawnSound, boxCollideSound, extraLifeSound})
        if (s) s->SetMute(off);
}

void SoundController::StartGame() { Play(startGameSound); }
void SoundController::GameOver() { Play(gameOverSound); }
void SoundController::BoxCollide() { Play(boxCollideSound); }
void SoundController::ExtraLife() { Play(extraLifeSound); }

void SoundController::BoxSpawn() {
    if (!boxSpawnSound) return;
    // Set before Play, so the new pitch holds for this drop from its first moment.
    boxSpawnSound->SetPitch(GetEngine().Rand().Range(kPitchLow, kPitchHigh));
    boxSpawnSound->Play();
}

GROVANTA_REGISTER(SoundController) {
    using S = SoundController;
    r.Field("startGameSound", &S::startGameSound);
    r.Field("gameOverSound", &S::gameOverSound);
    r.Field("boxSpawnSound", &S::boxSpawnSound);
    r.Field("boxCollideSound", &S::boxCollideSound);
    r.Field("extraLifeSound", &S::extraLifeSound);
    // Reads 1, the unchanged pitch, when there is no source.
    r.Computed("spawnPitch",
               [](S& s) { return platform::Value(s.boxSpawnSound ? s.boxSpawnSound->Pitch() : 1.0f); });
    r.Op("StartGame", &S::StartGame);
    r.Op("GameOver", &S::GameOver);
    r.Op("BoxSpawn", &S::BoxSpawn);
    r.Op("BoxCollide", &S::BoxCollide);
    r.Op("ExtraLife", &S::ExtraLife);
}

}  // namespace grovanta
