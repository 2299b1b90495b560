/*
 * Checks the tree draw from its panel to the board: the band and price for the player's best
 * level, paying with diamonds or a ticket, the video that raises the tree, and the planting.
 * Player() prepares a save with one tree and Settle() brings the started game to a state where it
 * can plant. A paid tree is stored under "RC_DrawnTree" until it is planted, and many tests follow
 * that key, the balance and "TileList" together, since a tree must be neither lost nor paid for
 * twice. The last test checks the draw's odds on the model alone, without a game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/RandomDrawModel.h"
#include "forest/WarningbarShown.h"
#include "platform/Random.h"
#include "support/CaseName.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// A player whose best tree is `level`, with the tutorial done, `dia` diamonds
// and `tickets` tickets, on a board of that one tree on tile (3, 3) (the
// start's recount makes it the best level).
Harness::Options Player(int32_t level, int32_t dia, int32_t tickets = 0, int32_t firstRandom = 1) {
    Harness::Options o;
    // firstRandom at 1 means the first draw is already used up; tests of its gift of two diamonds
    // pass 0.
    o.prefill = [=](platform::PreferenceStore& p) {
        p.SetInt("ReviewYesCheck", 1);
        p.SetInt("TreeLevelInt", level);
        p.SetInt("DiaCount_", dia);
        p.SetInt("TicketCount_", tickets);
        p.SetInt("TR_FirstRandom", firstRandom);
        // A tile is written as column, row and tree number, so a best level of 9 gives "3.3.9".
        // The child count below must agree with the single entry.
        p.SetString("TileList", "3.3." + std::to_string(level));
        p.SetInt("ObjChildCount", 1);
    };
    return o;
}

// Past the first refresh of the free tiles, with the start's new-level popup closed.
void Settle(Harness& game) {
    game.Wait(0.6);
    // The popup of the new best level would otherwise lie over the panel that the tests open next.
    game.Call("TreeLevelPopup.Close");
}

// The saved board of one tree as Player() leaves it, before anything is planted.
std::string Board(Harness& game) { return "3.3." + game.Get("DataController.TreeLevelInt"); }

// As a number, so that tests can subtract a price from it.
int Dia(Harness& game) { return std::stoi(game.Get("DataController.Dia")); }

// A best level with the band and the price the panel must show for it.
struct BandCase {
    int32_t level;
    const char* range;
    const char* price;
};
void PrintTo(const BandCase& c, std::ostream* out) { *out << "level " << c.level; }

class DrawBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(DrawBand, ThePanelShowsTheBandAndThePriceOfTheBestLevel) {
    const BandCase& c = GetParam();
    Harness game(Player(c.level, 0));
    Settle(game);
    game.Call("RandomCaseCtrl.RandomCasePanel_Open");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.RandomCasePanel"), "shown");
    EXPECT_EQ(game.Get("RandomCaseCtrl.TitleRangText"), c.range);
    EXPECT_EQ(game.Get("RandomCaseCtrl.RCdiaText"), c.price);
    // The player has no diamonds here, yet both buttons are usable: they lock by level, and lack
    // of money is told only when one is pressed.
    EXPECT_EQ(game.Get("RandomCaseCtrl.pushbtnUsable"), "true");
    EXPECT_EQ(game.Get("RandomCaseCtrl.TpushbtnUsable"), "true");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.pushLock"), "hidden");
}

// The band's top is three below the best level in each row, such as 5 for 8 and 57 for 60. Its
// bottom moves in steps, so the pairs 14 and 15, and 54 and 55, stand on both sides of a step.
INSTANTIATE_TEST_SUITE_P(
    Levels, DrawBand,
    ::testing::Values(BandCase{8, "Tree Lv.1 ~ Lv.5", "x2"}, BandCase{14, "Tree Lv.1 ~ Lv.11", "x9"},
                      BandCase{15, "Tree Lv.2 ~ Lv.12", "x10"}, BandCase{25, "Tree Lv.3 ~ Lv.22", "x20"},
                      BandCase{41, "Tree Lv.4 ~ Lv.38", "x55"}, BandCase{54, "Tree Lv.5 ~ Lv.51", "x140"},
                      BandCase{55, "Tree Lv.6 ~ Lv.52", "x150"}, BandCase{60, "Tree Lv.6 ~ Lv.57", "x150"}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The band and the drawn level are the player's language, not English
// words around the numbers.
TEST(RandomCaseCtrl, TheBandAndTheDrawnLevelSpeakThePlayersLanguage) {
    const struct {
        const char* locale;
        const char* band;
        const char* drawnLevel;
    } cases[] = {
        {"ko_KR.UTF-8", "나무 레벨 6 ~ 57", "나무 레벨 "},
        {"ja_JP.UTF-8", "木のレベル6～57", "木のレベル"},
        {"es_ES.UTF-8", "Árbol Nv. 6 ~ 57", "Árbol Nv. "},
        {"ru_RU.UTF-8", "Дерево ур. 6 ~ 57", "Дерево ур. "},
        {"ar_SA.UTF-8", "مستوى الشجرة 6 ~ 57", "مستوى الشجرة "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // 1000 diamonds cover the price of 150 at level 60, so the draw below goes through and
        // words its level.
        Harness::Options o = Player(60, 1000);
        o.language = c.locale;
        Harness game(o);
        Settle(game);
        game.Call("RandomCaseCtrl.RandomCasePanel_Open");
        EXPECT_EQ(game.Get("RandomCaseCtrl.TitleRangText"), c.band);
        game.Call("RandomCaseCtrl.PushBtn");
        // The drawn level is random, so the expected text is the language's prefix joined with
        // whatever was drawn.
        EXPECT_EQ(game.Get("RandomCaseCtrl.plantLvText"), c.drawnLevel + game.Get("RandomCaseCtrl.RCtree"));
    }
}

TEST(RandomCaseCtrl, BelowLevelEightBothDrawButtonsAreLockedAndADrawPaysNothing) {
    // 50 diamonds and 3 tickets are plenty, so it is the level that must stop the draw.
    Harness game(Player(7, 50, 3));
    Settle(game);
    game.Call("RandomCaseCtrl.RandomCasePanel_Open");
    EXPECT_EQ(game.Get("RandomCaseCtrl.pushbtnUsable"), "false");
    EXPECT_EQ(game.Get("RandomCaseCtrl.TpushbtnUsable"), "false");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.pushLock"), "shown");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.TpushLock"), "shown");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.lockedText"), "shown");
    EXPECT_EQ(game.Get("RandomCaseCtrl.RCdia"), "1");
    // A call by name goes past the disabled buttons, so the methods themselves have to refuse
    // below level 8.
    game.Call("RandomCaseCtrl.PushBtn");
    game.Call("RandomCaseCtrl.TicketPushBtn");
    EXPECT_EQ(game.Get("RandomCaseCtrl.RCtree"), "0");
    EXPECT_EQ(Dia(game), 50);
    EXPECT_EQ(game.Get("DataController.Ticket"), "3");
}

TEST(RandomCaseCtrl, TheFirstDiamondDrawComesWithTwoDiamondsSoAtLevelEightItCostsNothing) {
    // Starts at level 7 because a start at 8 or more gives up the gift; level 8 has to be reached
    // while playing.
    Harness game(Player(7, 0, 0, 0));
    Settle(game);
    // The first level-8 tree of this run.
    game.Call("DataController.ItemButtonsCount", 0, 0, 0, 0, 0, 0, 0, 1, 1);
    // Reaching a new level opens its popup again, so it is closed a second time.
    game.Call("TreeLevelPopup.Close");
    game.Call("RandomCaseCtrl.RandomCasePanel_Open");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.OnefreeObj"), "shown");
    game.Call("RandomCaseCtrl.PushBtn");
    // 0 + the gift of 2 - the price of 2 at level 8 = 0.
    EXPECT_EQ(Dia(game), 0);
    EXPECT_EQ(game.Get("RandomCaseCtrl.TR_FirstRandom"), "1");
    const int tree = std::stoi(game.Get("RandomCaseCtrl.RCtree"));
    // At a best level of 8 the band is 1 to 5.
    EXPECT_GE(tree, 1);
    EXPECT_LE(tree, 5);
    EXPECT_EQ(game.Get("RandomCaseCtrl.plantLvText"), "Tree Lv," + std::to_string(tree));
    // The sapling shakes for a second, then the tree shows with its plant button and the badge goes.
    EXPECT_EQ(game.Shown("RandomCaseCtrl.BaseTree"), "shown");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.plantbtn"), "hidden");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.pushbtn"), "hidden");
    // Going back is blocked from the moment of the draw, since the tree is already paid for and
    // not yet planted.
    EXPECT_EQ(game.Get("RandomCaseCtrl.backbtnUsable"), "false");
    // 0.95 s lies just before the end of the one-second shake and the further 0.1 s just past it,
    // so the two checks pin its length.
    game.Wait(0.95);
    EXPECT_EQ(game.Shown("RandomCaseCtrl.plantbtn"), "hidden");
    game.Wait(0.1);
    EXPECT_EQ(game.Shown("RandomCaseCtrl.plantbtn"), "shown");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.TreeAniRoot"), "shown");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.BaseTree"), "hidden");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.OnefreeObj"), "hidden");
    EXPECT_EQ(game.Get("RandomCaseCtrl.TreeSprite"), "Tree/Tree_" + std::to_string(tree));
    // The back key cannot leave a paid tree behind.
    game.Key("escape");
    game.Frames(1);
    EXPECT_EQ(game.Shown("RandomCaseCtrl.RandomCasePanel"), "shown");
}

TEST(RandomCaseCtrl, TooFewDiamondsOrTicketsShowThePanelsOwnNoticeAndTheGiftStays) {
    Harness game(Player(7, 0, 0, 0));
    Settle(game);
    // The counts are read by position, so the ones at 7 and 10 make 10 the best level.
    game.Call("DataController.ItemButtonsCount", 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1);
    game.Call("TreeLevelPopup.Close");
    game.Set("DataController.Dia", "1");
    game.Call("RandomCaseCtrl.RandomCasePanel_Open");
    game.Call("RandomCaseCtrl.PushBtn");
    // 1 + the gift of 2 is less than the price of 5 at level 10.
    EXPECT_EQ(game.Shown("RandomCaseCtrl.warningbar"), "shown");
    EXPECT_EQ(game.Get("Language_Ctrl.RandomText[0]"), "Dia is not enough");
    // The refused draw still leaves the gift: the 1 diamond has become 3 and is not taken back.
    EXPECT_EQ(Dia(game), 3);
    EXPECT_EQ(game.Get("RandomCaseCtrl.RCtree"), "0");
    game.Call("RandomCaseCtrl.TicketPushBtn");
    // One notice replaces the other, so the two are not shown at once.
    EXPECT_EQ(game.Shown("RandomCaseCtrl.warningbar"), "hidden");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.warningbarTicket"), "shown");
    EXPECT_EQ(game.Get("Language_Ctrl.RandomText[2]"), "Ticket is not enough");
    game.Call("RandomCaseCtrl.RandomCasePanel_Close");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.RandomCasePanel"), "hidden");
    // A refused draw must store nothing, or the next start would offer a tree that was not paid
    // for.
    EXPECT_EQ(game.Command("pref get RC_DrawnTree"), "<none>");
}

TEST(RandomCaseCtrl, ATicketDrawTakesOneTicketAndASecondDrawWaitsForThePlanting) {
    Harness game(Player(12, 100, 2));
    Settle(game);
    game.Call("RandomCaseCtrl.RandomCasePanel_Open");
    EXPECT_EQ(game.Get("RandomCaseCtrl.TicketText"), "2");
    game.Call("RandomCaseCtrl.TicketPushBtn");
    EXPECT_EQ(game.Get("DataController.Ticket"), "1");
    EXPECT_EQ(game.Get("RandomCaseCtrl.TicketText"), "1");
    // Kept to show later that further presses leave the waiting tree as it is.
    const std::string tree = game.Get("RandomCaseCtrl.RCtree");
    // Neither button draws again while the tree waits: nothing is paid twice.
    game.Call("RandomCaseCtrl.TicketPushBtn");
    game.Call("RandomCaseCtrl.PushBtn");
    EXPECT_EQ(game.Get("DataController.Ticket"), "1");
    EXPECT_EQ(Dia(game), 100);
    EXPECT_EQ(game.Get("RandomCaseCtrl.RCtree"), tree);
}

TEST(RandomCaseCtrl, AFullBoardClosesThePanelWithTheWarningAndSpendsNothing) {
    Harness game(Player(9, 30, 1));
    Settle(game);
    // One tree stands on the board, so a limit of 1 makes it full without planting more.
    game.Set("DataController.maxAllTree", "1");
    game.Call("RandomCaseCtrl.RandomCasePanel_Open");
    game.Call("RandomCaseCtrl.PushBtn");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.RandomCasePanel"), "hidden");
    EXPECT_EQ(ShownWarning(game), 1);
    EXPECT_EQ(ShownMarker(game), 1);
    // The ticket button must meet the same check; otherwise it would spend a ticket on a tree with
    // no room.
    game.Call("RandomCaseCtrl.TicketPushBtn");
    EXPECT_EQ(Dia(game), 30);
    EXPECT_EQ(game.Get("DataController.Ticket"), "1");
    EXPECT_EQ(game.Get("RandomCaseCtrl.RCtree"), "0");
}

TEST(RandomCaseCtrl, DuringAutoMergeThePanelDoesNotOpen) {
    Harness game(Player(9, 30));
    Settle(game);
    game.Set("DataController.AutoRutinebool", "true");
    game.Call("RandomCaseCtrl.RandomCasePanel_Open");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.RandomCasePanel"), "hidden");
    // Warning 7 is the auto merge's own, different from the 1 of a full board.
    EXPECT_EQ(ShownWarning(game), 7);
}

TEST(RandomCaseCtrl, ThePlantedTreeStandsOnTheBoardAndThePanelIsReadyForTheNext) {
    Harness game(Player(9, 30));
    Settle(game);
    // Taken before the draw, so that the check after the planting shows the old tree untouched and
    // the new one appended.
    const std::string start = Board(game);
    game.Call("RandomCaseCtrl.RandomCasePanel_Open");
    game.Call("RandomCaseCtrl.PushBtn");
    const std::string tree = game.Get("RandomCaseCtrl.RCtree");
    // The plant button appears once the one-second shake is over.
    game.Wait(1.0);
    game.Call("RandomCaseCtrl.PlantBtn");
    game.Wait(0.6);
    // With one tree on (3, 3) the new one goes to tile (5, 4); a drawn level of 4 makes the list
    // "3.3.9,5.4.4".
    EXPECT_EQ(game.Command("pref get TileList"), start + ",5.4." + tree);
    EXPECT_EQ(game.Get("RandomCaseCtrl.RCtree"), "0");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.plantbtn"), "hidden");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.pushbtn"), "shown");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.TreeAniRoot"), "hidden");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.BaseTree"), "shown");
    EXPECT_EQ(game.Get("RandomCaseCtrl.backbtnUsable"), "true");
    // Cleared by the planting: a key left behind would bring the same tree back at the next start.
    EXPECT_EQ(game.Command("pref get RC_DrawnTree"), "<none>");
    game.Call("RandomCaseCtrl.RandomCasePanel_Close");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.RandomCasePanel"), "hidden");
}

// The planting that lets go of the paid tree ("RC_DrawnTree") stores it on
// the board in the same action: a game ended before it settles finds it there
// at the next start, not lost between the two.
TEST(RandomCaseCtrl, ThePlantedTreeIsStoredWithThePlanting) {
    Harness game(Player(9, 30));
    Settle(game);
    const std::string start = Board(game);
    game.Call("RandomCaseCtrl.RandomCasePanel_Open");
    game.Call("RandomCaseCtrl.PushBtn");
    const std::string tree = game.Get("RandomCaseCtrl.RCtree");
    game.Wait(1.0);
    game.Call("RandomCaseCtrl.PlantBtn");
    // Read straight after the call with no frame in between, so letting go of the tree and storing
    // it on the board must both happen inside PlantBtn.
    EXPECT_EQ(game.Command("pref get RC_DrawnTree"), "<none>");
    EXPECT_EQ(game.Command("pref get TileList"), start + ",5.4." + tree);
    EXPECT_EQ(game.Command("pref get ObjChildCount"), "2");
    // Restarted before the planting has settled, the moment at which a tree stored late would be
    // lost.
    game.Restart();
    game.Frames(2);
    EXPECT_EQ(game.Command("pref get TileList"), start + ",5.4." + tree);
    EXPECT_EQ(game.Shown("RandomCaseCtrl.RandomCasePanel"), "hidden") << "no tree waits to be planted";
}

TEST(RandomCaseCtrl, TheVideoRaisesTheDrawnTreeTwoLevelsAndPlantingUnlocksItsRow) {
    Harness game(Player(10, 30));
    Settle(game);
    const std::string start = Board(game);
    game.Call("RandomCaseCtrl.RandomCasePanel_Open");
    game.Call("RandomCaseCtrl.PushBtn");
    // Kept as a number because the video's result is checked against it.
    const int drawn = std::stoi(game.Get("RandomCaseCtrl.RCtree"));
    game.Wait(1.0);
    EXPECT_EQ(game.Shown("RandomCaseCtrl.Adsbtn"), "shown");
    game.Call("RandomCaseCtrl.AdsBtn");
    EXPECT_EQ(game.Get("AdManager.ItemType"), "10");
    // Gives the video time to finish and its reward to arrive.
    game.Wait(4);
    // The draw stays at least three below the best level of 10, so two more levels never meet a
    // cap and the sum is exact.
    const int raised = drawn + 2;
    EXPECT_EQ(game.Get("RandomCaseCtrl.RCtree"), std::to_string(raised));
    EXPECT_EQ(game.Get("RandomCaseCtrl.plantLvText"), "Tree Lv," + std::to_string(raised));
    EXPECT_EQ(game.Get("RandomCaseCtrl.TreeSprite"), "Tree/Tree_" + std::to_string(raised));
    EXPECT_EQ(game.Shown("RandomCaseCtrl.Adsbtn"), "hidden");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.BaseTree"), "hidden");
    // A second video for the same tree raises nothing.
    game.Call("RandomCaseCtrl.TreeLv2_UP");
    // The raise counts once for each drawn tree, even when its reward is called again directly.
    EXPECT_EQ(game.Get("RandomCaseCtrl.RCtree"), std::to_string(raised));
    game.Call("RandomCaseCtrl.PlantBtn");
    game.Wait(0.6);
    EXPECT_EQ(game.Command("pref get TileList"), start + ",5.4." + std::to_string(raised));
    // Rows count from 0 and levels from 1, so a tree raised to 5 unlocks ItemButton[4].
    EXPECT_EQ(game.Get("ItemButton[" + std::to_string(raised - 1) + "].isPurchased"), "true");
}

TEST(RandomCaseCtrl, AtTheTopBandTheVideoStaysBelowTheBestLevel) {
    // Level 57 is the band's top at 60; raised it is 59, below the best tree and within the board's 60.
    for (int seed = 1; seed < 400; ++seed) {
        // A new generator for each seed, so the loop looks at the first draw of 399 different
        // seeds.
        platform::Random random(static_cast<uint64_t>(seed));
        const draw::Band band = draw::BandFor(60);
        const int32_t level = draw::DrawLevel(random, band);
        ASSERT_LE(draw::Raised(level, 60), 59);
    }
    // The second argument is the cap: 59 becomes 60 and not 61, and 60 stays where it is.
    EXPECT_EQ(draw::Raised(59, 60), 60);
    EXPECT_EQ(draw::Raised(60, 60), 60);
}

// A kill at any moment of a draw: the next start shows what was paid for, paid once.
struct KillCase {
    // The flags say what is done before the restart; the name only labels the case.
    const char* name;
    double after;  // seconds of play after the draw
    bool video;
    bool planted;
};
void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }

class DrawKilled : public ::testing::TestWithParam<KillCase> {};

TEST_P(DrawKilled, TheNextStartShowsTheSameTreePaidOnce) {
    const KillCase& c = GetParam();
    // At level 11 a draw costs 6, so 40 diamonds would pay for several and a second payment would
    // show.
    Harness game(Player(11, 40));
    Settle(game);
    const std::string start = Board(game);
    game.Call("RandomCaseCtrl.RandomCasePanel_Open");
    game.Call("RandomCaseCtrl.PushBtn");
    int tree = std::stoi(game.Get("RandomCaseCtrl.RCtree"));
    game.Wait(c.after);
    if (c.video) {
        game.Call("RandomCaseCtrl.AdsBtn");
        game.Wait(4);
        // From here on, tree is the level that the next start has to bring back.
        tree += 2;
    }
    if (c.planted) {
        game.Call("RandomCaseCtrl.PlantBtn");
        game.Wait(0.6);
    }
    const int dia = Dia(game);
    // Only the draw costs diamonds; the video and the planting leave the balance alone.
    EXPECT_EQ(dia, 40 - 6);
    game.Restart();
    Settle(game);
    EXPECT_EQ(Dia(game), dia);
    // A planted tree leaves nothing waiting: the panel stays closed and the tree is found on the
    // board.
    if (c.planted) {
        EXPECT_EQ(game.Shown("RandomCaseCtrl.RandomCasePanel"), "hidden");
        EXPECT_EQ(game.Get("RandomCaseCtrl.RCtree"), "0");
        EXPECT_EQ(game.Command("pref get TileList"), start + ",5.4." + std::to_string(tree));
        return;
    }
    // The panel opens by itself at the start, as the paid tree is still to be planted, and going
    // back stays blocked.
    EXPECT_EQ(game.Shown("RandomCaseCtrl.RandomCasePanel"), "shown");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.waitingMark"), "shown");
    EXPECT_EQ(game.Get("RandomCaseCtrl.RCtree"), std::to_string(tree));
    EXPECT_EQ(game.Shown("RandomCaseCtrl.plantbtn"), "shown");
    // A video already used is not offered again, so its use must survive the restart along with
    // the tree.
    EXPECT_EQ(game.Shown("RandomCaseCtrl.Adsbtn"), c.video ? "hidden" : "shown");
    EXPECT_EQ(game.Get("RandomCaseCtrl.TreeSprite"), "Tree/Tree_" + std::to_string(tree));
    EXPECT_EQ(game.Get("RandomCaseCtrl.backbtnUsable"), "false");
    // Drawing while a tree waits must be refused after a restart too, with nothing paid.
    game.Call("RandomCaseCtrl.PushBtn");
    EXPECT_EQ(Dia(game), dia);
    game.Call("RandomCaseCtrl.PlantBtn");
    game.Wait(0.6);
    EXPECT_EQ(game.Command("pref get TileList"), start + ",5.4." + std::to_string(tree));
    EXPECT_EQ(game.Shown("RandomCaseCtrl.waitingMark"), "hidden");
    // A second restart shows that the planting also cleared the stored tree, which would otherwise
    // return and could be planted twice.
    game.Restart();
    Settle(game);
    EXPECT_EQ(game.Shown("RandomCaseCtrl.RandomCasePanel"), "hidden");
    EXPECT_EQ(Dia(game), dia);
}

// 0.5 s falls inside the one-second shake and 1.0 s at its end; both must come back with the tree
// ready to plant.
INSTANTIATE_TEST_SUITE_P(Moments, DrawKilled,
                         ::testing::Values(KillCase{"before the result shows", 0.5, false, false},
                                           KillCase{"with the result shown", 1.0, false, false},
                                           KillCase{"after the video", 1.0, true, false},
                                           KillCase{"after the planting", 1.0, false, true}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(RandomCaseCtrl, WithNoFreeTileTheTreeWaitsForRoomAndThePanelLetsThePlayerGo) {
    // A board of 100 trees, six of them special: the ordinary ones are under the limit, no tile is free.
    Harness::Options o = Player(12, 40);
    // Copied out first because the next statement replaces the prefill; the new one runs it and
    // then overwrites its board of one tree.
    auto base = o.prefill;
    o.prefill = [base](platform::PreferenceStore& p) {
        base(p);
        std::string tiles;
        for (int t = 0; t < 100; ++t) {
            // The first six tiles get the special trees 101 to 106. The others cycle through 1 to
            // 9, for example 7 at t = 6 and 1 at t = 9, so none exceeds the best level of 12.
            const int number = t < 6 ? 101 + t : 1 + t % 9;
            if (!tiles.empty()) tiles += ',';
            // The index becomes column and row of a 10 by 10 board: t = 37 is written as "7.3.".
            tiles += std::to_string(t % 10) + "." + std::to_string(t / 10) + "." + std::to_string(number);
        }
        p.SetString("TileList", tiles);
        p.SetInt("ObjChildCount", 100);
        // 94 ordinary trees are below the limit of 100, so the draw is allowed and paid, and only
        // the planting finds no free tile.
        p.SetInt("maxAllTree", 100);
    };
    Harness game(o);
    Settle(game);
    game.Call("RandomCaseCtrl.RandomCasePanel_Open");
    game.Call("RandomCaseCtrl.PushBtn");
    const std::string tree = game.Get("RandomCaseCtrl.RCtree");
    game.Wait(1.0);
    game.Call("RandomCaseCtrl.PlantBtn");
    // The panel closes although a tree waits, or the player could not get to the board to make
    // room.
    EXPECT_EQ(game.Shown("RandomCaseCtrl.RandomCasePanel"), "hidden");
    EXPECT_EQ(ShownWarning(game), 1);
    EXPECT_EQ(game.Get("RandomCaseCtrl.RCtree"), tree);
    // The failed planting keeps the tree in the save, so it also survives a restart.
    EXPECT_EQ(game.Command("pref get RC_DrawnTree"), tree);
    // Back on the panel the same tree waits; no new draw, nothing paid again.
    game.Call("RandomCaseCtrl.RandomCasePanel_Open");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.plantbtn"), "shown");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.pushbtn"), "hidden");
    // Exactly one price is gone after the draw, the failed planting and the reopening.
    EXPECT_EQ(Dia(game), 40 - std::stoi(game.Get("RandomCaseCtrl.RCdia")));
}

TEST(RandomCaseCtrl, AStartAtLevelEightOrMoreForfeitsTheFirstDrawsGift) {
    // 7 and 8 stand on both sides of the limit: a start at 8 stores "1" and the gift is gone,
    // while a start at 7 keeps "0".
    for (int32_t level : {7, 8}) {
        Harness game(Player(level, 0, 0, 0));
        game.Frames(2);
        EXPECT_EQ(game.Command("pref get TR_FirstRandom"), level > 7 ? "1" : "0") << level;
    }
}

TEST(RandomCaseCtrl, TheFirstLevelEightShowsTheHintFingerUntilTheFirstDraw) {
    // First draw unused and a level below 8, since the finger appears when level 8 is reached
    // during play.
    Harness game(Player(7, 10, 0, 0));
    Settle(game);
    EXPECT_EQ(game.Shown("RandomCaseCtrl.FirstFinger"), "hidden");
    // A recount that finds the first level-8 tree.
    game.Call("DataController.ItemButtonsCount", 0, 0, 0, 0, 0, 0, 0, 1, 1);
    EXPECT_EQ(game.Get("DataController.TreeLevelInt"), "8");
    EXPECT_EQ(game.Shown("RandomCaseCtrl.FirstFinger"), "shown");
    game.Call("RandomCaseCtrl.RandomCasePanel_Open");
    // 10 diamonds pay the price of 2; the finger is checked once the result shows.
    game.Call("RandomCaseCtrl.PushBtn");
    game.Wait(1.0);
    EXPECT_EQ(game.Shown("RandomCaseCtrl.FirstFinger"), "hidden");
}

TEST(RandomCaseCtrl, PlayersTextsFollowTheLanguage) {
    Harness game(Player(9, 30));
    Settle(game);
    game.Call("RandomCaseCtrl.RandomCasePanel_Open");
    EXPECT_EQ(game.Get("Language_Ctrl.RandomText[1]"), "Plant");
    // Switched while the panel is open: the fixed texts change at once, but the band's text was
    // composed on opening and keeps its English words.
    game.Call("Language_Ctrl.LanguageChoice_Korean");
    EXPECT_EQ(game.Get("Language_Ctrl.RandomText[0]"), "다이아가 부족 합니다.");
    EXPECT_EQ(game.Get("Language_Ctrl.RandomText[1]"), "나무심기");
    EXPECT_EQ(game.Get("Language_Ctrl.RandomText[2]"), "티켓이 부족 합니다.");
    EXPECT_EQ(game.Get("RandomCaseCtrl.TitleRangText"), "Tree Lv.1 ~ Lv.6") << "worded when it opened";
    // The band is worded in the language of the moment each time the panel opens.
    game.Call("RandomCaseCtrl.RandomCasePanel_Close");
    game.Call("RandomCaseCtrl.RandomCasePanel_Open");
    EXPECT_EQ(game.Get("RandomCaseCtrl.TitleRangText"), "나무 레벨 1 ~ 6");
}

// Over a million seeded draws every level of a band comes up its share of the time.
TEST(RandomDrawModel, EveryLevelOfTheBandComesUpItsShareOfAMillionDraws) {
    // The equal share is 100 / levels: 20% for the 5 levels at 8, about 2.86% for the 35 at 41 and
    // about 1.92% for the 52 at 60.
    for (int32_t best : {8, 41, 60}) {
        const draw::Band band = draw::BandFor(best);
        const int32_t levels = band.RCmax - band.RCmin + 1;
        // Sized to the top level plus one, so a level is its own index; the entries below the
        // band's bottom stay 0.
        std::vector<int64_t> counts(static_cast<size_t>(band.RCmax + 1), 0);
        // A fixed seed repeats the same million draws on each run, so the result does not change
        // by chance.
        platform::Random random(20240301);
        constexpr int kDraws = 1000000;
        for (int i = 0; i < kDraws; ++i) {
            const int32_t level = draw::DrawLevel(random, band);
            // Asserted before counting, because a level outside the band could index past the end
            // of counts.
            ASSERT_GE(level, band.RCmin);
            ASSERT_LE(level, band.RCmax);
            ++counts[static_cast<size_t>(level)];
        }
        for (int32_t level = band.RCmin; level <= band.RCmax; ++level) {
            const double share = 100.0 * static_cast<double>(counts[static_cast<size_t>(level)]) / kDraws;
            // The tolerance is in percentage points. At a share of 20% a million draws scatter by
            // about 0.04, so 0.2 leaves room for chance but not for a skewed draw.
            EXPECT_NEAR(share, 100.0 / levels, 0.2) << "best " << best << ", level " << level;
        }
    }
}

}  // namespace
}  // namespace grovanta
