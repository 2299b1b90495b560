#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace grovanta::platform {

class AnswerTap;
class Input;

// The two advertising networks the game shows rewarded videos from, with
// exactly the operations the game uses: the primary network (initialise,
// load for an ad-unit id, is-loaded, show, a reward callback with an amount,
// a closed callback) and the fallback network (initialise with a game id and
// a test flag, ready, show with a result). No network is reached: both are
// simulated here, and behave as the settings say.
//
// Callbacks fire from Advance, once per frame, and only ever tell the
// controller whose handle showed the video.
class AdNetworks {
  public:
    enum class PrimaryFill { Ready, Empty };
    enum class FallbackFill { Finished, Skipped, Failed, Empty };
    // The fallback's show result, numbered as the network numbers it.
    enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

    struct Config {
        PrimaryFill primary = PrimaryFill::Ready;
        FallbackFill fallback = FallbackFill::Finished;
        double videoSeconds = 3;
        // What the primary network reports a watched video is worth.
        double rewardAmount = 1;
        // The game's identifiers at the networks.
        std::string adUnitId = "grovanta-rewarded-video";
        std::string fallbackGameId = "3141592";
        bool fallbackTestMode = true;
        // Headless, a video closes by itself when it has played; in the
        // window the player closes it.
        bool closeByItself = true;
    };
    // The ads* settings of this run; an unknown value gives the default and
    // one log line naming the setting.
    static Config FromSettings();

    struct Reward {
        std::string type;
        double amount = 0;
        // The amount as the game takes it: its decimal text read as a whole
        // 32-bit number; none for 1.5, 1e10 or anything else.
        std::optional<int32_t> WholeAmount() const;
    };

    // The primary network's rewarded-video handle. Each controller obtains its
    // own; the callbacks are its owner's and are never called once it is gone.
    class RewardedVideo {
      public:
        ~RewardedVideo();
        RewardedVideo(const RewardedVideo&) = delete;
        RewardedVideo& operator=(const RewardedVideo&) = delete;

        // Asks for a video for `adUnitId`; it is loaded by the end of the next Advance.
        void LoadAd(const std::string& adUnitId);
        bool IsLoaded() const { return loaded_; }
        // Plays the loaded video; nothing without one.
        void Show();

        std::function<void(const Reward&)> OnAdRewarded;
        std::function<void()> OnAdClosed;

      private:
        friend class AdNetworks;
        explicit RewardedVideo(AdNetworks& networks) : networks_(&networks) {}
        AdNetworks* networks_;
        bool loadPending_ = false;
        bool loaded_ = false;
        std::string adUnitId_;
    };

    explicit AdNetworks(Config config);
    ~AdNetworks();
    AdNetworks(const AdNetworks&) = delete;
    AdNetworks& operator=(const AdNetworks&) = delete;

    const Config& Settings() const { return config_; }
    // A recording hears every reward, close and result; a replay gives the recorded ones.
    void SetAnswerTap(AnswerTap* tap) { tap_ = tap; }

    // ---- the primary network ----
    void Initialize(const std::string& adUnitId);
    std::unique_ptr<RewardedVideo> NewRewardedVideo();

    // ---- the fallback network ----
    void FallbackInitialize(const std::string& gameId, bool testMode);
    // A video can be shown: from the first frame after it was initialised, unless it has none.
    bool FallbackIsReady() const;
    // Shows the placement's video; `onResult` hears how it ended. A fallback
    // that is not ready or set to fail reports failed at the next Advance.
    // True when a video went on screen.
    bool FallbackShow(const std::string& placement, std::function<void(ShowResult)> onResult);

    // ---- what the frame loop and the window see ----
    // Time passes for the video on screen; loads asked for before this call
    // finish; callbacks fire.
    void Advance(double seconds);
    // The video on screen, if any.
    struct Playing {
        std::string sponsor;
        std::string tagline;
        double elapsed = 0;
        double duration = 0;
        bool finished = false;  // played to its end: the close button shows
        // Watched to its end it earns the reward; a fallback that reports every
        // video as skipped earns nothing, and its clip must not promise a reward.
        bool pays = true;
        uint32_t colour = 0;  // the sponsor's colour, 0xRRGGBB
    };
    const Playing* Showing() const;
    // A video plays or a result waits: the next Advance may report or pay something.
    bool Busy() const { return playing_ || !due_.empty(); }
    // The close button of a shown video, in canvas pixels; the back key does the same.
    static constexpr Rect kCloseButton{620, 36, 72, 72};
    // A shown video covers the screen and takes every input of the frame: a
    // tap on the close button once it has finished, or the back key at any
    // time (closing early is a skip, which pays nothing). True when it took the frame's input.
    bool TakeInput(const Input& input);
    // The player closes the video now.
    void Close();

  private:
    struct Show;
    void Start(std::unique_ptr<Show> show);
    void Forget(RewardedVideo* handle);
    // The fallback's result as it reaches the game, through the tap.
    ShowResult Passed(ShowResult result) const;

    Config config_;
    bool primaryInitialized_ = false;
    bool fallbackInitialized_ = false;
    uint64_t fallbackFrames_ = 0;
    std::vector<RewardedVideo*> handles_;
    std::unique_ptr<Show> playing_;
    std::vector<std::function<void()>> due_;  // fallback results to report at the next Advance
    uint32_t shown_ = 0;                      // videos shown so far, to vary the sponsor
    AnswerTap* tap_ = nullptr;
};

}  // namespace grovanta::platform
