/*
 * Plays simulated rewarded videos for two ad networks, a primary that reports through callbacks on
 * a handle and a fallback that reports one result. Settings decide whether each has a video and
 * how the fallback's ends. Either show goes through Start into playing_, which holds the one video
 * on screen; Advance, meant to run once a frame, finishes loads, delivers postponed failures and
 * runs the clock, and Close makes the final report. Initialization has to come first, and a load
 * or the fallback's readiness then takes an Advance to appear.
 */
#include "platform/AdNetworks.h"

#include <algorithm>
#include <cmath>

#include "platform/AnswerTap.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Value.h"

namespace grovanta::platform {

namespace {

// The sponsors of the simulated videos, taken in turn.
struct Sponsor {
    const char* name;
    const char* tagline;
    uint32_t colour;
};
constexpr Sponsor kSponsors[] = {
    {"Mossy Tea", "Brewed slow, like a forest", 0x3E9A5B},
    {"Pebble Boots", "Every trail, every weather", 0x7A5CC9},
    {"Sunbeam Juice", "A glass of summer", 0xF29A2E},
    {"Cloud Pillow", "Sleep like a treetop", 0x3F8FD6},
};

// A setting's value among `names`, or the first (the default) with one log line.
template <class E, size_t N>
E Choice(const char* key, const char* const (&names)[N]) {
    const std::string value = Settings::Get(key, names[0]);
    // The index becomes the enumerator, so each list of names has to stand in the order of its
    // enum's values.
    for (size_t i = 0; i < N; ++i)
        if (value == names[i]) return static_cast<E>(i);
    LogLine(std::string("setting ") + key + " = \"" + value + "\" is not one of the known values; using \"" +
            names[0] + "\"");
    return static_cast<E>(0);
}

// A setting's number within [min, max], or the default with one log line.
double Number(const char* key, double fallback, double min, double max) {
    const std::string value = Settings::Get(key, "");
    // An empty value falls back silently; a bad one is logged. adsVideoSeconds = "900" is above
    // 600, so 3 is used.
    if (value.empty()) return fallback;
    double d = 0;
    if (ParseDouble(value, d) && std::isfinite(d) && d >= min && d <= max) return d;
    LogLine(std::string("setting ") + key + " = \"" + value + "\" is not a number from " + FormatDouble(min) +
            " to " + FormatDouble(max) + "; using " + FormatDouble(fallback));
    return fallback;
}

}  // namespace

// A primary show sets handle, a fallback show sets result. If the handle is destroyed mid-video
// both are empty, and the video ends without a report.
struct AdNetworks::Show {
    RewardedVideo* handle = nullptr;         // the primary's, or null for the fallback
    std::function<void(ShowResult)> result;  // the fallback's
    Playing view;
    bool rewarded = false;
};

std::optional<int32_t> AdNetworks::Reward::WholeAmount() const {
    int32_t whole = 0;
    if (!ParseInt(FormatDouble(amount), whole)) return std::nullopt;
    return whole;
}

AdNetworks::Config AdNetworks::FromSettings() {
    Config c;
    static const char* const kPrimary[] = {"ready", "empty"};
    static const char* const kFallback[] = {"finished", "skipped", "failed", "empty"};
    c.primary = Choice<PrimaryFill>("adsPrimary", kPrimary);
    c.fallback = Choice<FallbackFill>("adsFallback", kFallback);
    // Long enough to see, short enough that nobody waits an hour by a typo.
    c.videoSeconds = Number("adsVideoSeconds", 3, 0, 600);
    c.rewardAmount = Number("adsRewardAmount", 1, -1e12, 1e12);
    if (const std::string id = Settings::Get("adsUnitId", c.adUnitId); !id.empty())
        c.adUnitId = id;
    else
        LogLine("setting adsUnitId is empty; using \"" + c.adUnitId + "\"");
    const std::string gameId = Settings::Get("adsFallbackGameId", c.fallbackGameId);
    if (!gameId.empty() && gameId.find_first_not_of("0123456789") == std::string::npos)
        c.fallbackGameId = gameId;
    else
        LogLine("setting adsFallbackGameId = \"" + gameId + "\" is not a number; using \"" +
                c.fallbackGameId + "\"");
    static const char* const kFlags[] = {"true", "false"};
    c.fallbackTestMode = Choice<int>("adsFallbackTestMode", kFlags) == 0;
    return c;
}

// The pointer leads into playing_ and is good only until that video closes.
const AdNetworks::Playing* AdNetworks::Showing() const { return playing_ ? &playing_->view : nullptr; }

AdNetworks::AdNetworks(Config config) : config_(config) {}

AdNetworks::~AdNetworks() {
    // Callers own the handles and may keep them longer than this object; with networks_ null their
    // LoadAd, Show and destructor do nothing here.
    for (RewardedVideo* h : handles_) h->networks_ = nullptr;
}

AdNetworks::RewardedVideo::~RewardedVideo() {
    if (networks_) networks_->Forget(this);
}

void AdNetworks::Forget(RewardedVideo* handle) {
    std::erase(handles_, handle);
    // A video still on screen plays on with no one to tell.
    if (playing_ && playing_->handle == handle) playing_->handle = nullptr;
}

void AdNetworks::Initialize(const std::string&) { primaryInitialized_ = true; }

std::unique_ptr<AdNetworks::RewardedVideo> AdNetworks::NewRewardedVideo() {
    std::unique_ptr<RewardedVideo> handle(new RewardedVideo(*this));
    handles_.push_back(handle.get());
    return handle;
}

void AdNetworks::RewardedVideo::LoadAd(const std::string& adUnitId) {
    if (!networks_) return;
    adUnitId_ = adUnitId;
    loadPending_ = !loaded_;
}

void AdNetworks::RewardedVideo::Show() {
    if (!networks_ || !loaded_) return;
    if (networks_->playing_) {
        LogLine("ads: a video is already on screen; this one waits for its next show");
        return;
    }
    // A load serves one show, so LoadAd is needed again before the next. The refusal above leaves
    // loaded_ set, so that handle can simply try again.
    loaded_ = false;
    auto show = std::make_unique<AdNetworks::Show>();
    show->handle = this;
    networks_->Start(std::move(show));
}

void AdNetworks::FallbackInitialize(const std::string&, bool) {
    fallbackInitialized_ = true;
    fallbackFrames_ = 0;
}

bool AdNetworks::FallbackIsReady() const {
    return fallbackInitialized_ && fallbackFrames_ > 0 && config_.fallback != FallbackFill::Empty &&
           !playing_;
}

bool AdNetworks::FallbackShow(const std::string&, std::function<void(ShowResult)> onResult) {
    if (!FallbackIsReady() || config_.fallback == FallbackFill::Failed) {
        // The failure is reported from the next Advance, not inside this call, so the caller gets
        // its false before the callback runs.
        due_.push_back([this, onResult] {
            const ShowResult result = Passed(ShowResult::Failed);
            if (onResult) onResult(result);
        });
        return false;
    }
    auto show = std::make_unique<Show>();
    show->result = std::move(onResult);
    Start(std::move(show));
    return true;
}

void AdNetworks::Start(std::unique_ptr<Show> show) {
    const Sponsor& s = kSponsors[shown_++ % std::size(kSponsors)];
    show->view.sponsor = s.name;
    show->view.tagline = s.tagline;
    show->view.colour = s.colour;
    show->view.duration = config_.videoSeconds;
    // Close checks pays for the fallback: with adsFallback set to "skipped" the video plays to its
    // end and still reports Skipped.
    show->view.pays = show->handle || config_.fallback == FallbackFill::Finished;
    playing_ = std::move(show);
}

void AdNetworks::Advance(double seconds) {
    if (fallbackInitialized_) ++fallbackFrames_;
    // Loads asked for before this frame's callbacks finish now; one asked for
    // by a callback below (the next video, after a close) waits a frame.
    for (RewardedVideo* h : handles_)
        if (h->loadPending_) {
            // The request is used up even when nothing loads, as before Initialize or with an
            // empty unit id, and no callback tells the caller.
            h->loadPending_ = false;
            if (config_.primary == PrimaryFill::Ready && primaryInitialized_ && !h->adUnitId_.empty())
                h->loaded_ = true;
        }
    std::vector<std::function<void()>> due;
    // Swapped out first: a report that queues another failure adds to due_ for the next Advance
    // instead of changing the list being walked.
    due.swap(due_);
    for (auto& report : due) report();
    if (!playing_) return;
    Playing& view = playing_->view;
    if (!view.finished) {
        // Negative time counts as 0 and elapsed stops at the duration: 2.9 of 3 seconds plus 0.5
        // gives 3. A duration of 0 finishes on the first pass.
        view.elapsed = std::min(view.duration, view.elapsed + std::max(0.0, seconds));
        if (view.elapsed >= view.duration) {
            view.finished = true;
            // The primary pays as soon as the video has played, before it is closed.
            if (playing_->handle && !playing_->rewarded) {
                playing_->rewarded = true;
                double amount = config_.rewardAmount;
                if (tap_ && !ParseDouble(tap_->Result("video-reward", FormatDouble(amount)), amount))
                    amount = config_.rewardAmount;
                if (playing_->handle->OnAdRewarded) playing_->handle->OnAdRewarded({"Reward", amount});
            }
        }
    }
    // playing_ is tested again because OnAdRewarded runs the caller's code, which may have ended
    // the show.
    if (playing_ && playing_->view.finished && config_.closeByItself) Close();
}

bool AdNetworks::TakeInput(const Input& input) {
    if (!playing_) return false;
    // Escape closes at any moment, so a primary video left early pays nothing; the close button
    // counts only once the video has finished.
    if (input.GetKeyDown("Escape")) {
        Close();
    } else if (input.GetMouseButtonUp() && playing_->view.finished &&
               kCloseButton.Contains(input.MousePosition())) {
        Close();
    }
    return true;
}

void AdNetworks::Close() {
    if (!playing_) return;
    // playing_ is emptied before the callbacks, so one of them can start the next video and a
    // repeated Close finds nothing to do.
    std::unique_ptr<Show> show = std::move(playing_);
    if (show->handle) {
        if (tap_) tap_->Result("video-closed", "1");
        if (show->handle->OnAdClosed) show->handle->OnAdClosed();
        return;
    }
    if (!show->result) return;
    ShowResult result = ShowResult::Skipped;
    if (show->view.finished && show->view.pays) result = ShowResult::Finished;
    show->result(Passed(result));
}

AdNetworks::ShowResult AdNetworks::Passed(ShowResult result) const {
    if (!tap_) return result;
    // An answer of 0, 1 or 2 turns into Failed, Skipped or Finished; other text leaves the result
    // as it was.
    const std::string text = tap_->Result("video-result", std::to_string(static_cast<int>(result)));
    if (text == "0") return ShowResult::Failed;
    if (text == "1") return ShowResult::Skipped;
    if (text == "2") return ShowResult::Finished;
    return result;
}

}  // namespace grovanta::platform
