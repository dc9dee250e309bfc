#pragma once
// Small helpers the scene builders share to lay out widget trees: every UI object
// gets a RectTransform, placed by anchor; panels get a body, a title and a close
// button in the same layout.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class UI_Panel;

namespace uibuild {

engine::GameObject* Object(const std::string& name, engine::Transform* parent);
engine::GameObject* Canvas(const std::string& name, int sortingOrder);
// A box at `anchor` of the parent (0..1 each axis), offset and sized in pixels.
engine::GameObject* Box(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                        glm::vec2 offset, glm::vec2 size);
engine::Image* Image(engine::GameObject* go, glm::vec4 color, const std::string& sprite = "");
// A box (as Box) filled with a plain colour.
engine::GameObject* ImageBox(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                             glm::vec2 offset, glm::vec2 size, glm::vec4 color);
engine::Text* Text(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size, const std::string& text, float fontSize = 24);
// A button with a label child named "Label".
engine::Button* Button(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                       glm::vec2 size, const std::string& label, glm::vec4 color = {0.2f, 0.55f, 0.9f, 1});
// A filled image (a bar) with a background; returns the fill.
engine::Image* FillBar(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                       glm::vec2 size, glm::vec4 color);

// The strips along the top and the bottom of the screen that the main menu keeps, in
// layout units: the park level, the balances and the earning rate above, the menu's
// buttons below. Panels stand in the room between them.
constexpr float kMenuTop = 150.0f;
constexpr float kMenuBottom = 125.0f;

// A panel: root "<name>" (with the UI_Panel) covering the room between the menu's strips,
// its body "Body" (what shows and hides, hidden at start) centred in it and drawn smaller
// when the room is too small for it, a title text "Body/Title" and a close button
// "Body/Close".
struct PanelParts {
    UI_Panel* panel = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* body = nullptr;
    engine::Text* title = nullptr;
    engine::Button* close = nullptr;
};
PanelParts Panel(const std::string& name, engine::Transform* canvas, glm::vec2 size,
                 const std::string& title);

}  // namespace uibuild
