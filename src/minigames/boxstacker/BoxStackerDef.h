#pragma once

#include <cstdint>

namespace grovanta {

// The box stacker's tuning, read once from data/scene/boxstacker.toml; the
// defaults are that file's values, and the reasons for each stand beside it.
struct BoxStackerDef {
    // [world]
    float pixelsPerMetre = 80;
    float gravity = 9.81f;
    int32_t velocityIterations = 20;
    int32_t positionIterations = 10;
    // [box]
    float boxWidth = 1.3f;
    float boxHeight = 1.1f;
    float boxDensity = 1;
    float boxFriction = 0.8f;
    float boxRestitution = 0.05f;
    float boxAngularDamping = 2;
    int32_t boxColours = 5;
    // [ground]
    float groundWidth = 2.6f;
    float groundHeight = 1;
    float groundFriction = 0.9f;
    // [dropper]
    float swingSpeed = 5;
    float dropperStartY = 8;
    float scannerOffset = -1.2f;
    float scannerHeight = 0.2f;
    // [view]
    float scrollSpeed = 5;
    float cameraStartY = 5.5f;
    // [zones]
    float bottomZoneY = -4;
    float sideZoneMargin = 1.5f;
    // [loading]
    float loadingSeconds = 0.5f;

    // Half the screen's height and width in metres at this scale.
    float HalfViewHeight() const { return 640 / pixelsPerMetre; }
    float HalfViewWidth() const { return 360 / pixelsPerMetre; }

    // The file's values, each range-checked (a fault names the file, line and key).
    static const BoxStackerDef& Get();
};

}  // namespace grovanta
