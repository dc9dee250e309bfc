#pragma once
// Turns a finished touch (or a left click that did not drag) into a ray into the park, picks the most
// important object it hits by tag ("Purchase" over "Chest" over "Emoji" over "Boost" over "CenterPoint"), and
// raises one event for that object.

#include <functional>
#include <map>
#include <string>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticEvent.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class Tap : public engine::Component {
public:
    using OnTap = engine::StaticEvent<engine::GameObject*>;

    static constexpr float kMaxDistance = 500.0f;
    // A touch that has moved this far (pixels) is a drag, not a tap.
    static constexpr float kDragThreshold = 12.0f;

    static inline OnTap onBoostTap{"Tap.onBoostTap"};
    static inline OnTap onPurchaseTap{"Tap.onPurchaseTap"};
    static inline OnTap onCenterPointTap{"Tap.onCenterPointTap"};
    static inline OnTap onEmojiTap{"Tap.onEmojiTap"};
    static inline OnTap onFloatingChestBoxTap{"Tap.onFloatingChestBoxTap"};

    engine::Ref<engine::Camera> _camera;  // empty: the main camera
    bool delayCheckDrag = false;
    bool delayCheckTouch = false;
    // The touch layer's dragging and touching flags. Until the scene wires its touch layer
    // here, they are read from this frame's touches.
    std::function<bool()> isDragging;
    std::function<bool()> isTouching;

    // Each frame: the taps of this frame (judged by last frame's flags), then the flags.
    void Update() override;
    void CheckTouch();
    void DoRay(glm::vec2 screenPosition);
    // The object a tap at this screen position would be for, or nullptr.
    engine::GameObject* Pick(glm::vec2 screenPosition) const;
    static int Priority(const std::string& tag);

private:
    engine::Camera* ViewCamera() const;
    bool TouchesDragging() const;
    bool TouchesInProgress() const;
    void TrackTouches();
    void CheckMouse();

    std::map<int, glm::vec2> touchStart_;
    std::map<int, bool> touchDragged_;
    // The mouse's left button is a finger of its own: a click is a tap, a drag is not.
    bool mouseDown_ = false;
    bool mouseDragged_ = false;
    glm::vec2 mouseStart_{0.0f};
};
