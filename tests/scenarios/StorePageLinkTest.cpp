// Every button that opens the store page takes its address from the
// storePageUrl setting, which the player (or whoever wrote settings.toml) can
// set to anything: only a plain web address reaches the browser, handed over
// exactly as written, and anything else opens nothing and says so.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Browser.h"
#include "platform/Log.h"
#include "support/CaseName.h"
#include "support/FirstStart.h"
#include "support/Harness.h"

namespace grovanta {
namespace {

struct Caller {
    const char* name;
    // What the player presses to get there, then the press that opens the page.
    std::vector<const char*> before;
    const char* press;
};

const Caller kCallers[] = {
    {"the option window's rate button", {}, "GM.ReviewLinkurl"},
    {"the review prompt's yes", {}, "MyLevelCtrl.Review_Yes"},
    {"the share chooser's open page", {"GameServicesBtn.ShareShow"}, "ShareChooser.Open"},
};

void PrintTo(const Caller& c, std::ostream* out) { *out << c.name; }

const char* const kHostileUrls[] = {
    "file:///etc/passwd",
    "javascript:alert(document.cookie)",
    "https://x; rm -rf ~",
    "-https://grovanta.example/",
    "https://grovanta.example/\n[warn] forged log line",
    "https://grovanta.example@evil.example/",
    "",
};

class StorePageLink : public ::testing::TestWithParam<Caller> {
  protected:
    // Presses the caller's buttons with storePageUrl set to url.
    void Press(const std::string& url) {
        Harness::Options o = TutorialDone();
        o.settings = {{"storePageUrl", url}};
        game_ = std::make_unique<Harness>(o);
        game_->Frames(2);
        for (const char* step : GetParam().before) {
            game_->Call(step);
            game_->Frames(1);
        }
        ASSERT_EQ(game_->Shown("Notice.gameObject"), "hidden");
        game_->Call(GetParam().press);
    }
    std::unique_ptr<Harness> game_;
};

TEST_P(StorePageLink, HandsAWebAddressToTheBrowserIntact) {
    const std::string url = "https://grovanta.example/store?id=grovanta&hl=ko#reviews";
    platform::RecordingBrowser browser;
    platform::ScopedBrowser scoped(browser);
    Press(url);
    EXPECT_EQ(browser.opened, std::vector<std::string>{url});
    EXPECT_EQ(game_->Shown("Notice.gameObject"), "hidden");
}

TEST_P(StorePageLink, OpensNothingElseAndSaysTheGameCouldNotOpenThePage) {
    for (const char* url : kHostileUrls) {
        SCOPED_TRACE(url);
        platform::RecordingBrowser browser;
        platform::ScopedBrowser scoped(browser);
        platform::ScopedLogCapture log;
        Press(url);
        EXPECT_TRUE(browser.opened.empty());
        EXPECT_EQ(game_->Shown("Notice.gameObject"), "shown");
        EXPECT_EQ(game_->Get("Notice.text"), "The web page could not be opened");
        EXPECT_EQ(log.CountContaining("only http and https addresses are opened"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCaller, StorePageLink, ::testing::ValuesIn(kCallers),
                         [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
}  // namespace grovanta
