#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace grovanta::platform {

struct Touch {
    int id = 0;
    Vec2 position;  // canvas pixels
};

// Pointer, touch and key input as the game reads it. The front end and the
// driver queue events between frames; each frame starts with a snapshot that
// takes at most one press or release, so a tap queued at once still shows as
// a press in one frame and a release in the next.
class Input {
  public:
    // One queued event, as the front end or the driver gave it.
    struct Event {
        enum class Kind { Down, Move, Up, Key, KeyDown, KeyUp, Wheel } kind;
        Vec2 p;
        std::string key;
        float amount = 0;
    };

    // Queued by the front end or the driver (canvas pixels).
    void QueuePointerDown(Vec2 p);
    void QueuePointerMove(Vec2 p);
    void QueuePointerUp(Vec2 p);
    // A press and its release: "Escape", "Left", "Right", "Up", "Down", letters "a".."z".
    // The key is down in one frame and held in that frame only. A system's
    // key repeat is queued so too.
    void QueueKey(const std::string& name);
    // A key pressed and held until its release is queued.
    void QueueKeyDown(const std::string& name);
    void QueueKeyUp(const std::string& name);
    void QueueWheel(float steps);  // positive: away from the player (zoom in)
    void SetTouches(std::vector<Touch> touches);
    // Queues an event as it was heard (a replay).
    void Queue(const Event& event);
    // Hear every event as it is queued and every change of the touches (a
    // recording); empty functions: nobody listens.
    std::function<void(const Event&)> onQueued;
    std::function<void(const std::vector<Touch>&)> onTouches;

    void Snapshot();
    // Forgets this frame's presses, releases, keys and wheel, as if none came:
    // something in front of the game (a video) took them.
    void DropFrame();

    bool GetMouseButtonDown() const { return down_; }
    bool GetMouseButton() const { return held_; }
    bool GetMouseButtonUp() const { return up_; }
    Vec2 MousePosition() const { return pointer_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int i) const { return touches_.at(i); }
    // Pressed this frame.
    bool GetKeyDown(const std::string& name) const { return keys_.count(name) > 0; }
    // Held this frame (also a press that was released within the frame).
    bool GetKey(const std::string& name) const {
        return !keysDropped_ && (keys_.count(name) > 0 || heldKeys_.count(name) > 0);
    }
    // Any key at all went down this frame.
    bool AnyKeyDown() const { return !keys_.empty(); }
    float WheelDelta() const { return wheel_; }
    bool Pending() const { return !events_.empty(); }

  private:
    std::deque<Event> events_;
    std::vector<Touch> touches_;
    std::set<std::string> keys_;      // pressed this frame
    std::set<std::string> heldKeys_;  // down and not yet released
    bool keysDropped_ = false;
    Vec2 pointer_;
    bool down_ = false, held_ = false, up_ = false;
    float wheel_ = 0;
};

}  // namespace grovanta::platform
