#pragma once
// The retained UI widgets. Game code sets their fields; a renderer draws them; tests
// and the sim read them. Each lives on a game object with a RectTransform, under a
// Canvas.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"

namespace engine {

class GameObject;

using Color = glm::vec4;

namespace colors {
inline const Color white{1, 1, 1, 1};
inline const Color black{0, 0, 0, 1};
inline const Color clear{0, 0, 0, 0};
inline const Color green{0, 1, 0, 1};
inline const Color red{1, 0, 0, 1};
inline const Color blue{0, 0, 1, 1};
}  // namespace colors

// The root of a UI tree: screen overlay (drawn over the park) or in the world.
class Canvas : public Cloneable<Canvas> {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // A screen canvas laid out for this resolution scales with the screen (no scaling
    // while zero): by width at match 0, by height at 1, in between geometrically.
    glm::vec2 referenceResolution{0.0f};
    float matchWidthOrHeight = 0.5f;

    // Pixels per layout unit on a screen of this size.
    float ScaleFor(glm::vec2 screen) const;
};

// A font asset as a text wears it: swapping a text's font swaps the edge drawn round its
// glyphs (none while the outline colour's alpha is 0).
struct Font {
    std::string name;
    Color outline{0.0f};
    float outlineWidth = 0.08f;  // in font sizes
};

// Rich text is kept as written ("<size=75%>K", "<color=red>..."); renderers read the tags.
class Text : public Cloneable<Text> {
public:
    enum class Alignment { Left, Center, Right };
    std::string text;
    float fontSize = 24.0f;
    Color color = colors::white;
    Alignment alignment = Alignment::Center;
    bool bold = false;
    bool raycastTarget = true;
    Font font;

    void SetText(std::string value) { text = std::move(value); }
};

class Image : public Cloneable<Image> {
public:
    enum class Type { Simple, Filled };
    std::string sprite;  // the name of the picture; empty draws a plain rectangle
    Color color = colors::white;
    Type type = Type::Simple;
    float fillAmount = 1.0f;  // 0..1, for Filled images
    bool raycastTarget = true;

    void SetFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
};

class Button : public Component {
public:
    Event<> onClick;
    // Every button's click, after its own onClick: one listener can answer them all (the
    // click sound) without each panel wiring it.
    static inline StaticEvent<> onAnyClick{"Button.onAnyClick"};
    // The pointer going down on the button and coming up again (wherever it is then), for
    // controls that act while held. A release over the button clicks it before it comes up.
    Event<> onPointerDown;
    Event<> onPointerUp;
    bool interactable = true;

    // A press as the player makes it: nothing when not interactable or not shown.
    bool Click();
    bool PointerDown();
    void PointerUp();

private:
    bool held_ = false;
};

class Toggle : public Component {
public:
    bool isOn = false;
    bool interactable = true;
    Event<bool> onValueChanged;
    void SetIsOn(bool on);  // raises onValueChanged when it changes
    void SetIsOnWithoutNotify(bool on) { isOn = on; }
    bool Click();  // flips it, as a tap does
};

class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;
    void SetValue(float v);
};

class InputField : public Component {
public:
    std::string text;
    bool interactable = true;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    void SetText(std::string value);  // raises onValueChanged
    void EndEdit() { onEndEdit.Invoke(text); }
};

class Dropdown : public Component {
public:
    std::vector<std::string> options;
    int value = 0;
    bool interactable = true;
    Event<int> onValueChanged;
    void SetValue(int v);
};

// Opacity and interactivity of a whole subtree.
class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// A scrolling view over `content`.
class ScrollRect : public Component {
public:
    Ref<GameObject> content;
    bool vertical = true;
    bool horizontal = false;
    float verticalNormalizedPosition = 1.0f;  // 1 = top
    float horizontalNormalizedPosition = 0.0f;
};

// Lays its active children out in a row or a column (renderers apply it).
class LayoutGroup : public Cloneable<LayoutGroup> {
public:
    enum class Direction { Horizontal, Vertical };
    Direction direction = Direction::Vertical;
    float spacing = 0.0f;
    float padding = 0.0f;
    bool controlChildSize = false;
};

// True when the widget's object is shown and no CanvasGroup above it blocks interaction.
bool IsInteractableInHierarchy(const Component& widget);

}  // namespace engine
