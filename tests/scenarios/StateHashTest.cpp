// The same seeded session played twice gives the same game, step for step:
// every stored key and value, and the whole scene (objects, shown flags,
// places, tree levels and tiles, labels, every field the tools can read). A
// difference names the first step and the first line where the runs part, so
// any source of chance or leftover state outside the seed shows at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/StateHash.h"
#include "scenarios/PlayerSession.h"

namespace grovanta {
namespace {

// The whole game as text and its hash are the game's own (what --record logs
// and --replay prints), so this test checks the hash players' files carry.
std::string StateText(Harness& game) { return grovanta::StateText(game.Prefs(), game.Engine()); }

struct Checkpoint {
    std::string step;
    uint64_t hash;
    std::string text;
};

// The stored value of `key` in a state text, or "<none>".
std::string StoredValue(const std::string& state, const std::string& key) {
    const std::string start = "pref " + key + " ";
    std::istringstream lines(state);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(start, 0) != 0) continue;
        const size_t type = line.find(' ', start.size());
        return type == std::string::npos ? "" : line.substr(type + 1);
    }
    return "<none>";
}

// The first line where two state texts differ, from each.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream first(a), second(b);
    std::string lineA, lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(first, lineA));
        const bool moreB = static_cast<bool>(std::getline(second, lineB));
        if (!moreA && !moreB) return "no difference";
        if (!moreA || !moreB || lineA != lineB)
            return "line " + std::to_string(line) + ":\n  first run:  " + (moreA ? lineA : "<end>") +
                   "\n  second run: " + (moreB ? lineB : "<end>");
    }
}

// The trees of the saved board, as x, y and level.
std::vector<std::array<int, 3>> SavedTrees(Harness& game) {
    std::vector<std::array<int, 3>> trees;
    std::istringstream list(game.Command("pref get TileList"));
    for (std::string entry; std::getline(list, entry, ',');) {
        std::array<int, 3> t{};
        if (std::sscanf(entry.c_str(), "%d.%d.%d", &t[0], &t[1], &t[2]) == 3) trees.push_back(t);
    }
    return trees;
}

platform::Vec2 Tile(const std::array<int, 3>& tree) {
    return {static_cast<float>(tree[0]), static_cast<float>(tree[1])};
}

// Drags one tree onto another of its level, trying pair after pair (a tree in
// front may cover the one behind), until one merge has happened.
void MergeOnePair(Harness& game) {
    const std::vector<std::array<int, 3>> trees = SavedTrees(game);
    for (size_t i = 0; i < trees.size(); ++i)
        for (size_t j = 0; j < trees.size(); ++j) {
            if (i == j || trees[i][2] != trees[j][2] || trees[i][2] >= 60) continue;
            session::Drag(game, Tile(trees[i]), Tile(trees[j]));
            game.Wait(0.3);
            if (SavedTrees(game).size() < trees.size()) return;
        }
}

// An operation by name, as a button press runs it; the session must not go on past a misspelt one.
void Do(Harness& game, const std::string& operation) {
    const std::string answer = game.Call(operation);
    EXPECT_NE(answer.rfind("error:", 0), 0u) << operation << ": " << answer;
}

constexpr const char* kCreateButton = "Canvas/ActionRow/TreeCoolMakeButton";
constexpr const char* kRedPotion = "Canvas/ActionRow/RedItemButton";
constexpr const char* kBluePotion = "Canvas/ActionRow/BlueItemButton";

