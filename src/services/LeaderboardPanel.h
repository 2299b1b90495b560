#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Widgets.h"

namespace grovanta {

// The leaderboard screen: the three boards, each with its title in the
// language of the moment (the scene's labels), the player's best, the day it
// was set and the player's place among the board's players.
class LeaderboardPanel : public platform::Component {
  public:
    GROVANTA_COMPONENT(LeaderboardPanel)

    platform::Label* playerText = nullptr;
    // One of each per board, in the order of GameServicesIds::All.
    std::vector<platform::Label*> scoreTexts;
    std::vector<platform::Label*> dateTexts;
    std::vector<platform::Label*> placeTexts;

    // Fills the rows from the client's boards and shows the window.
    void Open();
    void Close();
};

}  // namespace grovanta
