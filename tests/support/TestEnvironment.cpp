// Every test runs without a display or a sound card: SDL draws offscreen and plays into the
// dummy audio driver, unless the person running the tests has chosen otherwise.
#include <cstdlib>

namespace {

struct HeadlessSdl {
    HeadlessSdl() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

const HeadlessSdl headlessSdl;

}  // namespace
