/*
 * Builds widget trees out of nested helpers: Object makes a bare node with a RectTransform, Box
 * places it, and the image, text, button and bar helpers put their components on top. Panel joins
 * them into a root, body, title and close button and hands these to a UI_Panel. The helpers keep
 * no state between calls, and what they return points into the tree, so a caller restyles a widget
 * by writing to its fields afterwards.
 */
#include "scenes/UIBuild.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UIWidgets.h"
#include "ui/UI_Panel.h"

namespace uibuild {

// The other helpers fetch this RectTransform with GetComponent and use it unchecked, so each node
// they lay out has to come from here.
engine::GameObject* Object(const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>();
    return go;
}

engine::GameObject* Canvas(const std::string& name, int sortingOrder) {
    engine::GameObject* go = Object(name, nullptr);
    go->GetComponent<engine::RectTransform>()->Stretch();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Panels are laid out for a 1920x1080 screen and scale with the window.
    canvas->referenceResolution = {1920, 1080};
    canvas->matchWidthOrHeight = 0.5f;
    return go;
}

engine::GameObject* Box(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                        glm::vec2 offset, glm::vec2 size) {
    engine::GameObject* go = Object(name, parent);
    go->GetComponent<engine::RectTransform>()->Place(anchor, offset, size);
    return go;
}

engine::Image* Image(engine::GameObject* go, glm::vec4 color, const std::string& sprite) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->sprite = sprite;
    return image;
}

engine::GameObject* ImageBox(const std::string& name, engine::Transform* parent, glm::vec2 anchor,
                             glm::vec2 offset, glm::vec2 size, glm::vec4 color) {
    engine::GameObject* go = Box(name, parent, anchor, offset, size);
    Image(go, color);
    return go;
}

engine::Text* Text(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size, const std::string& text, float fontSize) {
    engine::GameObject* go = Box(name, parent, anchor, offset, size);
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    return t;
}

engine::Button* Button(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                       glm::vec2 size, const std::string& label, glm::vec4 color) {
    engine::GameObject* go = Box(name, parent, anchor, offset, size);
    Image(go, color);
    auto* button = go->AddComponent<engine::Button>();
    // The face image shares the button's own object while the text is a child, so a caller can
    // look the text up by the name "Label" and restyle it.
    engine::GameObject* text = Object("Label", &go->transform());
    text->GetComponent<engine::RectTransform>()->Stretch();
    auto* t = text->AddComponent<engine::Text>();
    t->text = label;
    t->fontSize = 22;
    return button;
}

engine::Image* FillBar(const std::string& name, engine::Transform* parent, glm::vec2 anchor, glm::vec2 offset,
                       glm::vec2 size, glm::vec4 color) {
    engine::GameObject* back = Box(name, parent, anchor, offset, size);
    Image(back, {0.1f, 0.1f, 0.15f, 0.85f});
    engine::GameObject* fill = Object("Fill", &back->transform());
    fill->GetComponent<engine::RectTransform>()->Stretch(2);
    engine::Image* image = Image(fill, color);
    image->type = engine::Image::Type::Filled;
    // The bar starts empty; whoever holds the returned image raises fillAmount.
    image->fillAmount = 0;
    return image;
}

PanelParts Panel(const std::string& name, engine::Transform* canvas, glm::vec2 size,
                 const std::string& title) {
    PanelParts parts;
    parts.root = Object(name, canvas);
    auto* room = parts.root->GetComponent<engine::RectTransform>();
    room->Stretch();
    // On a stretched rect the size is relative to the parent: -(150 + 125) makes the root 275
    // units shorter, so 805 remain of a height of 1080. The next line lowers the centre by 12.5,
    // half the difference of the strips, which puts the top edge at 150 and the bottom edge at 125
    // from the screen's borders.
    room->sizeDelta.y = -(kMenuTop + kMenuBottom);
    room->anchoredPosition.y = (kMenuBottom - kMenuTop) * 0.5f;
    parts.body = Box("Body", &parts.root->transform(), {0.5f, 0.5f}, {0, 0}, size);
    parts.body->GetComponent<engine::RectTransform>()->shrinkToFit = true;
    // Opaque: nothing of the park or of a panel beneath shows through.
    Image(parts.body, {0.97f, 0.95f, 0.9f, 1.0f});
    // The title is 120 narrower than the body, 60 on each side, which is where the close button
    // ends: its centre is 34 from the edge and its half width is 26.
    parts.title =
        Text("Title", &parts.body->transform(), {0.5f, 1.0f}, {0, -36}, {size.x - 120, 56}, title, 34);
    parts.title->color = {0.15f, 0.2f, 0.35f, 1};
    parts.close = Button("Close", &parts.body->transform(), {1.0f, 1.0f}, {-34, -34}, {52, 52}, "X",
                         {0.85f, 0.3f, 0.3f, 1});
    // The component sits on the root but is given the body to switch, so hiding the panel leaves
    // the object that carries UI_Panel alone.
    parts.panel = parts.root->AddComponent<UI_Panel>();
    parts.panel->panel = parts.body;
    parts.panel->panelName = name;
    parts.panel->HideOnAwake = true;
    parts.panel->closeButtons.emplace_back(parts.close);
    return parts;
}

}  // namespace uibuild
