#pragma once
// The demo's panels: a coin and gem bar, a level badge, a scrolling list of ride
// cards with enabled and disabled buttons, a settings panel with a toggle, a
// slider, an input field and a dropdown, a row of icon buttons, a faded toast and a
// hidden panel that must not show. Also the small helpers that make UI objects.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/UIWidgets.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace desktop {

class DemoPanels {
public:
    static void Build();

    // A UI object placed at `anchor` of its parent, `size` units, offset `at` from the anchor.
    static engine::GameObject* Widget(const char* name, engine::Transform* parent, glm::vec2 anchor,
                                      glm::vec2 at, glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f));
    // A UI object filling its parent, less `margin` on each side.
    static engine::GameObject* Fill(const char* name, engine::Transform* parent, float margin = 0.0f);
    static engine::Image* AddImage(engine::GameObject* go, glm::vec4 color, std::string sprite = {});
    static engine::Text* AddText(engine::GameObject* go, std::string text, float size, glm::vec4 color,
                                 engine::Text::Alignment alignment = engine::Text::Alignment::Center,
                                 bool bold = false);
};

}  // namespace desktop
