/*
 * Checks how a request for a rewarded video ends in a payment, a refusal or a notice. A request
 * names its reward by code, kept in AdManager.ItemType. A reward from the network waits in
 * Rewardint until a frame finds both and dispatches it, either to the reward panel or to the
 * feature that is owed. The game tests set this going through driver calls, let time pass, then
 * read the panel, the stored values or the calls that Owed wrote down. The AdNetworks test drives
 * the video layer alone, with its own clock steps and input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Services.h"
#include "platform/AdNetworks.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "services/AdManager.h"
#include "services/BoxMiniAdManager.h"
#include "support/FirstStart.h"
#include "support/Harness.h"
#include "support/ItemPrompt.h"

namespace grovanta {
namespace {

// Writes down what the features owed a reward are asked.
struct Owed : Roulette,
              OfflineReward,
              PlayerLevel,
              DailyReward,
              Achievements,
              RandomDraw,
              SlidingTile,
              GiftBox,
              BoxStacker,
              MiniDiamonds {
    // Calls in the order they arrived. Tests compare the whole list, so an extra, missing or
    // reordered call fails them; they clear it first to drop what start-up or an earlier step
    // recorded.
    std::vector<std::string> asks;
    void Ask(const char* what) { asks.emplace_back(what); }
    void RouleWindowOff(bool& open) override { open = false; }
    void AdsVideoing() override { Ask("AdsVideoing"); }
    // The empty overrides here and below swallow calls that are not payments. Recording them would
    // put extra entries in asks and break the exact comparisons.
    void SpinWheel() override {}
    void ShowAdLimit() override {}
    void OfferVideoSpin() override {}
    void AdsRewardPanel_On() override { Ask("AdsRewardPanel_On"); }
    void PurchaseItem() override {}
    void ReviewWindowOpen() override {}
    void Reward_LvupPopup() override { Ask("Reward_LvupPopup"); }
    void AdsReward() override { Ask("AdsReward"); }
    void CurrentPlus(int32_t counter, int32_t amount) override {
        // The arguments go into the entry, so adding 1 to counter 0 reads "CurrentPlus 0 1" and a
        // wrong counter or amount shows up in the comparison.
        asks.push_back("CurrentPlus " + std::to_string(counter) + " " + std::to_string(amount));
    }
    void AdsRewardOn() override { Ask("AdsRewardOn"); }
    void ShowHintFinger() override {}
    void TreeLv2_UP() override { Ask("TreeLv2_UP"); }
    void ItemUsePanel_Reward() override { Ask("ItemUsePanel_Reward"); }
    void StartGiftBox() override {}
    void giftbox_AdsComplete() override { Ask("giftbox_AdsComplete"); }
    void StartBoxStacker() override { Ask("StartBoxStacker"); }
    void MainScreenStarted() override {}
    void VideoWatched() override { Ask("VideoWatched"); }
    bool TakeVideoForAchievements() override { return false; }
    // A real stored value, starting at 0, so whatever is set through Setfirstcheck reads back the
    // same.
    int32_t firstcheck() const override { return firstcheck_; }
    void Setfirstcheck(int32_t value) override { firstcheck_ = value; }
    int32_t firstcheck_ = 0;
};

// Options for a game past the tutorial whose reward features are all answered by the one Owed. The
// caller must declare the Owed before the Harness, so that it is destroyed after the game that
// refers to it.
Harness::Options Recorded(Owed& owed, std::map<std::string, std::string> settings = {}) {
    Harness::Options o = TutorialDone();
    o.settings = std::move(settings);
    // Capturing by reference is sound after this function returns, because owed is itself a
    // reference and the lambda reaches the caller's object, not a local. A copy would collect the
    // calls where the test could not see them.
    o.connectServices = [&](SceneServices& s) {
        s.roulette.Connect(owed);
        s.offlineReward.Connect(owed);
        s.playerLevel.Connect(owed);
        s.dailyReward.Connect(owed);
        s.achievements.Connect(owed);
        s.randomDraw.Connect(owed);
        s.slidingTile.Connect(owed);
        s.giftBox.Connect(owed);
        s.boxStacker.Connect(owed);
        s.miniDiamonds.Connect(owed);
    };
    return o;
}

// A video requested by the item prompt's offer plays, the reward panel shows
// its icon, and the item comes only when the panel is closed.
TEST(AdManager, TheItemPromptsVideosPayTheirPotionWhenThePanelCloses) {
    // The offer number picks both the prompt and the icon in Rewardbar_0: offer 1 is the red
    // potion, so icon 1 is shown and icons 0, 2 and 3 stay hidden.
    const struct {
        const char* name;
        int offer;
        const char* item;
    } cases[] = {{"blue potion", 0, "ItemBlue"}, {"red potion", 1, "ItemRed"}, {"auto item", 2, "AutoItem"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness game(TutorialDone());
        FirstFrameWithPopupClosed(game);
        // Read after the first frame and compared as a difference, so the test does not depend on
        // how many items a new game starts with.
        const int before = std::stoi(game.Get(std::string("DataController.") + c.item));
        game.Call("GM.AdsPanelOpen", c.offer);
        game.Call("GM.AdsPanelVideo", c.offer);
        ASSERT_NE(game.Engine().Ads().Showing(), nullptr);
        // Longer than the 3 s a video lasts by default, which leaves half a second for the reward
        // to be dispatched and the panel to open.
        game.Wait(3.5);
        EXPECT_EQ(ShownOffer(game), -1);
        EXPECT_EQ(game.Shown("AdManager.VideoRewardPanel"), "shown");
        EXPECT_EQ(game.Shown("AdManager.VideoRewardPanel/0"), "shown");
        EXPECT_EQ(game.Shown("AdManager.VideoRewardPanel/1"), "hidden");
        for (int icon = 0; icon < 4; ++icon)
            EXPECT_EQ(game.Shown("AdManager.Rewardbar_0/" + std::to_string(icon)),
                      icon == c.offer ? "shown" : "hidden")
                << icon;
        EXPECT_EQ(game.Get(std::string("DataController.") + c.item), std::to_string(before))
            << "not before the close";
        // Closing the panel is what pays: the count goes from before to before + 1, and ItemType
        // returns to 0 so the spent code cannot serve another reward.
        game.Call("AdManager.VideoRewardPanel_Close");
        EXPECT_EQ(game.Get(std::string("DataController.") + c.item), std::to_string(before + 1));
        EXPECT_EQ(game.Shown("AdManager.VideoRewardPanel"), "hidden");
        EXPECT_EQ(game.Get("AdManager.ItemType"), "0");
    }
}

TEST(AdManager, CodeFourClearsAKeyThePlayerHadAndThePanelStartsTheMinigame) {
    Owed owed;
    Harness game(Recorded(owed));
    FirstFrameWithPopupClosed(game);
    ASSERT_EQ(game.Get("DataController.BoxGameKey"), "1");
    // The 50 s here and the 3 s video add up to the 53 in the stamp expected below. The time is
    // therefore that of the reward, not of the request, which would read 50.
    game.Clock().Advance(50);
    game.Call("AdManager.RewardVideo_4");
    game.Wait(3.5);
    EXPECT_EQ(game.Get("DataController.BoxGameKey"), "0");
    EXPECT_EQ(game.Command("pref get BoxGameKEYTimerStr"), "2024-03-01 12:00:53");
    EXPECT_EQ(game.Shown("AdManager.VideoRewardPanel/1"), "shown");
    // Drops what the reward itself recorded, so the list below holds only what Gift_Reward asks
    // for.
    owed.asks.clear();
    game.Call("AdManager.Gift_Reward");
    EXPECT_EQ(owed.asks, std::vector<std::string>{"StartBoxStacker"});
}

// Every code pays the feature it names, counts a video watched and takes a gift-box appearance.
TEST(AdManager, EachLaterCodePaysTheFeatureItNames) {
    // These codes go straight to a feature, with no panel to close in between, so the payment is
    // already recorded when the wait ends.
    const struct {
        int code;
        const char* pays;
    } cases[] = {{5, "AdsVideoing"},          {6, "AdsRewardPanel_On"},
                 {7, "Reward_LvupPopup"},     {8, "AdsReward"},
                 {9, "AdsRewardOn"},          {10, "TreeLv2_UP"},
                 {11, "ItemUsePanel_Reward"}, {12, "giftbox_AdsComplete"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Owed owed;
        Harness game(Recorded(owed));
        FirstFrameWithPopupClosed(game);
        owed.asks.clear();
        game.Call("AdManager.RewardVideo_" + std::to_string(c.code));
        game.Wait(3.5);
        // The order counts too: the feature is paid first, then the watched video is added to
        // counter 0.
        EXPECT_EQ(owed.asks, (std::vector<std::string>{c.pays, "CurrentPlus 0 1"}));
        EXPECT_EQ(game.Get("GiftboxTimer_Ctrl.Keycount"), "2");
        EXPECT_EQ(game.Get("AdManager.Rewardint"), "0");
        EXPECT_EQ(game.Get("AdManager.ItemType"), std::to_string(c.code)) << "kept after the dispatch";
    }
}

TEST(AdManager, ARewardWithNoCodeWaitsForTheNextRequest) {
    Harness game(TutorialDone());
    FirstFrameWithPopupClosed(game);
    // Puts a reward in place by hand while no code has been requested. Three frames pass without
    // spending it, so a reward that arrives with no code is held rather than lost.
    game.Set("AdManager.Rewardint", "1");
    game.Frames(3);
    EXPECT_EQ(game.Get("AdManager.Rewardint"), "1");
    game.Call("AdManager.RewardVideo_2");
    game.Frames(1);
    // Dispatched at once, before the new video has been watched.
    EXPECT_EQ(game.Get("AdManager.Rewardint"), "0");
    // Code 2 lights icon 1, the red potion: the held reward was paid under the code of the new
    // request.
    EXPECT_EQ(game.Shown("AdManager.Rewardbar_0/1"), "shown");
}

TEST(AdManager, TwoRewardsInOneFrameDispatchOnce) {
    Owed owed;
    Harness game(Recorded(owed));
    FirstFrameWithPopupClosed(game);
    // Sets the code directly, so the two callbacks below can be made by hand with no video
    // playing.
    game.Set("AdManager.ItemType", "10");
    owed.asks.clear();
    auto* ads = game.Find<AdManager>();
    // Both calls land before any frame runs. The callback only marks a reward as pending and the
    // next frame pays it, so two marks are spent as one. The second frame is there to expose a
    // late repeat.
    ads->OnAdRewarded({"Reward", 1});
    ads->OnAdRewarded({"Reward", 1});
    game.Frames(2);
    EXPECT_EQ(owed.asks, (std::vector<std::string>{"TreeLv2_UP", "CurrentPlus 0 1"}));
}

// The clip on screen promises a reward only where the video will pay one.
TEST(AdManager, TheFallbackPaysOnlyAFinishedVideo) {
    // Paid and shown are separate because a skipped video does appear on screen yet pays nothing,
    // while a failed or empty one does not appear at all.
    const struct {
        const char* fallback;
        bool paid;
        bool shown;
    } cases[] = {{"finished", true, true},
                 {"skipped", false, true},
                 {"failed", false, false},
                 {"empty", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fallback);
        Harness::Options o = TutorialDone();
        // An empty primary forces the request on to the fallback, whose outcome is the one under
        // test.
        o.settings = {{"adsPrimary", "empty"}, {"adsFallback", c.fallback}};
        Harness game(o);
        FirstFrameWithPopupClosed(game);
        game.Call("AdManager.RewardVideo_1");
        game.Frames(1);
        const platform::AdNetworks::Playing* video = game.Engine().Ads().Showing();
        ASSERT_EQ(video != nullptr, c.shown);
        if (video) {
            EXPECT_EQ(video->pays, c.paid) << "what the clip promises";
        }
        game.Wait(3.5);
        EXPECT_EQ(game.Shown("AdManager.VideoRewardPanel"), c.paid ? "shown" : "hidden");
        // Holds in all four cases: a paid reward has been dispatched by now, and an unpaid one
        // must leave nothing pending for a later request to collect.
        EXPECT_EQ(game.Get("AdManager.Rewardint"), "0");
    }
}

TEST(AdManager, AnAmountThatIsNotWholeGrantsNothing) {
    // Declared before the game, so it also catches lines logged during start-up and is still there
    // when the game is destroyed.
    platform::ScopedLogCapture log;
    Harness::Options o = TutorialDone();
    // 1.5 is a valid number, so it is not replaced by the default as "a lot" is in the settings
    // test below. It is turned down only when the reward arrives.
    o.settings = {{"adsRewardAmount", "1.5"}};
    Harness game(o);
    FirstFrameWithPopupClosed(game);
    game.Call("AdManager.RewardVideo_1");
    game.Wait(3.5);
    EXPECT_EQ(game.Shown("AdManager.VideoRewardPanel"), "hidden");
    EXPECT_EQ(log.CountContaining("AdManager: reward amount 1.5 is not a whole number; nothing is granted"),
              1);
}

TEST(AdSettings, AnUnknownValueIsTheDefaultWithOneLineNamingTheSetting) {
    const struct {
        const char* key;
        const char* value;
    } cases[] = {{"adsPrimary", "sometimes"},       {"adsFallback", "maybe"},
                 {"adsVideoSeconds", "soon"},       {"adsRewardAmount", "a lot"},
                 {"adsFallbackGameId", "game-one"}, {"adsFallbackTestMode", "yes"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        platform::ScopedLogCapture log;
        Harness::Options o = TutorialDone();
        o.settings = {{c.key, c.value}};
        Harness game(o);
        FirstFrameWithPopupClosed(game);
        // The search text "setting adsFallback" would also match a line about adsFallbackGameId.
        // The count still holds because each case sets one key and leaves the others at their
        // defaults.
        EXPECT_EQ(log.CountContaining(std::string("setting ") + c.key), 1);
        // The defaults: a video is there, plays 3 s and pays 1.
        game.Call("AdManager.RewardVideo_1");
        game.Wait(3.5);
        EXPECT_EQ(game.Shown("AdManager.VideoRewardPanel"), "shown");
    }
}

// The next video is loaded the frame after one closed, and a video on
// screen keeps the game's input and pauses the sound.
TEST(AdManager, AVideoOnScreenTakesThePlayersInputAndPausesTheSound) {
    Harness game(TutorialDone());
    FirstFrameWithPopupClosed(game);
    // The cast is valid only because the harness runs the engine with SilentAudio, which keeps a
    // list of calls instead of playing them.
    auto& audio = static_cast<platform::SilentAudio&>(game.Engine().Audio());
    audio.ClearCalls();
    const std::string charges = game.Get("DataController.currentCoolTree");
    game.Call("AdManager.RewardVideo_1");
    game.Tap(360, 765);  // the create button, under the video
    EXPECT_EQ(game.Get("DataController.currentCoolTree"), charges);
    game.Wait(3.5);
    // An exact list: one pause when the video starts and one resume when it ends, with no sound
    // from the tap in between.
    EXPECT_EQ(audio.Calls(), (std::vector<std::string>{"Pause 1", "Pause 0"}));
    game.Call("AdManager.VideoRewardPanel_Close");
    game.Call("AdManager.RewardVideo_2");
    // No frame runs between the request and this check, so the video must have been loaded
    // already, during the wait above.
    EXPECT_NE(game.Engine().Ads().Showing(), nullptr) << "the next video was loaded";
}

// A reward reaches only the controller whose video it was.
TEST(BoxMiniAdManager, OnlyItsOwnVideoPaysIt) {
    Owed owed;
    Harness game(Recorded(owed));
    FirstFrameWithPopupClosed(game);
    // Linked before it is created, as the box stacker's builder links it.
    platform::SceneObject* holder = game.Engine().CreateObject("BoxMiniAdManager");
    // Keeps the component from starting while it is added. It starts at SetActive(true), when
    // adManager is already set.
    holder->SetActive(false);
    auto* mini = holder->AddComponent<BoxMiniAdManager>();
    mini->adManager = game.Find<AdManager>();
    holder->SetActive(true);
    game.Frames(1);
    // Both managers use the same video id, so the id cannot tell whose video was watched. The
    // checks below show that the rewards are still kept apart.
    EXPECT_EQ(mini->android_video_id, game.Get("AdManager.android_video_id"));
    mini->RequestVideoAd();
    game.Frames(1);
    owed.asks.clear();
    game.Call("AdManager.RewardVideo_3");
    game.Wait(3.5);
    EXPECT_EQ(game.Shown("AdManager.VideoRewardPanel"), "shown");
    // The main manager's video is counted as watched, but VideoWatched is absent: the mini manager
    // did not take the reward as its own.
    EXPECT_EQ(owed.asks, std::vector<std::string>{"CurrentPlus 0 1"});
    // The panel has to be closed here, or the last check could not tell whether the second video
    // opened it.
    game.Call("AdManager.VideoRewardPanel_Close");
    owed.asks.clear();
    mini->ShowRewardAd();
    game.Wait(3.5);
    EXPECT_EQ(owed.asks, std::vector<std::string>{"VideoWatched"});
    EXPECT_EQ(game.Shown("AdManager.VideoRewardPanel"), "hidden");
}

// In the window the player closes the video: early is a skip, which pays nothing.
TEST(AdNetworks, AVideoClosedBeforeItsEndIsASkip) {
    platform::AdNetworks::Config config;
    // The clip stays up after its end until something closes it, so the test can look at the
    // finished state and work the close button itself.
    config.closeByItself = false;
    platform::AdNetworks ads(config);
    auto video = ads.NewRewardedVideo();
    int rewards = 0, closes = 0;
    video->OnAdRewarded = [&](const platform::AdNetworks::Reward&) { ++rewards; };
    video->OnAdClosed = [&] { ++closes; };
    ads.Initialize("unit");
    video->LoadAd("unit");
    // Loading takes a step of the clock: the video is ready only after Advance, not straight after
    // LoadAd.
    ads.Advance(0.016);
    ASSERT_TRUE(video->IsLoaded());
    video->Show();
    ads.Advance(1);
    ASSERT_NE(ads.Showing(), nullptr);
    EXPECT_TRUE(ads.Showing()->pays) << "the primary's video pays when watched";
    // The back key closes it early; a tap on the close button before its end does nothing.
    platform::Input input;
    // Press and release go into separate snapshots, as they would in two frames of play.
    input.QueuePointerDown({656, 72});
    input.Snapshot();
    input.QueuePointerUp({656, 72});
    input.Snapshot();
    EXPECT_TRUE(ads.TakeInput(input)) << "a video takes the frame's input";
    ASSERT_NE(ads.Showing(), nullptr);
    input.QueueKey("Escape");
    input.Snapshot();
    ads.TakeInput(input);
    EXPECT_EQ(ads.Showing(), nullptr);
    // The early close still reports OnAdClosed, but OnAdRewarded stays silent. Code that waits for
    // the close must not take it as proof of a reward.
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);

    // Played to its end, it pays, and the close button closes it.
    video->LoadAd("unit");
    ads.Advance(0.016);
    video->Show();
    ads.Advance(5);
    // The reward comes when the clip ends, while it is still on screen. The close below adds one
    // to closes and leaves rewards alone.
    EXPECT_EQ(rewards, 1);
    input.QueuePointerUp({656, 72});
    input.Snapshot();
    ads.TakeInput(input);
    EXPECT_EQ(ads.Showing(), nullptr);
    EXPECT_EQ(closes, 2);

    // The fallback reports through one result callback instead of separate reward and close
    // events. It shares Showing, Advance and Close with the primary.
    std::vector<platform::AdNetworks::ShowResult> results;
    ads.FallbackInitialize("3141592", true);
    ads.Advance(0.016);
    ads.FallbackShow("rewardedVideo", [&](platform::AdNetworks::ShowResult r) { results.push_back(r); });
    ads.Advance(5);
    ASSERT_NE(ads.Showing(), nullptr);
    EXPECT_TRUE(ads.Showing()->finished) << "the close button shows";
    ads.Close();
    EXPECT_EQ(results,
              std::vector<platform::AdNetworks::ShowResult>{platform::AdNetworks::ShowResult::Finished});
}

}  // namespace
}  // namespace grovanta

namespace grovanta {
namespace {

// With no video at either network a press that asks for one says so, wherever
// it is, and what it offered stays open; with a video on screen nothing is said.
TEST(AdManager, APressForAVideoWhenNoneCanPlaySaysSo) {
    // Each entry opens a window that offers a video, presses its video button, and names the
    // window that must still be open after a refusal, so the player keeps the offer.
    const struct {
        const char* name;
        std::vector<const char*> before;  // driver lines that open what offers the video
        const char* ask;
        const char* staysOpen;
    } offers[] = {
        {"the item prompt", {"call GM.AdsPanelOpen 0"}, "call GM.AdsPanelVideo 0", "GM.AdsPanel"},
        {"the daily panel",
         {"call DailyRewardCtrl.MainPanelOn"},
         "call DailyRewardCtrl.DailyAdsBtn",
         "DailyRewardCtrl.DailyMainPanel"},
        {"the level-up popup",
         {"set MyLevelCtrl.RewardDia 4", "call MyLevelCtrl.LvupPopup"},
         "call MyLevelCtrl.LvUpReward_AdsBtn",
         "MyLevelCtrl.TLvUpPanel"},
        {"the sliding board's items",
         {"wait 1.2", "call RB_GameManager.Ani_SlideFalse", "wait 0.7", "call RB_ItemCtrl.TutoPanel_Off",
          "call RB_GameManager.ItemUsePanel_On 1"},
         "call RB_GameManager.ItemUseAds_Call",
         "RB_GameManager.ItemUsePanel"},
    };
    // "failed" and "empty" both leave nothing to play and must look the same to the player. The
    // third row is the control: the fallback has a video, so no notice may appear.
    const struct {
        const char *primary, *fallback;
        bool plays;
    } fills[] = {{"empty", "failed", false}, {"empty", "empty", false}, {"empty", "finished", true}};
    for (const auto& fill : fills)
        for (const auto& offer : offers) {
            SCOPED_TRACE(std::string(offer.name) + ", fallback " + fill.fallback);
            platform::ScopedLogCapture log;
            Harness::Options o = TutorialDone();
            o.settings = {{"adsPrimary", fill.primary}, {"adsFallback", fill.fallback}};
            Harness game(o);
            FirstFrameWithPopupClosed(game);
            // A driver command reports trouble with an answer that starts with "error". Stopping
            // here keeps a failed set-up line from passing for a missing notice.
            for (const char* line : offer.before)
                ASSERT_EQ(game.Command(line).rfind("error", 0), std::string::npos);
            game.Frames(1);
            game.Command(offer.ask);
            game.Frames(1);
            EXPECT_EQ(game.Shown("Notice.gameObject"), fill.plays ? "hidden" : "shown");
            // The remaining checks are about the refusal and do not apply when a video is playing.
            if (fill.plays) continue;
            EXPECT_EQ(game.Get("Notice.text"), "No video available right now");
            EXPECT_EQ(game.Shown(offer.staysOpen), "shown");
            EXPECT_EQ(log.CountContaining("AdManager: Ad is Not Loaded"), 1) << "the log line stays";
            game.Wait(3);
            EXPECT_EQ(game.Shown("Notice.gameObject"), "hidden") << "it goes by itself";
        }
}

TEST(AdManager, TheNoVideoNoticeSpeaksTheGamesLanguage) {
    // The argument 23 is what sets this game apart from the runs above with both networks empty,
    // which expect the English text.
    Harness::Options o = TutorialDone(23);
    o.settings = {{"adsPrimary", "empty"}, {"adsFallback", "empty"}};
    Harness game(o);
    FirstFrameWithPopupClosed(game);
    // Called directly, with no window open, and read without running a frame: the notice text is
    // in place as soon as the call returns.
    game.Call("AdManager.ShowRewardAd");
    EXPECT_EQ(game.Get("Notice.text"), "지금은 볼 수 있는 동영상이 없습니다");
}

}  // namespace
}  // namespace grovanta
