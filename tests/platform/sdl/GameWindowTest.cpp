// The keys the window passes on, by the names the game reads.
#include <gtest/gtest.h>

#include "platform/sdl/GameWindow.h"

namespace grovanta::platform::sdl {
namespace {

TEST(WindowKeys, MapsBackArrowsAndLettersAndIgnoresTheRest) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    };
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

}  // namespace
}  // namespace grovanta::platform::sdl
