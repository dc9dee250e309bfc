/*
 * Plays a script's presses, holds and taps as pointer events on the window. Press and Hold get a
 * visible, uncovered point from PointOf and pass it to PressAt; Tap takes its point from the
 * caller and checks only that no panel lies there. An empty result means the press was made, and
 * other text says why it was not.
 */
#include "app/desktop/ScriptHand.h"

#include <cmath>

#include "app/desktop/render/DesktopWindow.h"
#include "app/desktop/render/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "engine/UIWidgets.h"

namespace {

std::string Where(glm::vec2 p) {
    auto f = [](float v) { return engine::NumberText::Format(v, "f0", engine::Culture::Invariant()); };
    return "(" + f(p.x) + ", " + f(p.y) + ")";
}

}  // namespace

std::string ScriptHand::PointOf(engine::GameObject& control, glm::vec2& point) {
    // The hand moves to the control first: the panels are laid out as they are now.
    frames_(1);
    const desktop::UiLayout& layout = window_.layout();
    const std::string path = control.Path();
    int index = layout.IndexOf(&control);
    // A control outside the panel layout may still be drawn by the overlay; its point is taken as
    // given, without the clip and cover checks below.
    if (index < 0 && overlayPoint_ && overlayPoint_(control, point)) return {};
    if (index < 0) return path + " is not on screen";
    const desktop::UiNode& node = layout.nodes()[static_cast<size_t>(index)];
    // The part its clip leaves visible. A control from y 100 to 200 clipped at 150 is pressed at y
    // 125, not at its own middle. With no overlap the size turns negative, which the next test
    // also catches.
    engine::UIRect shown{glm::max(node.rect.min, node.clip.min), glm::min(node.rect.max, node.clip.max)};
    if (shown.size().x < 1.0f || shown.size().y < 1.0f) return path + " is scrolled out of view";
    point = shown.center();
    int hit = layout.ControlAt(layout.HitTest(point));
    if (hit == index) return {};
    int top = layout.HitTest(point);
    if (top < 0) return path + " takes no press at " + Where(point);
    engine::GameObject* cover = layout.nodes()[static_cast<size_t>(top)].object.get();
    return path + " is covered at " + Where(point) + " by " + (cover ? cover->Path() : std::string("?"));
}

void ScriptHand::PressAt(glm::vec2 point, long frames) {
    window_.PushPointer(point, desktop::DesktopWindow::Pointer::move);
    window_.PushPointer(point, desktop::DesktopWindow::Pointer::down);
    // Frames run between down and up, so the game sees the pointer held before it is released.
    frames_(frames);
    window_.PushPointer(point, desktop::DesktopWindow::Pointer::up);
    frames_(1);
}

std::string ScriptHand::Press(engine::Button& button) {
    glm::vec2 p;
    if (std::string error = PointOf(*button.gameObject(), p); !error.empty()) return error;
    PressAt(p, 1);
    return {};
}

std::string ScriptHand::Press(engine::Toggle& toggle) {
    glm::vec2 p;
    if (std::string error = PointOf(*toggle.gameObject(), p); !error.empty()) return error;
    PressAt(p, 1);
    return {};
}

std::string ScriptHand::Hold(engine::Button& button, double seconds) {
    glm::vec2 p;
    if (std::string error = PointOf(*button.gameObject(), p); !error.empty()) return error;
    // Seconds become whole steps, at least one: if kStep were 0.02, 0.5 s would be 25 frames and 0
    // s still 1.
    PressAt(p, std::max(1L, std::lround(seconds / desktop::DesktopWindow::kStep)));
    return {};
}

std::string ScriptHand::Tap(glm::vec2 point) {
    const desktop::UiLayout& layout = window_.layout();
    int top = layout.HitTest(point);
    // Any node under the point would take the press before the park, so nothing is sent.
    if (top >= 0) {
        engine::GameObject* cover = layout.nodes()[static_cast<size_t>(top)].object.get();
        return "the park is covered at " + Where(point) + " by " + (cover ? cover->Path() : std::string("?"));
    }
    PressAt(point, 1);
    return {};
}

bool ScriptHand::PressF1() {
    window_.PushF1(true);
    frames_(1);
    window_.PushF1(false);
    frames_(1);
    return true;
}
