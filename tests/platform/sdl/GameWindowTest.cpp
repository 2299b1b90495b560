// The keys the window passes on, by the names the game reads.
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/sdl/GameWindow.h"

namespace grovanta::platform::sdl {
namespace {

// Checks the key path from SDL to the game in two steps: first the table from keycodes to names
// alone, then made-up key events sent through a real window into an Input. The second test runs as
// one sequence on one window and one Input, so each check relies on the keys left held or released
// by the sends before it.
TEST(WindowKeys, MapsBackArrowsAndLettersAndIgnoresTheRest) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    };
    // Escape and the system's back key share one name; an empty name stands for a key that has
    // none.
    const Case cases[] = {
        {SDLK_ESCAPE, "Escape"}, {SDLK_AC_BACK, "Escape"},
        {SDLK_LEFT, "Left"},     {SDLK_RIGHT, "Right"},
        {SDLK_UP, "Up"},         {SDLK_DOWN, "Down"},
        {SDLK_a, "a"},           {SDLK_z, "z"},
        {SDLK_F11, ""},          {SDLK_1, ""},
        {SDLK_RETURN, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyName(c.key), c.name) << c.key;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    return e;
}

// A key is held from its press to its release; the system's repeats are
// presses only (none for the back key), and F11 switches full screen once a press.
TEST(WindowKeys, AKeyIsHeldFromItsPressToItsRelease) {
    std::string error;
    GameWindow::Failure failure = GameWindow::Failure::None;
    GameWindow::Options options;
    options.acceptOffscreen = true;
    auto window = GameWindow::Open("keys", error, failure, options);
    // Where no window can be opened, the test is skipped, not failed.
    if (!window) GTEST_SKIP() << error;
    Input input;
    // The snapshot must follow the pump: the checks read the state it takes, one frame per event.
    auto send = [&](SDL_Event e) {
        SDL_PushEvent(&e);
        window->PumpEvents(input);
        input.Snapshot();
    };
    send(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT));
    EXPECT_TRUE(input.GetKeyDown("Right"));
    EXPECT_TRUE(input.GetKey("Right"));
    // A frame with no event: the press is over, the hold stays.
    input.Snapshot();
    EXPECT_TRUE(input.GetKey("Right")) << "held between the system's repeats";
    EXPECT_FALSE(input.GetKeyDown("Right"));
    send(KeyEvent(SDL_KEYDOWN, SDLK_RIGHT, true));
    EXPECT_TRUE(input.GetKeyDown("Right")) << "a repeat is a press";
    send(KeyEvent(SDL_KEYUP, SDLK_RIGHT));
    EXPECT_FALSE(input.GetKey("Right"));

    send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(input.GetKeyDown("Escape"));
    send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true));
    EXPECT_FALSE(input.GetKeyDown("Escape")) << "one press, one back";
    send(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));

    send(KeyEvent(SDL_KEYDOWN, SDLK_F11));
    // Read after the press and compared only with itself after the release, so the check holds
    // whichever mode the press led to.
    const Uint32 pressed = SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    send(KeyEvent(SDL_KEYUP, SDLK_F11));
    EXPECT_EQ(SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, pressed)
        << "the release does not switch back";
}

}  // namespace
}  // namespace grovanta::platform::sdl
