// The sliding-tile board played headless through the driver: opening, moves
// by key and swipe, spawning, the end of a game, items, tickets, stages and
// the saved board, on the virtual clock and the seeded random source.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "minigames/slidingtile/RB_GameManager.h"
#include "minigames/slidingtile/RB_PlayerState.h"
#include "minigames/slidingtile/RB_Tile.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "support/Harness.h"

namespace grovanta::slidingtile {
namespace {

// A game with the board open and settled.
struct OpenBoard {
    // Despite their names, Ani_SlideFalse opens the board and Ani_SlideTrue closes it. The first
    // wait lets the launch finish before the call, the second lets the opening end, so that a test
    // starts on a board that takes moves.
    explicit OpenBoard(Harness::Options options = {}) : game(std::move(options)) {
        game.Wait(1.2);
        EXPECT_EQ(game.Call("RB_GameManager.Ani_SlideFalse"), "ok");
        game.Wait(0.7);
    }
    // Saves a board as the store keeps it, then plays from it after a relaunch.
    void Load(const std::string& list, int count) {
        // An entry is column.row.amount with row 0 at the bottom: "0.3.2" is a 2 in the top left
        // corner. The saved board is taken up at launch, so the store is written first and the
        // game restarted after it.
        game.Command("pref set RB_TileList string " + list);
        game.Command("pref set RB_ObjChildCount int " + std::to_string(count));
        game.Restart();
        game.Wait(1.2);
        game.Call("RB_GameManager.Ani_SlideFalse");
        game.Wait(0.7);
    }
    // The rows come top first with a bare slash between them, so the texts here have no spaces
    // around it, unlike those of the board model's tests.
    std::string Board() { return game.Get("RB_GameManager.board"); }
    Harness game;
};

TEST(SlidingTileGame, ANewGameShowsTwoTilesAndTheBoardOpensOverTheForest) {
    OpenBoard b;
    EXPECT_EQ(b.game.Get("RB_GameManager.spawnedTiles"), "2");
    EXPECT_EQ(b.game.Get("RB_GameManager.TileMoveLockbool"), "false");
    EXPECT_EQ(b.game.Get("DataController.Optimizebool"), "true");
    EXPECT_EQ(b.game.Shown("RB_GameManager.BoardUI"), "shown");
    // A board's score at the start is the sum of its tiles; here the seeded spawn gives two twos.
    EXPECT_EQ(b.game.Get("RB_GameManager.ScoreText"), "4");
    EXPECT_EQ(b.game.Call("RB_GameManager.Ani_SlideTrue"), "ok");
    b.game.Frames(2);
    EXPECT_EQ(b.game.Shown("RB_GameManager.BoardUI"), "hidden");
    EXPECT_EQ(b.game.Get("DataController.Optimizebool"), "false");
}

TEST(SlidingTileGame, AMoveIsDoneWithinSixTenthsAndOnlyAChangeSpawns) {
    OpenBoard b;
    // Both twos lie in the bottom row in different columns, so Up moves them without a merge and
    // the new tile makes three.
    b.Load("0.0.2,1.0.2", 2);
    b.game.Key("Up");
    b.game.Wait(0.6);
    EXPECT_EQ(b.game.Get("RB_GameManager.state"), "WAITING");
    EXPECT_EQ(b.game.Get("RB_GameManager.spawnedTiles"), "3");
    // Taken after the spawn. The second Up changes nothing only because the seeded tile lands
    // where Up cannot shift it; another seed could need another board.
    const std::string after = b.Board();
    b.game.Key("Up");
    b.game.Wait(0.6);
    EXPECT_EQ(b.Board(), after) << "a move that changed nothing adds no tile";
    EXPECT_EQ(b.game.Get("RB_GameManager.DragLogtext"), "Up");
    // Kept for tools, never drawn: above a desktop board the last direction is noise.
    EXPECT_EQ(b.game.Shown("RB_GameManager.DragLogtext"), "hidden");
}

TEST(SlidingTileGame, ASwipeFromTheMiddleMovesByItsLargerAxis) {
    struct Swipe {
        float dx, dy;
        const char* label;
    };
    // Screen y grows downward, so a dy of -300 is a swipe up. At {300, 40} the sideways part is
    // larger and the move is Right.
    for (Swipe s :
         {Swipe{300, 40, "Right"}, Swipe{-300, 10, "Left"}, Swipe{20, -300, "Up"}, Swipe{0, 300, "Down"}}) {
        // A new game for each swipe, so the label cannot be left from the one before.
        OpenBoard b;
        b.game.Down(360, 640);
        // A frame between press, drag and release lets the game see each as a step of its own.
        b.game.Frames(1);
        b.game.Move(360 + s.dx, 640 + s.dy);
        b.game.Frames(1);
        b.game.Up(360 + s.dx, 640 + s.dy);
        b.game.Frames(1);
        EXPECT_EQ(b.game.Get("RB_GameManager.DragLogtext"), s.label);
    }
}

TEST(SlidingTileGame, ASavedBoardComesBackAndBadEntriesAreLeftOut) {
    struct Saved {
        const char* list;
        int count;
        const char* board;
    };
    // In the second list, "x.1" is no entry, 9.9 is off the board, 3 is no tile value and "0.3.8"
    // names a cell already taken, so the first tile there stays. The third list has seventeen
    // entries for sixteen cells: it is refused as a whole and a new game starts.
    const Saved cases[] = {
        {"0.3.2,1.3.4", 2, "2 4 . ./. . . ./. . . ./. . . ."},
        {"0.3.2,x.1,9.9.4,1.3.3,0.3.8,3.0.8192", 6, "2 . . ./. . . ./. . . ./. . . 8192"},
        {"0.0.2,0.1.2,0.2.2,0.3.2,1.0.2,1.1.2,1.2.2,1.3.2,2.0.2,2.1.2,2.2.2,2.3.2,3.0.2,3.1.2,3.2.2,3.3.2,3."
         "3.4",
         17, ""},
    };
    for (const Saved& c : cases) {
        OpenBoard b;
        b.Load(c.list, c.count);
        if (*c.board) {
            EXPECT_EQ(b.Board(), c.board) << c.list;
        } else {
            EXPECT_EQ(b.game.Get("RB_GameManager.spawnedTiles"), "2")
                << "a board that cannot be starts fresh";
        }
    }
}

TEST(SlidingTileGame, ASavedBoardOrCountOfAnotherTypeIsReadWhereItCanAndKeptAside) {
    // The two keys as a damaged save holds them, the board shown, the copies kept.
    struct Saved {
        const char* list;   // a `pref set` of RB_TileList
        const char* count;  // a `pref set` of RB_ObjChildCount
        const char* board;  // "" for a fresh board
        const char* listCopy;
        const char* countCopy;
    };
    // The list decides the board and the count does not: -1 or "two" still gives both tiles. A
    // count stored as the string "2" can be read, so no copy is made. A list stored as a number
    // gives a fresh board, and one bad entry is enough to keep the whole list text aside while its
    // good entries are placed.
    const Saved cases[] = {
        {"string 0.3.2,1.3.4", "int -1", "2 4 . ./. . . ./. . . ./. . . .", "<none>", "-1"},
        {"string 0.3.2,1.3.4", "string 2", "2 4 . ./. . . ./. . . ./. . . .", "<none>", "<none>"},
        {"string 0.3.2,1.3.4", "string two", "2 4 . ./. . . ./. . . ./. . . .", "<none>", "two"},
        {"int 5", "int 1", "", "5", "<none>"},
        {"float 0.5", "int 1", "", "0.5", "<none>"},
        {"string 0.3.2,x.1", "int 2", "2 . . ./. . . ./. . . ./. . . .", "0.3.2,x.1", "<none>"},
    };
    for (const Saved& c : cases) {
        platform::ScopedLogCapture log;
        OpenBoard b;
        b.game.Command(std::string("pref set RB_TileList ") + c.list);
        b.game.Command(std::string("pref set RB_ObjChildCount ") + c.count);
        b.game.Restart();
        b.game.Wait(1.2);
        b.game.Call("RB_GameManager.Ani_SlideFalse");
        b.game.Wait(0.7);
        if (*c.board) {
            EXPECT_EQ(b.Board(), c.board) << c.list << " " << c.count;
        } else {
            EXPECT_EQ(b.game.Get("RB_GameManager.spawnedTiles"), "2") << c.list;
        }
        // Saved again as the board stands; what could not be read is still there.
        b.game.Call("RB_GameManager.Ani_SlideTrue");
        b.game.Frames(2);
        EXPECT_EQ(b.game.Command("pref get RB_TileList.unread"), c.listCopy) << c.list << " " << c.count;
        EXPECT_EQ(b.game.Command("pref get RB_ObjChildCount.unread"), c.countCopy)
            << c.list << " " << c.count;
    }
}

// Two 4096 tiles merge into 8192, which wins. The saved board must then be gone, or a relaunch
// would bring the finished game back.
TEST(SlidingTileGame, TheWinClearsTheSavedBoardAndTheMovesOwnSaveDoesNotBringItBack) {
    OpenBoard b;
    b.Load("0.0.4096,1.0.4096", 2);
    b.game.Key("Left");
    b.game.Wait(0.6);
    EXPECT_EQ(b.game.Get("RB_GameManager.state"), "WIN");
    EXPECT_EQ(b.game.Shown("RB_GameManager.WinPanel"), "shown");
    EXPECT_EQ(b.game.Command("pref get RB_TileList"), "");
    // The move's own save may come later than the win's clearing, so the key is looked at again
    // after a second.
    b.game.Wait(1);
    EXPECT_EQ(b.game.Command("pref get RB_TileList"), "");
    EXPECT_EQ(b.game.Get("RB_GameManager.maxtileAmount"), "8192");
    // Right would carry the 8192 to the other corner if the move were taken.
    b.game.Key("Right");
    b.game.Wait(0.6);
    EXPECT_EQ(b.Board(), ". . . ./. . . ./. . . ./8192 . . .") << "no move is taken after a win";
    b.game.Call("RB_GameManager.OnLoadLevelWin");
    EXPECT_EQ(b.game.Shown("RB_TRewardCtrl.TrewardPanel"), "shown");
    EXPECT_EQ(b.game.Get("RB_TRewardCtrl.TcountText"), "+30");
    // Read after the reward panel is up and before its button, so the difference is what the
    // button pays.
    const int before = std::stoi(b.game.Get("DataController.Ticket"));
    b.game.Call("RB_GameManager.TileRewardBtn");
    EXPECT_EQ(std::stoi(b.game.Get("DataController.Ticket")), before + 30);
    EXPECT_EQ(b.game.Command("pref get ss_STAGE_SAVE"), "1") << "a ticket reward opens the next stage";
    // Stage 1 can be chosen now that the reward has opened it.
    b.game.Call("RB_Stage_Ctrl.BtnChoice_1");
    EXPECT_EQ(b.game.Get("RB_Stage_Ctrl.StageBG"), "Stage/BG_1");
}

// The reward follows the largest tile reached: 2048 pays 3 and 4096 pays 10. The milestones do not
// add up, so a game that reached 4096 pays 10 and not 13.
TEST(SlidingTileGame, TicketsArePaidForTheHighestMilestoneAtRestart) {
    struct Milestone {
        const char* list;
        int tickets;
    };
    for (Milestone m : {Milestone{"0.0.1024,1.0.1024", 3}, Milestone{"0.0.2048,1.0.2048", 10},
                        Milestone{"0.0.2048,1.1.2048,0.2.4", 10}}) {
        OpenBoard b;
        b.Load(m.list, 3);
        // The first two lists merge on Left. In the third the 2048 tiles lie on a diagonal: Left
        // brings them into one column, and Down merges them there.
        b.game.Key("Left");
        b.game.Wait(0.6);
        b.game.Key("Down");
        b.game.Wait(0.6);
        b.game.Call("RB_GameManager.RegameBtn");
        // The restart asks first; the reward is offered once the answer is yes.
        b.game.Call("RB_GameManager.RegameBtn_Yes");
        EXPECT_EQ(b.game.Shown("RB_TRewardCtrl.TrewardPanel"), "shown") << m.list;
        const int before = std::stoi(b.game.Get("DataController.Ticket"));
        b.game.Call("RB_GameManager.TileRewardBtn");
        EXPECT_EQ(std::stoi(b.game.Get("DataController.Ticket")), before + m.tickets) << m.list;
        b.game.Wait(0.4);
        EXPECT_EQ(b.game.Get("RB_GameManager.spawnedTiles"), "2") << "a restart starts a new game";
    }
}

TEST(SlidingTileGame, AStuckBoardOffersTheEraserThenEndsTheGame) {
    OpenBoard b;
    // A full checkerboard of twos and fours: no two neighbours are equal, so no direction changes
    // it.
    b.Load("0.3.2,1.3.4,2.3.2,3.3.4,0.2.4,1.2.2,2.2.4,3.2.2,0.1.2,1.1.4,2.1.2,3.1.4,0.0.4,1.0.2,2.0.4,3.0.2",
           16);
    // Sideways and upward moves are both tried, as one axis alone does not show that a board is
    // stuck.
    for (const char* key : {"Left", "Up", "Left"}) {
        b.game.Key(key);
        b.game.Wait(0.6);
    }
    EXPECT_EQ(b.game.Shown("RB_GameManager.TileDestroyPanel"), "shown");
    // Turning the eraser down is what ends the game; until then the game over panel waits behind
    // the offer.
    b.game.Call("RB_GameManager.TileDestroyPanel_Off");
    EXPECT_EQ(b.game.Shown("RB_GameManager.GameOverPanel"), "shown");
    // Unlike a win, which clears it.
    EXPECT_NE(b.game.Command("pref get RB_TileList"), "") << "a game over keeps the saved board";
}

// Walks through a game's three items: an eraser, an upgrade, a purchase refused for want of
// diamonds and then paid, and a fourth item that the limit turns away.
TEST(SlidingTileGame, TheEraserTakesTheTwosAndFoursAndTheLimitHolds) {
    OpenBoard b;
    b.Load("0.0.2,1.0.4,2.0.8,3.3.16", 4);
    // Twelve diamonds cover two items at five each but not a third.
    b.game.Command("pref set DiaCount_ int 12");
    b.game.Call("RB_GameManager.ItemUsePanel_On", 1);
    b.game.Call("RB_GameManager.ItemUse_Ok");
    b.game.Wait(0.8);
    // No tile is spawned after an erase, so only the 8 and the 16 are left, each in its own cell.
    EXPECT_EQ(b.Board(), ". . . 16/. . . ./. . . ./. . 8 .");
    EXPECT_EQ(b.game.Get("RB_TotalItemCount.TotalItem"), "1");
    b.game.Call("RB_GameManager.ItemUsePanel_On", 2);
    b.game.Call("RB_GameManager.ItemUse_Ok");
    // The upgrade is paid for now but waits for a tap on a tile.
    EXPECT_EQ(b.game.Get("RB_GameManager.Upgradebool"), "true");
    EXPECT_EQ(b.game.Get("RB_TotalItemCount.TotalItem"), "2");
    b.game.Call("RB_GameManager.ItemUsePanel_On", 2);
    b.game.Call("RB_GameManager.ItemUse_Ok");
    EXPECT_EQ(b.game.Get("RB_TotalItemCount.TotalItem"), "2") << "4 diamonds left pay for nothing";
    // The refused purchase left the panel open with its item chosen, so the button can be pressed
    // again without opening it anew.
    b.game.Command("pref set DiaCount_ int 5");
    b.game.Call("RB_GameManager.ItemUse_Ok");
    EXPECT_EQ(b.game.Get("RB_TotalItemCount.TotalItem"), "3");
    // The limit is checked when the panel is asked for, before anything is paid.
    b.game.Call("RB_GameManager.ItemUsePanel_On", 1);
    EXPECT_EQ(b.game.Shown("RB_ItemCtrl.ItemWarningPanel"), "shown");
    EXPECT_EQ(b.game.Get("RB_ItemCtrl.ItemWarningText"), "Items available per game3count exceed");
}

TEST(SlidingTileGame, TheUpgradeDoublesATappedTileBelow4096) {
    OpenBoard b;
    b.Load("0.0.2048,3.3.4096", 2);
    b.game.Command("pref set DiaCount_ int 5");
    b.game.Call("RB_GameManager.ItemUsePanel_On", 2);
    b.game.Call("RB_GameManager.ItemUse_Ok");
    auto* gm = b.game.Find<RB_GameManager>();
    // The cell's point comes from the game, so the taps follow the board's layout instead of fixed
    // numbers.
    const platform::Vec2 high = gm->CellOnCanvas(3, 3), low = gm->CellOnCanvas(0, 0);
    b.game.Tap(high.x, high.y);
    // A tap on the 4096 is refused without using up the paid upgrade; the banner asks for another
    // tile.
    EXPECT_EQ(b.game.Get("RB_GameManager.Upgradebool"), "true");
    EXPECT_EQ(b.game.Get("RB_ItemCtrl.UpgradeOn/0"), "Please choose another tile");
    b.game.Tap(low.x, low.y);
    EXPECT_EQ(b.game.Get("RB_GameManager.Upgradebool"), "false");
    // The 2048 becomes 4096 in its own cell; an upgrade moves nothing and spawns nothing.
    EXPECT_EQ(b.Board(), ". . . 4096/. . . ./. . . ./4096 . . .");
}

TEST(SlidingTileGame, AMergedTileShowsItsNewNumberOnEveryStage) {
    for (const char* stage : {"0", "4"}) {
        Harness::Options options;
        // The prefill is in the store before the first launch, so this test needs no Load and no
        // restart.
        options.prefill = [stage](platform::PreferenceStore& prefs) {
            // With the stages opened up to 5, the choice of stage 4 below is a valid one.
            prefs.SetInt("ss_STAGE_SAVE", 5);
            prefs.SetInt("ss_CHOICE_SAVE", std::stoi(stage));
            prefs.SetString("RB_TileList", "0.0.2,1.0.2");
            prefs.SetInt("RB_ObjChildCount", 2);
        };
        OpenBoard b(options);
        b.game.Key("Left");
        b.game.Wait(0.6);
        auto* gm = b.game.Find<RB_GameManager>();
        RB_TileBehavior* merged = gm->GetTile(0, 0);
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(merged->tileAmount, 4);
        // The merged tile must show the picture of a 4, which is the same on both stages, and not
        // keep the one it had as a 2.
        EXPECT_EQ(merged->Object().GetComponent<RB_TileModels>()->MainImage->sprite, "Image_A/Tile_1")
            << stage;
    }
}

TEST(SlidingTileGame, StagesChooseTheBackgroundOnlyWhenOpen) {
    OpenBoard b;
    EXPECT_EQ(b.game.Get("RB_Stage_Ctrl.StageBG"), "Stage/BG_0");
    b.game.Call("RB_Stage_Ctrl.BtnChoice_3");
    // The choice stays at 0, so a press on a locked stage is not even remembered for later.
    EXPECT_EQ(b.game.Get("RB_Stage_Ctrl.StageChoicecount"), "0") << "a locked stage does nothing";
    b.game.Command("pref set ss_STAGE_SAVE int 5");
    b.game.Restart();
    b.game.Frames(2);
    b.game.Call("RB_Stage_Ctrl.BtnChoice_3");
    EXPECT_EQ(b.game.Get("RB_Stage_Ctrl.StageBG"), "Stage/BG_3");
    // The choice is stored too, apart from the key that says which stages are open.
    EXPECT_EQ(b.game.Command("pref get ss_CHOICE_SAVE"), "3");
}

}  // namespace
}  // namespace grovanta::slidingtile

