#pragma once

#include <cstdint>

#include "core/Services.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace grovanta {

class BoxMiniAdManager;
class LoadingCooltimer;

// The bridge between the box stacker and the main screen, one for the whole
// run of the game: it carries the winnings (one diamond a point) back to the
// main screen, keeps the best score for the leaderboard, holds the flags a
// box-stacker video sets, and owns the loading overlay shown on the way back.
// Each scene connects it as its minigame-diamonds service.
class DiaMiniCtrl : public platform::Component, public MiniDiamonds {
  public:
    GROVANTA_COMPONENT(DiaMiniCtrl)
    using SceneObject = platform::SceneObject;

    static constexpr const char* kMiniDiaKey = "MiniDiaCount_";
    static constexpr const char* kCurrentScoreKey = "BoxCurrentScore_DiaMini";
    static constexpr const char* kBestScoreKey = "BoxBestScore_DiaMini";

    bool MainPlaybool = false;
    SceneObject* LoadingPanel = nullptr;
    platform::Slider* SliderObj = nullptr;
    int32_t firstcheck_ = 0;
    bool Adsbool = false;
    bool Achievebool = false;
    bool MainComebackbool = false;
    BoxMiniAdManager* boxMiniAdManager = nullptr;
    // Where the floating "+" of the paid diamonds rises from; seconds after the
    // payment it does, so it shows once the overlay has gone.
    float floatingTextDelay = 0.5f;

    // The running game's bridge; made (and carried over) when there is none.
    static DiaMiniCtrl* Instance();

    int32_t MiniDia() const;
    void SetMiniDia(int32_t value);
    int32_t BoxCurrentScore_DiaMini() const;
    void SetBoxCurrentScore_DiaMini(int32_t value);
    int32_t BoxBestScore_DiaMini() const;
    void SetBoxBestScore_DiaMini(int32_t value);

    // Pays the winnings on the main screen, once.
    void MiniDiaTransCheck();
    // A second after a payment: one minigame play for the achievements.
    void MiniGameCount_Delay();
    // The way back to the main screen: the overlay from an empty bar.
    void LoadingPanelReset();
    // The leaderboard and share buttons (the box stacker's, the option window's).
    void LeaderboardOn();
    void ShareOn();

    // MiniDiamonds
    void MainScreenStarted() override;
    void VideoWatched() override;
    bool TakeVideoForAchievements() override {
        const bool waiting = Achievebool;
        Achievebool = false;
        return waiting;
    }
    int32_t firstcheck() const override { return firstcheck_; }
    void Setfirstcheck(int32_t value) override { firstcheck_ = value; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    LoadingCooltimer* Bar() const;
    // A run without the game-services button (a test's bare scene) says so once.
    bool saidNoServices_ = false;
};

}  // namespace grovanta
