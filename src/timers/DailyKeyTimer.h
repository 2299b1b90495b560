#pragma once

#include <cstdint>
#include <string>

#include "platform/Routine.h"
#include "core/Services.h"
#include "timers/RefillTimer.h"

namespace grovanta {

// A timer of keys kept under "KEY_COUNT" + KeyName that all come back once a
// day (the box-stacker plays by video, the roulette spins), and of the keys
// used since the last refill under "ADS_COUNT" + KeyName, which a refill
// alone resets. Using a key does not restart the interval.
class DailyKeyTimer : public RefillTimer {
  public:
    std::string KeyName;
    platform::Label* bar_0countText = nullptr;
    platform::Label* TimerText = nullptr;
    int32_t MaxTime = 86400;
    int32_t Maxcount = 1;
    int32_t AdsMaxcount = 1;

    // Both go straight to the store.
    int32_t Keycount() const;
    void SetKeycount(int32_t value);
    int32_t Adscount() const;
    void SetAdscount(int32_t value);

    std::string StartKey() const override { return "KEYTimer" + KeyName; }
    void RefilKey() override;
    virtual void OfflineKeyCount() = 0;

  protected:
    // The start step's common path, `full` showing the full state.
    void StartKeys();
    // The keys are full.
    virtual void ShowFull() = 0;
    // The interval runs: the countdown starts.
    virtual void ShowRunning() {}
    virtual void RewriteCount() = 0;
    // The countdown always counts down one day, into TimerText.
    double CountdownSeconds() const override { return 86400; }
    void ShowCountdown(const std::string& text) override { SetText(TimerText, text); }
    bool KeysFull() const override { return Keycount() >= Maxcount; }
};

// Plays of the box stacker by video: all Maxcount come back each day, and at
// most AdsMaxcount may be used per day.
class BoxMiniAdsTimer_Ctrl : public DailyKeyTimer {
  public:
    GROVANTA_COMPONENT(BoxMiniAdsTimer_Ctrl)
    platform::Slider* slider = nullptr;
    platform::SceneObject* Warningbar = nullptr;

    void OfflineKeyCount() override;
    // Play the minigame by watching a video.
    void KeyUse();

    void Start() override;

  protected:
    void ShowFull() override { SetText(TimerText, " "); }
    void RewriteCount() override;
    void AfterDayCheck() override { Log("MiniTimerReset"); }
};

class DailyBonusController;

// The roulette's spins: one comes back per day, and at most AdsMaxcount may
// be used per day, free or by video; its window, its spin button's panels and
// the wheel's video. It answers the scene's roulette service.
class RouleTimer_Ctrl : public DailyKeyTimer, public Roulette {
  public:
    GROVANTA_COMPONENT(RouleTimer_Ctrl)
    platform::Label* KeyText = nullptr;
    platform::Label* bar_0Text = nullptr;
    platform::Label* bar_1Text = nullptr;
    platform::Label* bar_2Text = nullptr;
    platform::SceneObject* AdsRoulePanel = nullptr;
    platform::SceneObject* RouleWindow = nullptr;
    platform::SceneObject* Timerbar = nullptr;
    platform::SceneObject* ButtonGlow = nullptr;
    platform::SceneObject* RouletteBtn = nullptr;
    DailyBonusController* dailyBonusController = nullptr;  // the wheel
    platform::Component* adManager = nullptr;

    void OfflineKeyCount() override;
    // The spin button.
    void KeyUse();
    // The main screen's roulette button, and the window's back button.
    void RouleWindowOn();
    void RouleWindowOff();
    // A watched video's spin: the keys are full again and the wheel turns at once.
    void RewardVideo_Key();
    void AdsRoulePanel_Off();

    // The roulette service.
    void RouleWindowOff(bool& rouletteWindowbool) override;
    void AdsVideoing() override;
    void SpinWheel() override;
    void ShowAdLimit() override;
    void OfferVideoSpin() override;

    void Start() override;

  protected:
    void ShowFull() override;
    void ShowRunning() override;
    void RewriteCount() override;
    void AfterDayCheck() override { Log("TimerReset"); }

  private:
    // The spin-refusal panel with only its view `view` shown: 0 the video offer, 1 the video's spin, 2 the limit.
    void ShowPanelView(int view);
};

}  // namespace grovanta
