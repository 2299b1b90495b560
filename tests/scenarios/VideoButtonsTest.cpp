// Every button that plays a rewarded video says so with the video mark, so a
// player can tell a video offer from a plain one before pressing it.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

// The operations that ask for a video, as buttons call them.
bool PlaysAVideo(const std::string& call) {
    static const char* const kCalls[] = {
        "GM.AdsPanelVideo",           "MyLevelCtrl.LvUpReward_AdsBtn",  "DailyRewardCtrl.DailyAdsBtn",
        "OfflineTimerCtrl.OffAdsBtn", "RB_GameManager.ItemUseAds_Call", "BoxGameController.AdsViewBtn",
        "AdManager.RequestReward 12"};
    for (const char* c : kCalls)
        if (call.rfind(c, 0) == 0) return true;
    return false;
}

bool HasVideoMark(const platform::SceneObject& o) {
    if (auto* image = o.GetComponent<platform::Image>(); image && image->sprite == "Icon/Video") return true;
    for (size_t i = 0; i < o.ChildCount(); ++i)
        if (HasVideoMark(*o.GetChild(i))) return true;
    return false;
}

// The video buttons of the scene running now: each must carry the mark; their calls.
std::set<std::string> CheckVideoButtons(Harness& game) {
    std::set<std::string> seen;
    for (platform::Button* button : game.Engine().FindComponents<platform::Button>())
        for (const std::string& call : button->onClickCalls) {
            if (!PlaysAVideo(call)) continue;
            seen.insert(call.substr(0, call.find(' ')));
            EXPECT_TRUE(HasVideoMark(button->Object())) << button->Object().name << " (" << call << ")";
        }
    return seen;
}

TEST(VideoButtons, EveryButtonThatPlaysAVideoCarriesTheVideoMark) {
    Harness game;
    game.Frames(1);
    EXPECT_EQ(CheckVideoButtons(game).size(), 6u) << "a video button of the main scene was not found";
    game.Call("GM.BoxStackerOn");
    game.Frames(3);
    ASSERT_EQ(game.Command("scene"), "BoxStacker");
    EXPECT_EQ(CheckVideoButtons(game).size(), 1u) << "the box stacker's video button was not found";
}

}  // namespace
}  // namespace grovanta
