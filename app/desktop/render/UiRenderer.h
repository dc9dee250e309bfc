#pragma once
// Draws a flattened widget tree with ImGui's draw lists: images (plain, filled, or a
// named icon), texts with their rich-text runs, buttons with hover, press and
// disabled looks, toggles, sliders, input fields, dropdowns and their open lists.

#include <glm/vec2.hpp>

#include "engine/Object.h"

struct ImDrawList;

namespace desktop {

class FontSet;
class UiLayout;
struct UiNode;

// What the pointer is doing, for the looks of the controls.
struct UiDrawState {
    engine::ObjectId hovered;       // the control under the pointer
    engine::ObjectId pressed;       // the control held down
    engine::ObjectId focusedInput;  // the InputField component
    engine::ObjectId openDropdown;  // the Dropdown component
    int hoveredRow = -1;            // of the open dropdown's list
    bool caretOn = true;
    double seconds = 0.0;  // wall time, for gentle pulses
};

class UiRenderer {
public:
    explicit UiRenderer(const FontSet& fonts) : fonts_(fonts) {}

    // `labels`: texts get a dark outline so they read over the park (world canvases).
    // Nodes under the topmost opaque cover (CoverIndex) are not drawn: nothing of them shows.
    void Draw(ImDrawList& list, const UiLayout& layout, const UiDrawState& state, glm::vec2 screen,
              bool labels) const;

    // The last node that paints the whole screen opaque (a plain full-screen image at full
    // opacity, such as the loading screen), or -1. Whatever is drawn before it, the park
    // and the world labels included, is hidden by it.
    static int CoverIndex(const UiLayout& layout, glm::vec2 screen);

private:
    // `control`: the control the node belongs to (itself or an enclosing one), if any.
    void DrawNode(ImDrawList& list, const UiNode& node, engine::ObjectId control, const UiDrawState& state,
                  glm::vec2 screen, bool labels) const;
    void DrawCutout(ImDrawList& list, const UiNode& node, const UiDrawState& state, glm::vec2 screen) const;
    void DrawDropdownList(ImDrawList& list, const UiNode& node, const UiDrawState& state,
                          glm::vec2 screen) const;

    const FontSet& fonts_;
};

}  // namespace desktop
