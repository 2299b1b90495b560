/*
 * Fills the leaderboard window from the game-services client. Opening writes the player's name,
 * asks for the standing on each board in turn and writes score, day and place into the label lists
 * at the board's index; the window's object is made active only once the rows are filled.
 */
#include "services/LeaderboardPanel.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameServicesClient.h"
#include "platform/Registry.h"
#include "services/GameServicesIds.h"

namespace grovanta {

using namespace platform;

namespace {

// Before a board's first post: a dash, the same in every language.
constexpr const char* kNone = "-";

// A list shorter than the boards, or a null label in it, is passed over, so a row may lack a
// label.
void Put(const std::vector<Label*>& labels, size_t i, const std::string& text) {
    if (i < labels.size() && labels[i]) labels[i]->text = text;
}

}  // namespace

void LeaderboardPanel::Open() {
    GameServicesClient& client = GetEngine().GameServices();
    if (playerText) playerText->text = client.PlayerName();
    const auto boards = GameServicesIds::All();
    for (size_t i = 0; i < boards.size(); ++i) {
        const auto standing = client.StandingOf(boards[i]);
        Put(scoreTexts, i, standing ? std::to_string(standing->score) : kNone);
        // The day is enough on a board; the moment is the device clock's text.
        Put(dateTexts, i, standing ? standing->setAt.substr(0, 10) : kNone);
        // Third of 120 players reads "3 / 120".
        Put(placeTexts, i,
            standing ? std::to_string(standing->place) + " / " + std::to_string(standing->players) : kNone);
    }
    Object().SetActive(true);
}

void LeaderboardPanel::Close() { Object().SetActive(false); }

GROVANTA_REGISTER(LeaderboardPanel) {
    using L = LeaderboardPanel;
    r.Field("playerText", &L::playerText);
    r.Field("scoreTexts", &L::scoreTexts);
    r.Field("dateTexts", &L::dateTexts);
    r.Field("placeTexts", &L::placeTexts);
    r.Op("Open", &L::Open);
    r.Computed("shown", [](L& x) { return Value(x.Object().ActiveInHierarchy()); });
    r.Op("Close", &L::Close);
}

}  // namespace grovanta
