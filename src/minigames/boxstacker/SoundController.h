#pragma once

#include "platform/AudioSource.h"
#include "platform/Component.h"

namespace grovanta {

// The box stacker's five sounds, each on a source of its own, silent while the
// player's sound switch is off.
class SoundController : public platform::Component {
  public:
    GROVANTA_COMPONENT(SoundController)

    platform::AudioSource* startGameSound = nullptr;
    platform::AudioSource* gameOverSound = nullptr;
    platform::AudioSource* boxSpawnSound = nullptr;
    platform::AudioSource* boxCollideSound = nullptr;
    platform::AudioSource* extraLifeSound = nullptr;

    void StartGame();
    void GameOver();
    // At a pitch drawn from 0.9 ... 1.1, so a row of drops never sounds the same.
    void BoxSpawn();
    void BoxCollide();
    void ExtraLife();

    void Start() override;
};

}  // namespace grovanta