// One whole session: planting, merging by hand and by auto-merge, upgrades,
// a special tree, fever, the shop, a level-up with diamonds, relaunches and
// time away, then a stretch of seeded restless play.
std::vector<Checkpoint> PlaySession() {
    Harness::Options options = session::Returning([](platform::PreferenceStore& p) {
        p.SetString("Gold", "50000000");
        p.SetInt("DiaCount_", 400);
        p.SetInt("ItemBlue", 3);
    });
    options.seed = 20241224;
    Harness game(options);
    std::vector<Checkpoint> checkpoints;
    auto step = [&](const std::string& name, const std::function<void()>& play) {
        play();
        game.Frames(1);
        std::string text = StateText(game);
        checkpoints.push_back({name, Fnv1a(text), std::move(text)});
    };
    auto mergeOnePair = [&] { MergeOnePair(game); };

    step("start", [&] { session::Settle(game); });
    step("plant three", [&] {
        for (int i = 0; i < 3; ++i) session::Plant(game);
    });
    step("merge by hand", mergeOnePair);
    step("wait for a charge and plant", [&] {
        game.Wait(16);
        session::Plant(game);
    });
    step("blue potion and plant", [&] {
        session::Press(game, kBluePotion);
        for (int i = 0; i < 3; ++i) session::Plant(game);
    });
    step("merge twice", [&] {
        mergeOnePair();
        mergeOnePair();
    });
    step("buy every upgrade twice", [&] {
        for (int round = 0; round < 2; ++round)
            for (int k = 0; k < 8; ++k) Do(game, "UpgradeButton[" + std::to_string(k) + "].PurchaseUpgrade");
    });
    step("buy a special tree", [&] {
        Do(game, "SpecialButton[0].PurchaseItem");
        game.Wait(0.5);
    });
    step("fever", [&] {
        session::Press(game, kRedPotion);
        game.Wait(12);
    });
    step("auto-merge run", [&] {
        Do(game, "ForLoopCtrl.AutoItemOn");
        game.Wait(12);
    });
    step("relaunch", [&] {
        game.Restart();
        session::Settle(game);
        // A level-up reward the popup had not paid before the relaunch is offered again: taken.
        if (game.Shown("MyLevelCtrl.TLvUpPanel") == "shown") Do(game, "MyLevelCtrl.LvUpReward_OkBtn");
    });
    step("shop", [&] {
        for (const char* exchange :
             {"DiaTransfer.TransferOpen", "DiaTransfer.RedBtnx1", "DiaTransfer.RedBtnDia",
              "DiaTransfer.BlueBtnx10", "DiaTransfer.BlueBtnDia", "DiaTransfer.PurpleBtnx1",
              "DiaTransfer.PurpleBtnDia"})
            Do(game, exchange);
    });
    step("level-up with diamonds", [&] {
        Do(game, "TreeLvupBtnCtrl.BtnChoice");
        game.Frames(1);
        const std::vector<std::array<int, 3>> trees = SavedTrees(game);
        if (!trees.empty()) {
            const platform::Vec2 at = session::TilePoint(game, Tile(trees[0]).x, Tile(trees[0]).y);
            game.Tap(at.x, at.y);
        }
        Do(game, "TreeLvupBtnCtrl.TreeLvupPanel_Yes");
        game.Wait(1);
    });
    step("an hour away", [&] {
        game.Command("clock advance 3600");
        game.Restart();
        session::Settle(game);
    });
    step("fever and auto-merge together", [&] {
        for (int i = 0; i < 3; ++i) session::Plant(game);
        session::Press(game, kRedPotion);
        Do(game, "ForLoopCtrl.AutoItemOn");
        game.Wait(15);
    });

    std::mt19937 random(42);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int i = 0; i < 60; ++i) {
        step("restless " + std::to_string(i), [&] {
            const int what = pick(0, 99);
            if (what < 25) {
                game.Tap(static_cast<float>(pick(0, 719)), static_cast<float>(pick(0, 1279)));
            } else if (what < 45) {
                session::Press(game, kCreateButton);
            } else if (what < 75) {
                session::Drag(game, {static_cast<float>(pick(0, 9)), static_cast<float>(pick(0, 9))},
                              {static_cast<float>(pick(0, 9)), static_cast<float>(pick(0, 9))});
            } else if (what < 85) {
                game.Call("UpgradeButton[" + std::to_string(pick(0, 7)) + "].PurchaseUpgrade");
            } else if (what < 92) {
                game.Wait(pick(1, 50) / 10.0);
            } else if (what < 96) {
                game.Key("Escape");
                game.Frames(1);
                if (game.Shown("GM.ExitPanel") == "shown") game.Call("GM.ExitPanel_No");
            } else {
                game.Restart();
                game.Frames(2);
            }
            game.Wait(0.3);
        });
    }
    return checkpoints;
}

// With GROVANTA_STATE_DIR set, the first run's state at every step is kept
// there (one text a step, and hashes.txt listing each step's hash), so a tool
// can compare the game of one build with that of another.
void KeepCheckpoints(const std::vector<Checkpoint>& checkpoints) {
    const char* dir = std::getenv("GROVANTA_STATE_DIR");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    std::ofstream hashes(std::filesystem::path(dir) / "hashes.txt", std::ios::binary);
    for (size_t i = 0; i < checkpoints.size(); ++i) {
        std::string name = std::to_string(i);
        if (name.size() < 2) name.insert(name.begin(), '0');
        name += "-" + checkpoints[i].step;
        std::replace(name.begin(), name.end(), ' ', '-');
        hashes << name << " " << HashText(checkpoints[i].hash) << "\n";
        std::ofstream(std::filesystem::path(dir) / (name + ".txt"), std::ios::binary) << checkpoints[i].text;
    }
    EXPECT_TRUE(hashes.good()) << "cannot write the state hashes to " << dir;
}

TEST(StateHash, TheSameSeededSessionPlayedTwiceIsTheSameGameAtEveryStep) {
    const std::vector<Checkpoint> first = PlaySession();
    const std::vector<Checkpoint> second = PlaySession();
    KeepCheckpoints(first);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].step, second[i].step);
        ASSERT_EQ(first[i].hash, second[i].hash) << "the runs part at step \"" << first[i].step << "\", "
                                                 << FirstDifference(first[i].text, second[i].text);
    }
    // And the session did play what it says, so the comparison covers it.
    auto at = [&](const std::string& step, const std::string& key) {
        for (const Checkpoint& c : first)
            if (c.step == step) return StoredValue(c.text, key);
        return std::string("no step ") + step;
    };
    EXPECT_EQ(at("plant three", "TileList"), "3.3.1,5.4.1,4.5.1,5.5.1");
    EXPECT_EQ(at("merge by hand", "TileList"), "5.4.2,4.5.1,5.5.1");
    EXPECT_EQ(at("buy every upgrade twice", "Upgrade_maxAllTree_level"), "3");
    EXPECT_NE(at("buy a special tree", "TileList").find(".100"), std::string::npos);
    EXPECT_EQ(at("fever", "ItemRed"), "2");
    EXPECT_EQ(at("auto-merge run", "AutoItem"), "1");
    EXPECT_EQ(at("shop", "ItemBlue"), "10");
    EXPECT_EQ(at("level-up with diamonds", "TreeLvDia_"), "10");
}

}  // namespace
}  // namespace grovanta
