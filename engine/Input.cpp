/*
 * Queue methods append raw events to one list, and nothing a query can see changes until
 * BeginFrame replays that list in arrival order. BeginFrame first clears the one-frame state
 * (presses, releases, scroll, touch movement), then applies the events on top of held buttons,
 * held keys and live touches, which carry over between frames. The static getters at the end
 * forward to the Input of the current engine.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

void Input::QueueMouseMove(glm::vec2 position) {
    queue_.push_back({Event::move, 0, false, {}, position});
}

void Input::QueueMouseButton(int button, bool down, glm::vec2 position) {
    // The move goes in first so that the pointer already stands at the click position when the
    // button event is applied.
    queue_.push_back({Event::move, 0, false, {}, position});
    queue_.push_back({Event::button, button, down, {}, position});
}

void Input::QueueScroll(glm::vec2 delta) {
    queue_.push_back({Event::scroll, 0, false, {}, delta});
}

void Input::QueueKey(KeyCode key, bool down) {
    queue_.push_back({Event::key, static_cast<int>(key), down, {}, {}});
}

void Input::QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    queue_.push_back({Event::touch, fingerId, false, phase, position});
}

void Input::BeginFrame() {
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    std::fill(std::begin(keyUp_), std::end(keyUp_), false);
    scroll_ = glm::vec2(0.0f);

    // Touches that ended last frame are gone; the others stand still unless moved.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }

    // Must be read before the queue is cleared; an event that is ignored below still counts as
    // input.
    any_ = !queue_.empty();
    const glm::vec2 mouseBefore = mouse_;
    for (const Event& e : queue_) {
        switch (e.kind) {
            case Event::move:
                mouse_ = e.value;
                break;
            case Event::button:
                if (!Valid(e.code)) break;
                if (e.down) {
                    // held_ keeps only the last state, so a press and release in one frame leave
                    // down_ and up_ true but held_ false.
                    down_[e.code] = true;
                    held_[e.code] = true;
                } else {
                    up_[e.code] = true;
                    held_[e.code] = false;
                }
                break;
            case Event::scroll:
                scroll_ += e.value;
                break;
            case Event::key: {
                size_t k = static_cast<size_t>(e.code);
                // Slot 0 is None and stays false; a negative code turns into a huge size_t and is
                // dropped here too.
                if (k == 0 || k >= static_cast<size_t>(KeyCode::Count)) break;
                if (e.down) {
                    // A repeated down for a key held since an earlier frame is not a new press.
                    keyDown_[k] = !keyHeld_[k];
                    keyHeld_[k] = true;
                } else {
                    keyUp_[k] = keyHeld_[k];
                    keyHeld_[k] = false;
                }
                break;
            }
            case Event::touch: {
                auto it = std::find_if(touches_.begin(), touches_.end(),
                                       [&](const Touch& t) { return t.fingerId == e.code; });
                // A finger not in the list gets a new entry whatever its phase, so a move without
                // a Began is still tracked.
                if (e.phase == TouchPhase::Began || it == touches_.end()) {
                    if (it == touches_.end()) {
                        touches_.push_back(Touch{e.code, e.value, glm::vec2(0.0f), TouchPhase::Began});
                        it = touches_.end() - 1;
                    }
                    it->phase = e.phase == TouchPhase::Began ? TouchPhase::Began : e.phase;
                    it->position = e.value;
                } else {
                    // Several moves in one frame add up: from x 10 to 14 to 20 gives 4 + 6 = 10.
                    it->deltaPosition += e.value - it->position;
                    it->position = e.value;
                    // A touch that began this frame keeps saying so until it ends.
                    if (it->phase != TouchPhase::Began || e.phase == TouchPhase::Ended ||
                        e.phase == TouchPhase::Canceled)
                        it->phase = e.phase;
                }
                break;
            }
        }
    }
    queue_.clear();
    // Net movement over the frame: 5 pixels right and 5 back gives 0.
    mouseDelta_ = mouse_ - mouseBefore;
}

static Input& Current() {
    return Engine::Current().input();
}

bool Input::GetMouseButton(int b) {
    return Current().mouseButton(b);
}
bool Input::GetMouseButtonDown(int b) {
    return Current().mouseButtonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
    return Current().mouseButtonUp(b);
}
glm::vec2 Input::MousePosition() {
    return Current().mousePosition();
}
glm::vec2 Input::MouseScrollDelta() {
    return Current().mouseScrollDelta();
}
bool Input::GetKey(KeyCode k) {
    return Current().key(k);
}
bool Input::GetKeyDown(KeyCode k) {
    return Current().keyDown(k);
}
bool Input::GetKeyUp(KeyCode k) {
    return Current().keyUp(k);
}
int Input::TouchCount() {
    return Current().touchCount();
}
// Returns a copy, which stays valid when BeginFrame changes the list; i must be in 0..TouchCount()
// - 1, as nothing checks it.
Touch Input::GetTouch(int i) {
    return Current().touch(i);
}

}  // namespace engine
