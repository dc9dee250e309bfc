#pragma once
// The camera rig: reads input each frame and hands it to its responders on the same
// object (touch, keyboard, mouse wheel). It orbits `target`.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class ICameraKeyboardResponse;
class ICameraMouseResponse;
class ICameraTouchResponse;

class Camera_PitchZoom_DragRotate : public engine::Component {
public:
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::Transform> target;
    int touchCount = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The scene's touch area: a touch on the park starts (true) or ends (false).
    void IsTouching(bool isTouch);

private:
    ICameraKeyboardResponse* keyboard_ = nullptr;
    ICameraMouseResponse* mouse_ = nullptr;
    ICameraTouchResponse* touch_ = nullptr;
    bool keysWereHeld_ = false;
    engine::Subscription focusTarget_;
};
