// Windows in front of what they answer: a window opened while the tutorial
// shows is in front of it, whole and bright, and the window opened last is
// drawn in front of the others and is the first the back key closes.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/TempFolder.h"
#include "scenarios/PlayerSession.h"

namespace grovanta {
namespace {

using platform::testing::TempFolder;

// The pixels of `r` in a screenshot, row after row.
std::string Pixels(const std::string& file, platform::Rect r) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return "cannot read " + file;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::string out;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h) && y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        const int x0 = std::max(0, static_cast<int>(r.x)), x1 = std::min(s->w, static_cast<int>(r.x + r.w));
        out.append(reinterpret_cast<const char*>(row + 4 * x0), static_cast<size_t>(4 * (x1 - x0)));
    }
    SDL_FreeSurface(s);
    return out;
}

TEST(WindowsOverTutorial, AWindowOpenedWhileTheTutorialShowsIsInFrontOfIt) {
    const struct {
        const char* open;
        const char* box;
    } windows[] = {{"GM.OptionWindow_Open", "Canvas/Popups/OptionPanel/Box"},
                   {"GM.BackKey", "Canvas/Popups/ExitPanel/Box"},
                   {"GM.PrivacyLinkurl", "Canvas/Popups/Privacybar/Box"}};
    TempFolder folder;
    for (const auto& w : windows) {
        SCOPED_TRACE(w.open);
        Harness game;  // a first start: the tutorial panel is up
        session::Settle(game);
        ASSERT_EQ(game.Shown("GM.TutoPanel"), "shown");
        if (std::string(w.open) == "GM.BackKey") {
            game.Key("Escape");
            game.Frames(1);
        } else {
            game.Call(w.open);
        }
        game.Frames(30);
        ASSERT_EQ(session::OnScreen(game, w.box), "shown");
        // Inside the window's frame: its rounded rim and shadow let a little of what is behind through.
        platform::Rect box = session::Object(game, w.box)->WorldRect();
        box = {box.x + 16, box.y + 16, box.w - 32, box.h - 32};
        ASSERT_EQ(game.Command("screenshot " + folder.File("with.png")), "ok");
        session::Object(game, "Canvas/Popups/TutoPanel")->SetActive(false);
        ASSERT_EQ(game.Command("screenshot " + folder.File("without.png")), "ok");
        EXPECT_TRUE(Pixels(folder.File("with.png"), box) == Pixels(folder.File("without.png"), box))
            << "the tutorial shows over " << w.box;
    }
}

TEST(WindowsOverTutorial, TheLastWindowOpenedIsDrawnInFrontAndClosesFirst) {
    TempFolder folder;
    Harness game(session::Returning());
    session::Settle(game);
    // The privacy window first, then the option window, which the scene holds
    // under it: opened last, the option window is the one in front.
    game.Call("GM.PrivacyLinkurl");
    game.Call("GM.OptionWindow_Open");
    game.Frames(30);
    platform::Rect box = session::Object(game, "Canvas/Popups/OptionPanel/Box")->WorldRect();
    box = {box.x + 16, box.y + 16, box.w - 32, box.h - 32};
    ASSERT_EQ(game.Command("screenshot " + folder.File("with.png")), "ok");
    session::Object(game, "Canvas/Popups/Privacybar")->SetActive(false);
    ASSERT_EQ(game.Command("screenshot " + folder.File("without.png")), "ok");
    EXPECT_TRUE(Pixels(folder.File("with.png"), box) == Pixels(folder.File("without.png"), box))
        << "the option window is under the privacy window";
    game.Call("GM.OptionWindow_Close");
    game.Call("GM.PrivacyLinkurl");
    game.Call("GM.OptionWindow_Open");
    // The back key closes them in front-to-back order, then asks.
    const char* expected[][3] = {
        {"hidden", "shown", "hidden"}, {"hidden", "hidden", "hidden"}, {"hidden", "hidden", "shown"}};
    for (const auto& e : expected) {
        game.Key("Escape");
        game.Frames(2);
        EXPECT_EQ(game.Shown("GM.OptionPanel"), e[0]);
        EXPECT_EQ(game.Shown("GM.Privacybar"), e[1]);
        EXPECT_EQ(game.Shown("GM.ExitPanel"), e[2]);
    }
    session::Press(game, "Canvas/Popups/ExitPanel/Box/NoBtn");
    EXPECT_EQ(game.Shown("GM.ExitPanel"), "hidden");
}

}  // namespace
}  // namespace grovanta
