#pragma once
// Touch, mouse and keyboard state for the current frame. The programs queue raw
// events as they arrive; the engine applies them at the start of each frame, so a
// press and a release in the same frame both show in that frame.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// Keys the game reads.
enum class KeyCode : int {
    None = 0,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    F1,
    BackQuote,
    A,
    D,
    S,
    W,
    Q,
    E,
    Count
};

class Input {
public:
    // Raw events (positions in screen pixels, origin bottom left).
    void QueueMouseMove(glm::vec2 position);
    void QueueMouseButton(int button, bool down, glm::vec2 position);
    void QueueScroll(glm::vec2 delta);
    void QueueKey(KeyCode key, bool down);
    void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position);

    // Frame step 1.
    void BeginFrame();

    // Per-frame queries (also through the static helpers below).
    bool mouseButton(int b) const { return Valid(b) && held_[b]; }
    bool mouseButtonDown(int b) const { return Valid(b) && down_[b]; }
    bool mouseButtonUp(int b) const { return Valid(b) && up_[b]; }
    glm::vec2 mousePosition() const { return mouse_; }
    glm::vec2 mouseScrollDelta() const { return scroll_; }
    glm::vec2 mouseDelta() const { return mouseDelta_; }  // pixels moved this frame
    bool key(KeyCode k) const { return keyHeld_[Index(k)]; }
    bool keyDown(KeyCode k) const { return keyDown_[Index(k)]; }
    bool keyUp(KeyCode k) const { return keyUp_[Index(k)]; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int i) const { return touches_[static_cast<size_t>(i)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    bool anyInputThisFrame() const { return any_; }

    // Static access to the running engine's input.
    static bool GetMouseButton(int b);
    static bool GetMouseButtonDown(int b);
    static bool GetMouseButtonUp(int b);
    static glm::vec2 MousePosition();
    static glm::vec2 MouseScrollDelta();
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static int TouchCount();
    static Touch GetTouch(int i);

private:
    static constexpr int kButtons = 3;
    static bool Valid(int b) { return b >= 0 && b < kButtons; }
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }

    struct Event {
        enum Kind { move, button, scroll, key, touch } kind;
        int code = 0;
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        glm::vec2 value{0.0f};
    };
    std::vector<Event> queue_;

    bool held_[kButtons] = {};
    bool down_[kButtons] = {};
    bool up_[kButtons] = {};
    bool keyHeld_[static_cast<size_t>(KeyCode::Count)] = {};
    bool keyDown_[static_cast<size_t>(KeyCode::Count)] = {};
    bool keyUp_[static_cast<size_t>(KeyCode::Count)] = {};
    glm::vec2 mouse_{0.0f};
    glm::vec2 mouseDelta_{0.0f};
    glm::vec2 scroll_{0.0f};
    std::vector<Touch> touches_;
    bool any_ = false;
};

}  // namespace engine
