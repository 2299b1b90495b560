// A restless player: a long seeded run of taps anywhere on the screen, drags
// between random tiles (on and off the board), the back key and relaunches.
// Whatever the order, the board stays sound and nothing earned goes missing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "platform/BigInteger.h"
#include "scenarios/PlayerSession.h"

namespace grovanta {
namespace {

struct Entry {
    int x, y, level;
};

// The saved board, entry by entry; false when an entry does not read as "x.y.level".
bool ReadBoard(const std::string& saved, std::vector<Entry>& out) {
    out.clear();
    if (saved.empty() || saved == "<none>") return true;
    for (size_t start = 0; start <= saved.size();) {
        size_t end = saved.find(',', start);
        if (end == std::string::npos) end = saved.size();
        Entry e{};
        if (std::sscanf(saved.substr(start, end - start).c_str(), "%d.%d.%d", &e.x, &e.y, &e.level) != 3)
            return false;
        out.push_back(e);
        start = end + 1;
    }
    return true;
}

// What the board is worth in level-1 trees; merges keep it, plantings raise it.
int64_t Worth(const std::vector<Entry>& board) {
    int64_t worth = 0;
    for (const Entry& e : board)
        if (e.level >= 1 && e.level <= 60) worth += int64_t{1} << std::min(e.level - 1, 40);
    return worth;
}

void ExpectSoundBoard(Harness& game, const std::string& when, int64_t& worth) {
    std::vector<Entry> board;
    const std::string saved = game.Command("pref get TileList");
    ASSERT_TRUE(ReadBoard(saved, board)) << when << ": " << saved;
    EXPECT_EQ(game.Command("pref get ObjChildCount"), std::to_string(board.size())) << when << ": " << saved;
    std::set<std::pair<int, int>> tiles;
    for (const Entry& e : board) {
        EXPECT_TRUE(e.x >= 0 && e.x <= 9 && e.y >= 0 && e.y <= 9) << when << ": off the board in " << saved;
        EXPECT_TRUE(tiles.insert({e.x, e.y}).second) << when << ": two trees on one tile in " << saved;
    }
    const int64_t now = Worth(board);
    EXPECT_GE(now, worth) << when << ": a tree went missing, " << saved;
    worth = std::max(worth, now);
}

TEST(RestlessPlayer, ALongRandomSessionKeepsTheBoardSoundAndLosesNothing) {
    Harness game(session::Returning([](platform::PreferenceStore& p) {
        p.SetString("Gold", "100000");
        p.SetInt("DiaCount_", 40);
    }));
    session::Settle(game);
    std::mt19937 random(20240301);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int64_t worth = 0;
    ExpectSoundBoard(game, "at start", worth);
    for (int step = 0; step < 400 && !HasFatalFailure(); ++step) {
        const std::string when = "step " + std::to_string(step);
        const int what = pick(0, 99);
        if (what < 30) {
            // Presses where the buttons are: the action row and the tabs, more often than not.
            const float x = static_cast<float>(pick(0, 719));
            const float y = static_cast<float>(what < 20 ? pick(700, 1279) : pick(0, 1279));
            game.Tap(x, y);
        } else if (what < 45) {
            session::Press(game, "Canvas/ActionRow/TreeCoolMakeButton");
        } else if (what < 75) {
            const platform::Vec2 from =
                session::TilePoint(game, static_cast<float>(pick(0, 9)), static_cast<float>(pick(0, 9)));
            const platform::Vec2 to =
                session::TilePoint(game, static_cast<float>(pick(-2, 11)), static_cast<float>(pick(-2, 11)));
            game.Down(from.x, from.y);
            game.Frames(pick(1, 3));
            game.Move((from.x + to.x) / 2, (from.y + to.y) / 2);
            game.Frames(pick(0, 2));
            game.Move(to.x, to.y);
            game.Frames(pick(1, 3));
            game.Up(to.x, to.y);
            game.Frames(1);
        } else if (what < 82) {
            game.Key("Escape");
            game.Frames(1);
            // A quit answered "no": the game goes on.
            if (game.Shown("GM.ExitPanel") == "shown") game.Call("GM.ExitPanel_No");
        } else if (what < 90) {
            game.Wait(pick(1, 40) / 10.0);
        } else if (what < 95) {
            game.Restart();
            game.Frames(2);
        } else {
            game.Wait(pick(5, 20));
        }
        ASSERT_FALSE(game.Engine().QuitRequested()) << when;
        game.Wait(0.3);
        // A tap on the minigame button takes the player into the box stacker: the game there
        // ends at once, and the way home brings the main screen back from the store.
        if (game.Command("scene") == "BoxStacker") {
            game.Call("BoxGameController.GameOver");
            game.Call("BoxGameController.MainGameOn");
            game.Frames(3);
            ASSERT_EQ(game.Command("scene"), "Play_01") << when;
        }
        ExpectSoundBoard(game, when, worth);
        const std::string gold = game.Get("DataController.gold");
        ASSERT_TRUE(platform::BigInteger::Parse(gold).has_value()) << when << ": leaves read " << gold;
        EXPECT_NE(gold.front(), '-') << when << ": leaves below nothing";
    }
}

}  // namespace
}  // namespace grovanta
