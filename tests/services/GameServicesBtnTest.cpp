/*
 * Plays the game from its first frames to check signing in, posting to and showing the
 * leaderboards, and sharing. Most tests hold a Harness, call components by dotted name and read
 * their fields back as text; the last one asks a separate game process instead. Services answer
 * some frames after a call, so a call is followed by a bounded wait before its outcome is read.
 * Loginbool, the stored GameServicesSignIn flag and SignedIn are separate states, and several
 * tests put them at odds on purpose.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/Browser.h"
#include "platform/Engine.h"
#include "platform/GameServicesClient.h"
#include "platform/LeaderboardDatabase.h"
#include "platform/Log.h"
#include "platform/Share.h"
#include "platform/TempFolder.h"
#include "services/GameServicesBtn.h"
#include "services/GameServicesIds.h"
#include "support/FirstStart.h"
#include "support/GameProcess.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// Also the fixed wait where nothing is expected: once this many frames have passed, an answer that
// has not come counts as one that will not.
constexpr int kAnswerLimit = 30;

// Frames until `done`, at most the thirty an answer may take; how many, or -1.
int FramesUntil(Harness& game, const std::function<bool()>& done) {
    // The frame runs before the check, so a condition that already holds still costs one frame and
    // gives 1. Success is thus 1 to 30, and callers test for greater than 0.
    for (int frame = 1; frame <= kAnswerLimit; ++frame) {
        game.Frames(1);
        if (done()) return frame;
    }
    return -1;
}

Harness::Options Player(std::map<std::string, std::string> settings = {}) {
    Harness::Options o = TutorialDone();
    // Replaces the whole settings map that came with TutorialDone, rather than adding to it.
    o.settings = std::move(settings);
    // emplace leaves an existing key alone, so a playerName passed in by the caller wins over this
    // one.
    o.settings.emplace("playerName", "mina");
    return o;
}

// Empty while the board holds no standing for the player, which is how the tests tell that no post
// went through.
std::optional<platform::LeaderboardDatabase::Standing> Best(Harness& game, const std::string& board) {
    return game.Engine().GameServices().StandingOf(board);
}

bool LeaderboardShown(Harness& game) { return game.Get("LeaderboardPanel.shown") == "true"; }
// Loginbool outlasts a sign-out, so this is not proof of a session; tests that need one read
// SignedIn.
bool LoggedIn(Harness& game) { return game.Get("GameServicesBtn.Loginbool") == "true"; }

// The values the three boards are posted from, as a player would have them.
void Scores(Harness& game, int level, int treeLevel, int boxBest) {
    // ASSERT_ macros need a void function, and a failure here leaves only this helper, not the
    // test that called it.
    ASSERT_EQ(game.Set("MyLevelCtrl.level", std::to_string(level)), "ok");
    ASSERT_EQ(game.Set("DataController.TreeLevelInt", std::to_string(treeLevel)), "ok");
    // The box best is read from the stored preferences, not from a component's field, so it is
    // written with a pref command.
    ASSERT_EQ(game.Command("pref set BoxBestScore_DiaMini int " + std::to_string(boxBest)), "ok");
}

TEST(GameServicesBtn, TheFirstLeaderboardPressSignsInOnlyTheSecondPostsAndShows) {
    Harness game(Player());
    game.Frames(2);
    Scores(game, 7, 12, 25);
    EXPECT_FALSE(LoggedIn(game));
    EXPECT_EQ(game.Command("pref get GameServicesSignIn"), "<none>");

    game.Call("DiaMiniCtrl.LeaderboardOn");
    const int signIn = FramesUntil(game, [&] { return LoggedIn(game); });
    EXPECT_GT(signIn, 0) << "signed in within thirty frames";
    EXPECT_EQ(game.Command("pref get GameServicesSignIn"), "1");
    // A full wait after the sign-in, so that a post or a screen following late from the first
    // press would be caught too.
    game.Frames(kAnswerLimit);
    EXPECT_FALSE(LeaderboardShown(game));
    for (const std::string& board : GameServicesIds::All()) EXPECT_FALSE(Best(game, board)) << board;

    game.Call("DiaMiniCtrl.LeaderboardOn");
    const auto ids = GameServicesIds::All();
    EXPECT_GT(FramesUntil(game, [&] { return Best(game, ids[2]).has_value(); }), 0)
        << "the posts' rows within thirty frames";
    // The screen's answer comes with the posts'.
    EXPECT_TRUE(LeaderboardShown(game));
    // In the order of GameServicesIds::All(): level, tree level, box best, the same order as the
    // arguments of Scores.
    const int expected[] = {7, 12, 25};
    for (size_t i = 0; i < ids.size(); ++i) {
        auto best = Best(game, ids[i]);
        // Stops the test on an empty standing, because the next lines dereference it.
        ASSERT_TRUE(best) << ids[i];
        EXPECT_EQ(best->score, expected[i]) << ids[i];
        // The first ten characters are the date; the time of day depends on the frames run and is
        // left out.
        EXPECT_EQ(best->setAt.substr(0, 10), "2024-03-01");
        EXPECT_EQ(game.Get("LeaderboardPanel.scoreTexts[" + std::to_string(i) + "]"),
                  std::to_string(expected[i]));
        EXPECT_EQ(game.Get("LeaderboardPanel.dateTexts[" + std::to_string(i) + "]"), "2024-03-01");
        EXPECT_EQ(game.Get("LeaderboardPanel.placeTexts[" + std::to_string(i) + "]"), "1 / 1");
    }
    EXPECT_EQ(game.Get("LeaderboardPanel.playerText"), "mina");
    // The back key closes it.
    game.Key("Escape");
    game.Frames(1);
    EXPECT_FALSE(LeaderboardShown(game));
}

TEST(GameServicesBtn, AStartWithTheFlagSetSignsInAtOnceAndAsksNoMoreOnceSignedIn) {
    Harness::Options o = Player();
    // Puts the flag into the preferences before the game starts, as an earlier signed-in run would
    // have left it.
    o.prefill = [](platform::PreferenceStore& prefs) { prefs.SetInt(GameServicesBtn::kSignInFlagKey, 1); };
    Harness game(o);
    EXPECT_GT(FramesUntil(game, [&] { return LoggedIn(game); }), 0);
    EXPECT_EQ(game.Get("GameServicesBtn.SignedIn"), "true");
    game.Call("GameServicesBtn.StartLogin");
    // Read straight after the call with no frame between, so a request just made would still be
    // waiting and be counted.
    EXPECT_EQ(game.Engine().GameServices().Pending(), 0u) << "already signed in: nothing is asked";
    // And the next start does the same.
    game.Restart();
    // Loginbool is not kept over a restart. Only the stored flag is, and it makes the new start
    // ask again, with the answer some frames later.
    EXPECT_FALSE(LoggedIn(game));
    EXPECT_GT(FramesUntil(game, [&] { return LoggedIn(game); }), 0);
}

TEST(GameServicesBtn, AfterSignOutAPressAttemptsThePostsAndTheScreenWithoutAUser) {
    Harness game(Player());
    game.Frames(2);
    Scores(game, 3, 4, 5);
    game.Call("DiaMiniCtrl.LeaderboardOn");
    ASSERT_GT(FramesUntil(game, [&] { return LoggedIn(game); }), 0);
    // Ends the session but leaves Loginbool set, so the next press takes the posting path instead
    // of signing in, and each of its calls is refused.
    game.Call("GameServicesBtn.SignOut");
    EXPECT_EQ(game.Get("GameServicesBtn.SignedIn"), "false");
    EXPECT_TRUE(LoggedIn(game)) << "Loginbool stays";
    EXPECT_EQ(game.Command("pref get GameServicesSignIn"), "1") << "and so does the flag";

    // Starts after the first press and the sign-out, so only the lines of the second press are
    // counted.
    platform::ScopedLogCapture log;
    game.Call("DiaMiniCtrl.LeaderboardOn");
    game.Frames(kAnswerLimit);
    EXPECT_FALSE(LeaderboardShown(game));
    for (const std::string& board : GameServicesIds::All()) EXPECT_FALSE(Best(game, board)) << board;
    // One line for each of the three posts and one for the screen.
    EXPECT_EQ(log.CountContaining("game services: not signed in"), 4);
    // A sign-out with nobody signed in does nothing.
    game.Call("GameServicesBtn.SignOut");
    // The next start signs in again by itself.
    game.Restart();
    EXPECT_GT(FramesUntil(game, [&] { return LoggedIn(game); }), 0);
}

TEST(GameServicesBtn, AFailedSignInOnlyClearsLoginboolAndAPressTriesAgain) {
    Harness game(Player({{"servicesSignIn", "fail"}}));
    game.Frames(2);
    // The second round shows that a failure leaves nothing behind that would keep a press from
    // asking again.
    for (int press = 0; press < 2; ++press) {
        game.Call("DiaMiniCtrl.LeaderboardOn");
        game.Frames(kAnswerLimit);
        EXPECT_FALSE(LoggedIn(game));
        EXPECT_EQ(game.Get("GameServicesBtn.SignedIn"), "false");
        EXPECT_EQ(game.Command("pref get GameServicesSignIn"), "<none>");
        EXPECT_FALSE(LeaderboardShown(game));
    }
    // A player set to fail who was let in once keeps Loginbool from being set.
    ASSERT_EQ(game.Set("GameServicesBtn.Loginbool", "true"), "ok");
    // Loginbool was set by hand just above, so it is the failed answer to this call that has to
    // clear it.
    game.Call("GameServicesBtn.LoginCheck");
    game.Frames(kAnswerLimit);
    EXPECT_FALSE(LoggedIn(game));
}

TEST(GameServicesBtn, ALowerScoreKeepsTheBestAndAHigherOneReplacesIt) {
    Harness game(Player());
    game.Frames(2);
    ASSERT_EQ(game.Set("GameServicesBtn.Loginbool", "true"), "ok");
    game.Call("GameServicesBtn.LoginCheck");
    // Waits on SignedIn because Loginbool is already true here and would end the wait after one
    // frame, before any answer.
    ASSERT_GT(FramesUntil(game, [&] { return game.Get("GameServicesBtn.SignedIn") == "true"; }), 0);
    struct Post {
        int level, tree, box;
        int bestLevel, bestTree, bestBox;
    };
    // Each row is what is posted, then the bests expected after it. The second row is lower
    // everywhere and changes nothing; in the third, level goes from 5 to 6 and box from 30 to 31,
    // while tree ties at 10.
    const Post posts[] = {
        {5, 10, 30, 5, 10, 30},
        {4, 9, 12, 5, 10, 30},
        {6, 10, 31, 6, 10, 31},
    };
    const auto ids = GameServicesIds::All();
    for (const Post& p : posts) {
        Scores(game, p.level, p.tree, p.box);
        // Moves the clock on so that the posts of different rounds do not fall at the same moment.
        game.Clock().Advance(3600);
        // This call posts the three current values as well as opening the screen, so no separate
        // save is needed.
        game.Call("GameServicesBtn.Leaderboard_Show");
        game.Frames(kAnswerLimit);
        EXPECT_EQ(Best(game, ids[0])->score, p.bestLevel);
        EXPECT_EQ(Best(game, ids[1])->score, p.bestTree);
        EXPECT_EQ(Best(game, ids[2])->score, p.bestBox);
        EXPECT_EQ(game.Get("LeaderboardPanel.scoreTexts[2]"), std::to_string(p.bestBox));
        game.Call("LeaderboardPanel.Close");
    }
}

TEST(GameServicesBtn, EveryShareShowsTheChooserWithTheSubjectAndBodyAndLogsThemOnce) {
    Harness game(Player({{"storePageUrl", "https://example.org/grovanta"}}));
    game.Frames(2);
    EXPECT_EQ(game.Get("GameServicesBtn.subject"), "Grovanta");
    EXPECT_EQ(game.Get("GameServicesBtn.body"), "https://example.org/grovanta");
    const std::string callers[] = {"GameServicesBtn.ShareShow", "DiaMiniCtrl.ShareOn",
                                   "MyLevelCtrl.Share_Yes"};
    for (const std::string& caller : callers) {
        // A new capture for each caller, so the count of one below holds per share and not over
        // the loop.
        platform::ScopedLogCapture log;
        game.Call(caller);
        EXPECT_EQ(game.Get("ShareChooser.shown"), "false") << "the chooser waits for the end of the frame";
        game.Frames(1);
        EXPECT_EQ(game.Get("ShareChooser.shown"), "true") << caller;
        EXPECT_EQ(game.Get("ShareChooser.title"), "Share Via");
        EXPECT_EQ(game.Get("ShareChooser.type"), "text/plain");
        EXPECT_EQ(game.Get("ShareChooser.body"), "https://example.org/grovanta");
        EXPECT_EQ(game.Get("ShareChooser.subjectText"), "Grovanta");
        EXPECT_EQ(
            log.CountContaining("share: ACTION_SEND text/plain through \"Share Via\", subject \"Grovanta\", "
                                "body \"https://example.org/grovanta\""),
            1)
            << caller;
        game.Call("ShareChooser.Close");
        EXPECT_EQ(game.Get("ShareChooser.shown"), "false");
    }
    // The texts are the fields of the moment, and nothing is stored.
    ASSERT_EQ(game.Set("GameServicesBtn.subject", "Look"), "ok");
    ASSERT_EQ(game.Set("GameServicesBtn.body", "my forest"), "ok");
    game.Call("GameServicesBtn.ShareShow");
    game.Frames(1);
    EXPECT_EQ(game.Get("ShareChooser.bodyText"), "my forest");
    platform::RecordingClipboard clipboard;
    platform::ScopedClipboard useClipboard(clipboard);
    platform::RecordingBrowser browser;
    platform::ScopedBrowser useBrowser(browser);
    game.Call("ShareChooser.Copy");
    EXPECT_EQ(clipboard.copied, "my forest");
    game.Call("ShareChooser.Open");
    ASSERT_EQ(browser.opened.size(), 1u);
    // The page opened is still the one from storePageUrl, although the body shared was changed to
    // "my forest".
    EXPECT_EQ(browser.opened[0], "https://example.org/grovanta");
    game.Restart();
    game.Frames(2);
    EXPECT_EQ(game.Get("GameServicesBtn.subject"), "Grovanta");
}

TEST(GameServicesBtn, TheBoxStackersButtonsReachTheSameButton) {
    Harness game(Player());
    game.Frames(2);
    ASSERT_EQ(game.Command("pref set BoxBestScore_DiaMini int 40"), "ok");
    game.Call("GM.BoxStackerOn");
    game.Frames(3);
    ASSERT_EQ(game.Command("scene"), "BoxStacker");
    // A second button after the scene change would carry a Loginbool of its own, and the two
    // presses below could then reach different ones.
    EXPECT_EQ(game.Engine().FindComponents<GameServicesBtn>().size(), 1u);
    // The round ends on 3, below the stored best of 40, so the 40 read from the board later shows
    // that the best is posted and not the last round.
    ASSERT_EQ(game.Set("BoxGameController.CurrentScore", "3"), "ok");
    game.Call("BoxGameController.GameOver");
    game.Frames(2);
    game.Call("RankBtn.RankLeaderboardOn");
    ASSERT_GT(FramesUntil(game, [&] { return LoggedIn(game); }), 0);
    game.Call("RankBtn.RankLeaderboardOn");
    game.Frames(kAnswerLimit);
    EXPECT_TRUE(LeaderboardShown(game));
    EXPECT_EQ(game.Get("LeaderboardPanel.scoreTexts[2]"), "40");
    // The back key closes the window over the game-over screen, then goes home.
    game.Key("Escape");
    game.Frames(1);
    EXPECT_FALSE(LeaderboardShown(game));
    EXPECT_EQ(game.Command("scene"), "BoxStacker");
    game.Call("RankBtn.ShareOn");
    game.Frames(1);
    EXPECT_EQ(game.Get("ShareChooser.shown"), "true");
    game.Key("Escape");
    game.Frames(1);
    EXPECT_EQ(game.Get("ShareChooser.shown"), "false");
    EXPECT_EQ(game.Command("scene"), "BoxStacker");
}

TEST(GameServicesBtn, ADamagedOrLockedLeaderboardFileCostsOnlyTheLeaderboards) {
    for (bool locked : {false, true}) {
        // Declared first in the round, so it is destroyed last and the folder outlives the game
        // using the file in it.
        platform::testing::TempFolder folder;
        const std::string path = folder.File(platform::LeaderboardDatabase::kFileName);
        // 2048 bytes of one repeated letter lack the header SQLite expects, so the file cannot be
        // read as a database.
        if (!locked) std::ofstream(path, std::ios::binary) << std::string(2048, '\x5a');
        sqlite3* other = nullptr;
        std::unique_ptr<platform::LeaderboardDatabase> made;
        if (locked) {
            std::string error;
            // Makes a well-formed database first, so that in this case the lock alone stands in
            // the way. The exclusive transaction on the second connection then holds it for the
            // whole game.
            made = platform::LeaderboardDatabase::Open(path, error);
            ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        // Must exist before the harness, since the line it counts can be logged while the game
        // starts.
        platform::ScopedLogCapture log;
        Harness::Options o = Player();
        o.leaderboardsFile = path;
        Harness game(o);
        game.Frames(2);
        EXPECT_EQ(log.CountContaining("game services: no leaderboards in this run"), 1) << locked;
        game.Call("DiaMiniCtrl.LeaderboardOn");
        ASSERT_GT(FramesUntil(game, [&] { return LoggedIn(game); }), 0) << "sign-in goes on";
        game.Call("DiaMiniCtrl.LeaderboardOn");
        game.Frames(kAnswerLimit);
        EXPECT_FALSE(LeaderboardShown(game));
        // The scores are not put into the preferences under the board ids as a substitute.
        for (const std::string& board : GameServicesIds::All()) EXPECT_FALSE(game.Prefs().HasKey(board));
        if (!locked) {
            std::ifstream in(path, std::ios::binary);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
                      std::string(2048, '\x5a'))
                << "the damaged file is left as it was";
        }
        // Sixty more frames after the presses: the notice must still have been logged just once,
        // not again for each attempt.
        game.Frames(60);
        EXPECT_EQ(log.CountContaining("game services: no leaderboards"), 1);
        // Null in the damaged case. In the locked one the rollback ends the transaction before the
        // connection is closed.
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
    }
}

// A leaderboards file in the data folder that is a link out of it (to a
// file, or to one not made yet) is not followed: the game plays without
// leaderboards for the run, says why once, and writes nothing there.
TEST(GameServicesBtn, ALeaderboardFileLinkedOutOfTheDataFolderIsNotFollowed) {
    namespace fs = std::filesystem;
    for (bool targetExists : {true, false}) {
        platform::testing::TempFolder top;
        const fs::path data = fs::path(top.Path()) / "data";
        // Beside the data folder and not in it, so following the link would mean leaving that
        // folder.
        const fs::path target = fs::path(top.Path()) / "theirs.sqlite3";
        fs::create_directories(data);
        if (targetExists) platform::testing::WriteBytes(target.string(), "their own bytes");
        fs::create_symlink(target, data / platform::LeaderboardDatabase::kFileName);
        GameProcess game({"--headless", "--data-dir", data.string(), "--set", "playerName=mina"});
        // Signs in and waits, then saves and waits, so that a post is really attempted before the
        // target is looked at.
        ASSERT_EQ(game.Ask("call GameServicesBtn.StartLogin"), "ok");
        ASSERT_EQ(game.Ask("frames 30"), "ok");
        ASSERT_EQ(game.Ask("call GameServicesBtn.Leaderboard_Save"), "ok");
        ASSERT_EQ(game.Ask("frames 30"), "ok");
        EXPECT_EQ(game.Finish(), 0);
        const std::string why = targetExists ? "leads out of it" : "is a link to nothing";
        EXPECT_NE(
            game.ErrorText().find("game services: no leaderboards in this run ('leaderboards.sqlite3' in '" +
                                  data.string() + "' " + why + ")"),
            std::string::npos)
            << game.ErrorText();
        // With no target, opening through the link could create the file, so it must still be
        // absent; an existing one must keep its bytes.
        if (targetExists)
            EXPECT_EQ(platform::testing::ReadBytes(target.string()), "their own bytes");
        else
            EXPECT_FALSE(fs::exists(target));
        // is_symlink looks at the link itself, so it holds for the link to nothing as well.
        EXPECT_TRUE(fs::is_symlink(data / platform::LeaderboardDatabase::kFileName))
            << "the link is left as it is";
    }
}

}  // namespace
}  // namespace grovanta
