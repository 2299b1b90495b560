// Keys as the game reads them: a press is down for one frame, a held key is
// held from its press to its release, and a frame taken by something in
// front (a video) shows no key at all.
#include <gtest/gtest.h>

#include "platform/Input.h"

namespace grovanta::platform {
namespace {

TEST(Input, APressIsOneFrameAndAHeldKeyLastsUntilItsRelease) {
    Input input;
    input.QueueKey("Left");
    input.Snapshot();
    EXPECT_TRUE(input.GetKeyDown("Left"));
    EXPECT_TRUE(input.GetKey("Left"));
    input.Snapshot();
    EXPECT_FALSE(input.GetKey("Left")) << "a press and release holds nothing";

    input.QueueKeyDown("Right");
    input.Snapshot();
    EXPECT_TRUE(input.GetKeyDown("Right"));
    EXPECT_TRUE(input.GetKey("Right"));
    for (int frame = 0; frame < 3; ++frame) {
        input.Snapshot();
        EXPECT_FALSE(input.GetKeyDown("Right"));
        EXPECT_TRUE(input.GetKey("Right")) << frame;
    }
    input.DropFrame();
    EXPECT_FALSE(input.GetKey("Right")) << "a frame taken in front shows no key";
    input.Snapshot();
    EXPECT_TRUE(input.GetKey("Right")) << "still held behind it";
    input.QueueKeyUp("Right");
    input.Snapshot();
    EXPECT_FALSE(input.GetKey("Right"));

    // Down and up within one frame: held for that frame.
    input.QueueKeyDown("Up");
    input.QueueKeyUp("Up");
    input.Snapshot();
    EXPECT_TRUE(input.GetKey("Up"));
    input.Snapshot();
    EXPECT_FALSE(input.GetKey("Up"));
}

}  // namespace
}  // namespace grovanta::platform
