/*
 * Turns events queued between frames into the state the game reads during one frame. Queued events
 * keep their order, and Snapshot takes them from the front up to and including the first press or
 * release, leaving the rest for later frames. Presses, releases, wheel and fresh keys last one
 * frame, while the pointer, the held button and held keys carry over.
 */
#include "platform/Input.h"

namespace grovanta::platform {

void Input::Queue(const Event& event) {
    if (onQueued) onQueued(event);
    events_.push_back(event);
}
void Input::QueuePointerDown(Vec2 p) { Queue({Event::Kind::Down, p, {}, 0}); }
void Input::QueuePointerMove(Vec2 p) { Queue({Event::Kind::Move, p, {}, 0}); }
void Input::QueuePointerUp(Vec2 p) { Queue({Event::Kind::Up, p, {}, 0}); }
void Input::QueueKey(const std::string& name) { Queue({Event::Kind::Key, {}, name, 0}); }
void Input::QueueKeyDown(const std::string& name) { Queue({Event::Kind::KeyDown, {}, name, 0}); }
void Input::QueueKeyUp(const std::string& name) { Queue({Event::Kind::KeyUp, {}, name, 0}); }
void Input::QueueWheel(float steps) { Queue({Event::Kind::Wheel, {}, {}, steps}); }
// Touches skip the queue and replace the old list at once. The listener is told first, because the
// list is moved from afterwards.
void Input::SetTouches(std::vector<Touch> touches) {
    if (onTouches) onTouches(touches);
    touches_ = std::move(touches);
}

void Input::Snapshot() {
    down_ = up_ = false;
    keys_.clear();
    keysDropped_ = false;
    wheel_ = 0;
    // Queued Move, Down, Move, Up takes two frames: the first ends with Down, the second takes the
    // other Move and Up.
    while (!events_.empty()) {
        const Event& e = events_.front();
        bool edge = e.kind == Event::Kind::Down || e.kind == Event::Kind::Up;
        // A second press or release waits for the next frame.
        if (edge && (down_ || up_)) break;
        switch (e.kind) {
            case Event::Kind::Down:
                pointer_ = e.p;
                down_ = true;
                held_ = true;
                break;
            case Event::Kind::Move:
                pointer_ = e.p;
                break;
            case Event::Kind::Up:
                pointer_ = e.p;
                up_ = true;
                held_ = false;
                break;
            case Event::Kind::Key:
                keys_.insert(e.key);
                break;
            // Entered in both sets, so a key released within the same frame still counts as
            // pressed and held for that frame.
            case Event::Kind::KeyDown:
                keys_.insert(e.key);
                heldKeys_.insert(e.key);
                break;
            case Event::Kind::KeyUp:
                heldKeys_.erase(e.key);
                break;
            case Event::Kind::Wheel:
                wheel_ += e.amount;
                break;
        }
        // The event is gone after this, which is why edge was worked out beforehand.
        events_.pop_front();
        // A move after a press belongs to the next frame, so the press is seen where it happened.
        if (edge) break;
    }
}

// Must come after the frame's Snapshot, which would otherwise fill these again. Events still
// queued are kept for the next one.
void Input::DropFrame() {
    down_ = up_ = false;
    keys_.clear();
    // Keys held stay held, but this frame nothing behind sees them.
    keysDropped_ = true;
    wheel_ = 0;
}

}  // namespace grovanta::platform
