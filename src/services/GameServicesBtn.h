#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Services.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Share.h"
#include "platform/Widgets.h"

namespace grovanta {

// The leaderboards and sharing, one for the whole run beside the minigame
// bridge: it signs the player in (by itself at every start once a sign-in has
// worked), posts the three scores, opens the leaderboard screen and starts the
// share chooser. It answers the scene's sharing service.
class GameServicesBtn : public platform::Component, public Sharing {
  public:
    GROVANTA_COMPONENT(GameServicesBtn)

    // 1 once a sign-in has worked: from then on the game signs in at every start.
    static constexpr const char* kSignInFlagKey = "GameServicesSignIn";
    // The box stacker's best as the minigame bridge keeps it.
    static constexpr const char* kBoxBestScoreKey = "BoxBestScore_DiaMini";

    // Signed in during this run.
    bool Loginbool = false;
    // For the player's picture; nothing fills it.
    platform::Image* Avatar = nullptr;
    std::string subject = "Grovanta";
    // The store page, from the setting storePageUrl (or the scene's address) when it wakes.
    std::string body;
    // The store page when the setting names none (the main screen's [store] tuning).
    std::string defaultStoreUrl;

    // The run's button, or null before the main scene has made it.
    static GameServicesBtn* Instance();

    void StartLogin();
    void LoginCheck();
    // Posts the player level, the best tree level and the box stacker's best.
    void Leaderboard_Save();
    void Leaderboard_Show();
    void ShareShow() override;
    // Signs out of the client; Loginbool and the stored flag stay, so the next start signs in again.
    void SignOut();

    // What the share chooser shows and copies, and its title.
    platform::ShareIntent Intent() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    platform::Routine Share();
    // Answers arriving after this button is gone find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool duplicate_ = false;
    bool signingIn_ = false;
};

}  // namespace grovanta
