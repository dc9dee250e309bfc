#pragma once
// The developer panel drawn in the window: an ImGui window over the park that shows the
// controls of the game's DebugPanel while it is open and hands every change and press to
// them, so the game's own actions run just as the sim's `debug` presses them.

#include <unordered_map>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class GameObject;
}
class DebugPanel;

namespace desktop {

class DebugPanelView {
public:
    static constexpr const char* kTitle = "Developer panel";

    // Call between NewFrame and Render; nothing while the running game's panel is closed.
    void Draw(glm::vec2 screen);
    bool shown() const { return shown_; }
    // Whether the window as last drawn covers this point (window coordinates).
    bool Covers(glm::vec2 point) const;
    // The centre of a control as last drawn (window coordinates), for a script's clicks.
    bool PointOf(const engine::GameObject& control, glm::vec2& point) const;

private:
    void DrawMoney(DebugPanel& panel);
    void DrawTimeAway(DebugPanel& panel);
    void DrawButtons(DebugPanel& panel);
    void DrawToggles(DebugPanel& panel);
    void DrawSliders(DebugPanel& panel);

    bool shown_ = false;
    glm::vec4 window_{0.0f};  // min x, min y, max x, max y
    std::unordered_map<const engine::GameObject*, glm::vec4> controls_;
};

}  // namespace desktop