namespace grovanta::slidingtile {
namespace {

TEST(SlidingTileRecord, TheBestScoreIsStillThereAfterARelaunch) {
    OpenBoard b;
    b.Load("0.0.64,1.0.64", 2);
    b.game.Key("Left");
    b.game.Wait(0.6);
    const std::string best = b.game.Get("RB_GameManager.BestText");
    // The merge gives 128 and the new tile adds at least 2. The exact sum depends on what spawns,
    // hence a lower bound.
    EXPECT_GE(std::stoi(best), 130);
    const std::string stored = b.game.Command("pref get RB_playerData");
    EXPECT_EQ(stored.substr(0, 4), "AAEA") << "the record is a binary object stream in Base64";
    b.game.Restart();
    b.game.Wait(1.5);
    // Checked both where the best is kept and where it is shown, since either could be right
    // alone.
    EXPECT_EQ(b.game.Get("RB_PlayerState.Best"), best);
    EXPECT_EQ(b.game.Get("RB_GameManager.BestText"), best);
}

// A record that does not read counts as none: the best on screen and in the
// record is the board's score from the start, and the damaged text is kept aside.
TEST(SlidingTileRecord, ADamagedRecordGivesWayToTheBoardsScoreAndIsKeptAside) {
    for (const char* damaged :
         {"not base64 at all!", "AAEAAAD/////AQAAAAAAAAA=", "AAEAAAD/////AQAAAAAAAAAMAgAAAP////8="}) {
        SCOPED_TRACE(damaged);
        Harness::Options options;
        options.prefill = [damaged](platform::PreferenceStore& prefs) {
            prefs.SetString(RB_PlayerState::kKey, damaged);
            // The tiles sum to 2 + 4 + 16 = 22, the best score expected once the record is given
            // up.
            prefs.SetString("RB_TileList", "0.0.2,1.0.4,2.0.16");
            prefs.SetInt("RB_ObjChildCount", 3);
        };
        Harness game(options);
        game.Wait(0.5);
        EXPECT_EQ(game.Get("RB_PlayerState.Best"), "22") << "before the board is opened or moved";
        EXPECT_EQ(game.Command("pref get RB_playerData_damaged"), damaged);
        EXPECT_NE(game.Command("pref get RB_playerData"), damaged);
        // The mark is cleared once a good record has replaced the damaged one.
        EXPECT_EQ(game.Get("RB_PlayerState.Damaged"), "false");
        game.Call("RB_GameManager.Ani_SlideFalse");
        game.Wait(0.7);
        EXPECT_EQ(game.Get("RB_GameManager.BestText"), "22");
        game.Restart();
        game.Wait(0.5);
        EXPECT_EQ(game.Get("RB_PlayerState.Best"), "22") << "the record written reads back";
        // The second launch reads a good record and must leave the copy of the damaged one alone.
        EXPECT_EQ(game.Command("pref get RB_playerData_damaged"), damaged);
    }
}

// A number where the record belongs is no record either: it is kept aside
// with one line naming the key before the board's score replaces it.
TEST(SlidingTileRecord, ANumberUnderTheRecordsKeyIsKeptAsideBeforeItIsReplaced) {
    // A value of the wrong type is kept under ".unread", while text that does not decode goes
    // under "_damaged". 2.5 has an exact binary form, so it prints back unchanged.
    const struct {
        const char* name;
        std::function<void(platform::PreferenceStore&)> store;
        const char* kept;
    } cases[] = {
        {"int", [](platform::PreferenceStore& p) { p.SetInt(RB_PlayerState::kKey, 42); }, "42"},
        {"float", [](platform::PreferenceStore& p) { p.SetFloat(RB_PlayerState::kKey, 2.5f); }, "2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScopedLogCapture log;
        Harness::Options options;
        options.prefill = [&c](platform::PreferenceStore& prefs) {
            c.store(prefs);
            prefs.SetString("RB_TileList", "0.0.2,1.0.4,2.0.16");
            prefs.SetInt("RB_ObjChildCount", 3);
        };
        Harness game(options);
        game.Wait(0.5);
        EXPECT_EQ(game.Get("RB_PlayerState.Best"), "22");
        EXPECT_EQ(game.Command("pref get RB_playerData.unread"), c.kept);
        // The key now holds a written record in place of the number.
        EXPECT_EQ(game.Command("pref get RB_playerData").substr(0, 4), "AAEA");
        EXPECT_EQ(log.CountContaining("key \"RB_playerData\" holds"), 1);
        game.Restart();
        game.Wait(0.5);
        EXPECT_EQ(game.Get("RB_PlayerState.Best"), "22");
        EXPECT_EQ(game.Command("pref get RB_playerData.unread"), c.kept);
        // The count staying at 1 shows that the relaunch read the new record and did not meet the
        // number again.
        EXPECT_EQ(log.CountContaining("key \"RB_playerData\" holds"), 1) << "the record now reads";
    }
}

}  // namespace
}  // namespace grovanta::slidingtile

namespace grovanta::slidingtile {
namespace {

// The item's button takes the diamonds only for an item it then gives: with
// none on offer (a fresh board, or the applying face a video for the board's
// item left behind after a restart) it closes the panel and keeps them, so a
// second press cannot take five more.
TEST(SlidingTileItems, NoDiamondsAreTakenWhenThereIsNoItemToGive) {
    struct Case {
        const char* name;
        std::function<void(Harness&)> before;
    };
    const Case cases[] = {
        {"a press with no item chosen", [](Harness&) {}},
        {"the back key on the face a video left, after a restart",
         [](Harness& game) {
             game.Call("AdManager.RewardVideo_11");
             game.Wait(4);
             // A failed ASSERT leaves only this lambda; the presses below still run.
             ASSERT_EQ(game.Shown("RB_GameManager.ItemUsePanel/1"), "shown");
             game.Call("RB_GameManager.RegameBtn");
             game.Call("RB_GameManager.RegameBtn_Yes");
             game.Wait(0.7);
             ASSERT_EQ(game.Get("WindowStack.Front"), "ItemUsePanel");
         }},
    };
    for (const Case& c : cases) {
        OpenBoard b;
        b.Load("0.0.2,1.0.4,2.0.8", 3);
        b.game.Command("pref set DiaCount_ int 12");
        c.before(b.game);
        // Taken after the case's preparation, because the restart in it puts a new board in place
        // of the loaded one.
        const std::string board = b.Board();
        for (int press = 0; press < 2; ++press) {
            // The words "back key" in the case's name choose how the first press is made, so a
            // renamed case would be tested differently. The other presses call the button's method
            // directly.
            if (std::string(c.name).find("back key") != std::string::npos && press == 0) {
                b.game.Key("Escape");
                b.game.Frames(2);
            } else {
                b.game.Call("RB_GameManager.ItemUse_Ok");
            }
            b.game.Wait(0.8);
            // Checked after both presses: the first must close the panel without a charge, and the
            // second must find nothing left to buy.
            EXPECT_EQ(b.game.Command("pref get DiaCount_"), "12") << c.name << ", press " << press;
            EXPECT_EQ(b.game.Shown("RB_GameManager.ItemUsePanel"), "hidden") << c.name;
            EXPECT_EQ(b.game.Get("RB_TotalItemCount.TotalItem"), "0") << c.name;
            EXPECT_EQ(b.Board(), board) << c.name;
        }
    }
}

TEST(SlidingTileItems, AWatchedVideoPaysForTheItemInsteadOfDiamonds) {
    OpenBoard b;
    b.Load("0.0.2,1.0.4,2.0.8", 3);
    // With no diamonds at all, only the video can pay for the eraser.
    b.game.Command("pref set DiaCount_ int 0");
    b.game.Call("RB_GameManager.ItemUsePanel_On", 1);
    b.game.Call("RB_GameManager.ItemUseAds_Call");
    // Long enough for the video to run out and the reward to arrive.
    b.game.Wait(4);
    EXPECT_EQ(b.game.Get("RB_GameManager.AdsRewardbool"), "true");
    // Child 0 of the panel is the face that asks for payment and child 1 the face that applies an
    // item already paid for.
    EXPECT_EQ(b.game.Shown("RB_GameManager.ItemUsePanel/1"), "shown");
    EXPECT_EQ(b.game.Shown("RB_GameManager.ItemUsePanel/0"), "hidden");
    b.game.Call("RB_GameManager.ItemUse_Ok");
    b.game.Wait(0.8);
    EXPECT_EQ(b.Board(), ". . . ./. . . ./. . . ./. . 8 .");
    EXPECT_EQ(b.game.Command("pref get DiaCount_"), "0");
    EXPECT_EQ(b.game.Shown("RB_GameManager.ItemUsePanel"), "hidden");
}

}  // namespace
}  // namespace grovanta::slidingtile

namespace grovanta::slidingtile {
namespace {

TEST(SlidingTileGame, SwipesOnTheOpenBoardLeaveTheForestAsItWas) {
    OpenBoard b;
    platform::SceneObject* forestCamera = b.game.Engine().FindObject("Main Camera");
    ASSERT_NE(forestCamera, nullptr);
    // A copy, so it keeps the old place if the camera moves.
    const platform::Vec3 before = forestCamera->position;
    // "TileList" is the forest's own key; the board saves under "RB_TileList".
    const std::string forest = b.game.Command("pref get TileList");
    for (float dy : {300.0f, -300.0f}) {
        b.game.Down(360, 500);
        b.game.Frames(1);
        // The drag goes in two halves with a frame between them, as a finger would, so that
        // anything behind the board that follows a drag has time to react.
        b.game.Move(360, 500 + dy / 2);
        b.game.Frames(1);
        b.game.Move(360, 500 + dy);
        b.game.Frames(1);
        b.game.Up(360, 500 + dy);
        b.game.Wait(0.6);
    }
    EXPECT_EQ(forestCamera->position.x, before.x);
    EXPECT_EQ(forestCamera->position.y, before.y);
    EXPECT_EQ(b.game.Command("pref get TileList"), forest);
}

}  // namespace
}  // namespace grovanta::slidingtile

namespace grovanta::slidingtile {
namespace {

// The back key acts on whatever is in front: first the tutorial, then the board's own question,
// and the main screen's question once the board is closed.
TEST(SlidingTileGame, TheBackKeyOnTheOpenBoardAsksThereWhetherToQuit) {
    OpenBoard b;
    // A first opening shows the board's item tutorial: the back key closes that first.
    ASSERT_EQ(b.game.Shown("RB_ItemCtrl.TutoPanel"), "shown");
    b.game.Key("Escape");
    b.game.Frames(1);
    EXPECT_EQ(b.game.Shown("RB_ItemCtrl.TutoPanel"), "hidden");
    EXPECT_EQ(b.game.Command("pref get RB_TutoCheck"), "1") << "closed as its OK closes it";
    EXPECT_EQ(b.game.Shown("RB_GameManager.ExitPanel"), "hidden");
    b.game.Key("Escape");
    b.game.Frames(1);
    EXPECT_EQ(b.game.Shown("RB_GameManager.ExitPanel"), "shown");
    EXPECT_EQ(b.game.Get("RB_GameManager.ExitPanel/0/0"), "Are you sure you want to quit the game?");
    // The main screen has an exit panel of its own, which must stay out of the way while the board
    // is open.
    EXPECT_EQ(b.game.Shown("GM.ExitPanel"), "hidden");
    b.game.Call("RB_GameManager.GameExit_No");
    EXPECT_EQ(b.game.Shown("RB_GameManager.ExitPanel"), "hidden");
    b.game.Call("RB_GameManager.Ani_SlideTrue");
    b.game.Key("Escape");
    b.game.Frames(1);
    EXPECT_EQ(b.game.Shown("RB_GameManager.ExitPanel"), "hidden");
    EXPECT_EQ(b.game.Shown("GM.ExitPanel"), "shown") << "the main screen's back key is back";
}

}  // namespace
}  // namespace grovanta::slidingtile

namespace grovanta::slidingtile {
namespace {

// A press on the diamond button without five diamonds buys nothing and leaves the
// panel open; the button shakes, so the player sees the press was taken and refused.
TEST(SlidingTileItems, TheDiamondButtonShakesWhenThePlayerCannotPay) {
    const struct {
        const char* name;
        int diamonds;
        bool bought;
    } cases[] = {{"four diamonds", 4, false}, {"five diamonds", 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBoard b;
        b.Load("0.0.2,1.0.4,2.0.8", 3);
        // Four and five lie on either side of the price of five.
        b.game.Set("DataController.Dia", std::to_string(c.diamonds));
        b.game.Call("RB_ItemCtrl.TutoPanel_Off");  // the items' first-time help, in front of everything
        b.game.Call("RB_GameManager.ItemUsePanel_On", 1);
        // The panel gets time to open before the tap, which goes to a place on the screen and not
        // to a named button.
        b.game.Wait(0.5);
        platform::SceneObject* button = b.game.Engine().FindObject("DiaUse");
        ASSERT_NE(button, nullptr);
        auto* shake = button->GetComponent<platform::RefusalShake>();
        ASSERT_NE(shake, nullptr);
        // The point must lie on the DiaUse button, so a change to the panel's layout has to change
        // it here too.
        b.game.Tap(360, 535);
        b.game.Frames(2);
        // Looked at two frames after the tap, while the shake is still under way; an accepted
        // purchase must not start one.
        EXPECT_EQ(shake->offsetX != 0, !c.bought) << "the press is answered only when refused";
        EXPECT_EQ(b.game.Get("DataController.Dia"), std::to_string(c.bought ? c.diamonds - 5 : c.diamonds));
        EXPECT_EQ(b.game.Shown("RB_GameManager.ItemUsePanel"), c.bought ? "hidden" : "shown");
        b.game.Wait(1);
        EXPECT_EQ(shake->offsetX, 0) << "the shake settles";
        EXPECT_EQ(b.Board(),
                  c.bought ? ". . . ./. . . ./. . . ./. . 8 ." : ". . . ./. . . ./. . . ./2 4 8 .");
    }
}

}  // namespace
}  // namespace grovanta::slidingtile

namespace grovanta::slidingtile {
namespace {

// The moves a held key makes in `frames` frames: the state machine shows
// MOVING at the end of each frame whose request was taken.
int MovesWhileRunning(Harness& game, int frames) {
    int moves = 0;
    for (int frame = 0; frame < frames; ++frame) {
        game.Frames(1);
        // A move shows MOVING at the end of a single frame, so counting frames counts moves.
        if (game.Get("RB_GameManager.state") == "MOVING") ++moves;
    }
    return moves;
}

// A held arrow makes its request on every frame it is held, so the next move
// comes as soon as the last one is done; requests while a move runs are
// dropped. A press and release is one move.
TEST(SlidingTileGame, AHeldArrowMovesAgainAsSoonAsTheLastMoveIsDone) {
    OpenBoard b;
    b.Load("0.0.2,3.3.4", 2);
    EXPECT_EQ(b.game.Command("key Right"), "ok");
    // The key is pressed and released at once, so a full second gives one move.
    EXPECT_EQ(MovesWhileRunning(b.game, 60), 1);
    // The key stays down until the keyup below.
    EXPECT_EQ(b.game.Command("keydown Right"), "ok");
    const int held = MovesWhileRunning(b.game, 60);
    // At 0.2 s a move, a second holds about five; the bounds allow one either way for where the
    // first and last fall.
    EXPECT_GE(held, 4) << "a move about every 0.2 s for a second";
    EXPECT_LE(held, 6);
    EXPECT_EQ(b.game.Get("RB_GameManager.DragLogtext"), "Right");
    EXPECT_EQ(b.game.Command("keyup Right"), "ok");
    // A move that began before the release may still be running, and must be over before the count
    // starts.
    b.game.Wait(0.5);
    EXPECT_EQ(MovesWhileRunning(b.game, 60), 0) << "released, it moves no more";
}

// A board that is full but still merges sideways is not over: vertical
// requests alone never end the game, however many.
TEST(SlidingTileGame, AFullBoardThatStillMergesSidewaysGoesOn) {
    OpenBoard b;
    std::string list;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            // The rows alternate, so each column reads 2 over 4, 4 over 8 or 8 over 16 and nothing
            // merges up or down. Each row has one equal pair side by side.
            static const char* kRows[2][4] = {{"2", "2", "4", "8"}, {"4", "4", "8", "16"}};
            if (!list.empty()) list += ",";
            list += std::to_string(col) + "." + std::to_string(row) + "." + kRows[row % 2][col];
        }
    b.Load(list, 16);
    for (const char* key : {"Up", "Down", "Up", "Down"}) {
        b.game.Key(key);
        b.game.Wait(0.6);
        EXPECT_EQ(b.game.Shown("RB_GameManager.TileDestroyPanel"), "hidden") << key;
        EXPECT_EQ(b.game.Shown("RB_GameManager.GameOverPanel"), "hidden") << key;
    }
    EXPECT_EQ(b.game.Get("RB_GameManager.state"), "WAITING");
    b.game.Key("Left");
    b.game.Wait(0.6);
    // Four pairs leave 12 of the 16 tiles, and the move's new tile makes 13.
    EXPECT_EQ(b.game.Get("RB_GameManager.spawnedTiles"), "13") << "eight merged into four, one new tile";
}

// The new tile of a move is saved with the board the moment it is placed: a
// quit right after it brings back the board with it.
TEST(SlidingTileGame, AQuitRightAfterTheNewTileKeepsIt) {
    OpenBoard b;
    // Both tiles are in column 0 in different rows, so Right moves them without a merge and the
    // third tile can only be the new one.
    b.Load("0.0.2,0.1.4", 2);
    b.game.Key("Right");
    // Goes frame by frame to stop at the first one that counts the new tile. The limit of 60 ends
    // the loop if none comes, and the ASSERT then reports it.
    for (int frame = 0; frame < 60 && b.game.Get("RB_GameManager.spawnedTiles") != "3"; ++frame)
        b.game.Frames(1);
    ASSERT_EQ(b.game.Get("RB_GameManager.spawnedTiles"), "3");
    const std::string board = b.Board();
    // No frame runs between the spawn and the quit, so a save put off to a later frame would lose
    // the tile.
    b.game.Restart();
    b.game.Wait(1.2);
    EXPECT_EQ(b.Board(), board);
}

// The eraser's board is saved with its payment: a quit at any moment of the
// erase, or once it is done, brings back the erased board the diamonds paid for.
TEST(SlidingTileItems, AQuitDuringOrAfterAnEraseKeepsTheErasedBoard) {
    // Frames to run before the quit. 0 quits straight after the button, before the erase has had a
    // frame; the larger numbers fall later in the erase or after it.
    for (int frames : {0, 1, 6, 12, 13, 18, 24, 31, 40, 90}) {
        SCOPED_TRACE(frames);
        OpenBoard b;
        b.Load("0.0.2,1.0.4,2.0.8,3.3.16", 4);
        b.game.Set("DataController.Dia", "12");
        b.game.Call("RB_GameManager.ItemUsePanel_On", 1);
        b.game.Call("RB_GameManager.ItemUse_Ok");
        b.game.Frames(frames);
        b.game.Restart();
        b.game.Wait(1.2);
        EXPECT_EQ(b.Board(), ". . . 16/. . . ./. . . ./. . 8 .");
        // 12 less the price of 5. Board, diamonds and item count must agree, or a quit would lose
        // a paid item or give one for nothing.
        EXPECT_EQ(b.game.Get("DataController.Dia"), "7");
        EXPECT_EQ(b.game.Get("RB_TotalItemCount.TotalItem"), "1");
    }
}

// A paid upgrade waits for its tile across a relaunch, banner and markers and all.
TEST(SlidingTileItems, APaidUpgradeWaitsForItsTileAcrossARelaunch) {
    OpenBoard b;
    b.Load("0.0.2,3.3.8", 2);
    b.game.Set("DataController.Dia", "5");
    b.game.Call("RB_GameManager.ItemUsePanel_On", 2);
    b.game.Call("RB_GameManager.ItemUse_Ok");
    ASSERT_EQ(b.game.Get("RB_GameManager.Upgradebool"), "true");
    b.game.Restart();
    b.game.Wait(1.2);
    EXPECT_EQ(b.game.Get("RB_GameManager.Upgradebool"), "true");
    // The payment stands, and the relaunch does not charge it again.
    EXPECT_EQ(b.game.Get("DataController.Dia"), "0");
    EXPECT_EQ(b.game.Get("RB_ItemCtrl.UpgradeOn/0"), "Please select the tile you want to upgrade");
    auto* gm = b.game.Find<RB_GameManager>();
    RB_TileBehavior* tile = gm->GetTile(0, 0);
    ASSERT_NE(tile, nullptr);
    auto* models = tile->Object().GetComponent<RB_TileModels>();
    ASSERT_TRUE(models && models->fingerroot);
    EXPECT_TRUE(models->fingerroot->ActiveSelf()) << "the tiles are marked again";
    // After a relaunch the board is closed, so it must be opened before a tap can reach a tile.
    b.game.Call("RB_GameManager.Ani_SlideFalse");
    b.game.Wait(0.7);
    const platform::Vec2 at = gm->CellOnCanvas(0, 0);
    b.game.Tap(at.x, at.y);
    EXPECT_EQ(b.game.Get("RB_GameManager.Upgradebool"), "false");
    EXPECT_EQ(b.Board(), ". . . 8/. . . ./. . . ./4 . . .");
    b.game.Wait(0.3);
    // The spent upgrade must be saved as well, or this second relaunch would offer it again for
    // nothing.
    b.game.Restart();
    b.game.Wait(1.2);
    EXPECT_EQ(b.game.Get("RB_GameManager.Upgradebool"), "false");
    EXPECT_EQ(b.Board(), ". . . 8/. . . ./. . . ./4 . . .");
}

// The item purchase says which item it sells, on both its faces.
TEST(SlidingTileGame, TheItemPanelNamesItsItem) {
    OpenBoard b;
    b.game.Call("RB_ItemCtrl.TutoPanel_Off");
    const struct {
        int item;
        const char* name;
    } items[] = {{1, "Eraser"}, {2, "Upgrade"}};
    // Paths name children by position: child 2 of the panel holds one entry for each item, item k
    // at k - 1, and child 1 of that entry is its name.
    for (const auto& c : items) {
        SCOPED_TRACE(c.name);
        b.game.Call("RB_GameManager.ItemUsePanel_On", c.item);
        for (int face = 0; face < 2; ++face) {
            // Face 0 asks for payment; this call turns the panel to the face shown after a video.
            if (face == 1) b.game.Call("RB_GameManager.ItemUsePanel_Reward");
            for (int k = 1; k <= 2; ++k)
                EXPECT_EQ(b.game.Shown("RB_GameManager.ItemUsePanel/2/" + std::to_string(k - 1)),
                          k == c.item ? "shown" : "hidden");
            EXPECT_EQ(b.game.Get("RB_GameManager.ItemUsePanel/2/" + std::to_string(c.item - 1) + "/1"),
                      c.name);
        }
        // Closed between items, so the next one is opened from the start.
        b.game.Call("RB_GameManager.ItemUsePanel_Close");
    }
}

}  // namespace
}  // namespace grovanta::slidingtile
