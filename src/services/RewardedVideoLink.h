#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/AdNetworks.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Value.h"

namespace grovanta {

// One ad controller's rewarded-video handle: obtained and connected at the
// first request (its reward and closed callbacks go to `owner` alone), loaded
// again at every request.
class RewardedVideoLink {
  public:
    template <class Owner>
    void Request(platform::Engine& engine, const std::string& adUnitId, Owner& owner) {
        platform::AdNetworks& ads = engine.Ads();
        ads.Initialize(adUnitId);
        if (!video_) {
            video_ = ads.NewRewardedVideo();
            video_->OnAdRewarded = [&owner](const platform::AdNetworks::Reward& r) { owner.OnAdRewarded(r); };
            video_->OnAdClosed = [&owner] { owner.OnAdClosed(); };
        }
        video_->LoadAd(adUnitId);
    }

    // Shows the loaded video and says so as `who`; false, said too, when none is loaded.
    bool Show(const std::string& who) {
        if (video_ && video_->IsLoaded()) {
            platform::LogFileLine(who + ": View Ad");
            video_->Show();
            return true;
        }
        platform::LogFileLine(who + ": Ad is Not Loaded");
        return false;
    }

    // The reward's amount into `pending` when it is a whole number; otherwise a
    // log line as `who`, and nothing changes.
    static void TakeAmount(const platform::AdNetworks::Reward& reward, const std::string& who,
                           int32_t& pending) {
        if (const auto amount = reward.WholeAmount()) {
            pending = *amount;
            return;
        }
        platform::LogLine(who + ": reward amount " + platform::FormatDouble(reward.amount) +
                          " is not a whole number; nothing is granted");
    }

    bool Loaded() const { return video_ && video_->IsLoaded(); }

  private:
    std::unique_ptr<platform::AdNetworks::RewardedVideo> video_;
};

}  // namespace grovanta
