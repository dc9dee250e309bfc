/*
 * Declares the state that the event handlers share with the two routines, one slot each for
 * gliding and for fading the zoom. Handlers choose the point, Focus starts the move, and the
 * routines carry it over several frames. Other camera components follow along through the static
 * events.
 */
#pragma once
// Moves the camera's target: glides to a tapped focus point or ride, sets the
// default island point, and follows the skin view in and out.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticEvent.h"
#include "engine/Subscription.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class CenterPointFocus;
class Camera_PitchZoom_DragRotate;
class ObjectCameraFocus;

class CameraFocus : public engine::Component {
public:
    using OnFocusTarget = engine::StaticEvent<engine::GameObject*>;

    bool isSkinsPanelOn = false;
    // Set when the skin view sends a null focus; lasts until the glide back is done.
    bool isBackOrCloseFromSkinsSelect = false;
    bool isFocusAble = false;  // developer switch: rides tapped move the camera
    // Camera position minus target position, taken in Start.
    glm::vec3 originalOffset{0.0f};
    glm::quat originalRotation{1, 0, 0, 0};
    // The pivot during a glide, otherwise the object last moved to.
    engine::Ref<engine::GameObject> target;
    engine::Ref<CenterPointFocus> currentCenterPointFocus;
    std::vector<engine::Ref<CenterPointFocus>> allCenterPointFocus;
    // True from the start of Glide to its end; Focus ignores requests meanwhile.
    bool isLerpProcess = false;
    engine::AnimationCurve lerpCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Glide time in seconds, also used to pace the zoom fade.
    float lerpCurveTimer = 2.0f;
    engine::Prefab pivotTemplate;
    engine::Ref<ObjectCameraFocus> objectCameraFocus;
    float fovLerpTimer = 0.0f;

    static inline OnFocusTarget onFocusTarget{"CameraFocus.onFocusTarget"};
    static inline engine::StaticEvent<> onFocusEndForSkins{"CameraFocus.onFocusEndForSkins"};

    void Awake() override;
    void Start() override;

    void OnCenterPointTap(engine::GameObject* obj);
    void OnStructureTap(engine::GameObject* obj);
    void AddCenterPoint(CenterPointFocus* cp);
    void OnSetCenterPointPosition(CenterPointFocus* cp);
    // isForce jumps without a glide; isNoSetFoV matters only then and skips the zoom clamp.
    void Focus(engine::GameObject* obj, bool isForce, bool isNoSetFoV);
    void OnSkinSelecting(bool isOn);
    void OnSkinsFocus(engine::GameObject* obj);
    void OnFocusValueChanged(bool isOn) { isFocusAble = isOn; }
    void ResetOffSet();
    void DetachCameraFromObjectCameraFocus();

private:
    enum Slot { kGlide, kFov };
    engine::Routine Glide(engine::Ref<engine::GameObject> obj);
    engine::Routine FadeZoom(float aim);
    engine::Camera* Cam() const;
    bool PlayerMayMoveCamera() const;
    engine::Transform* CurrentTarget() const;
    void ClampZoom(const CenterPointFocus* cp);
    void SetTarget(engine::GameObject* obj);

    Camera_PitchZoom_DragRotate* rig_ = nullptr;
    // Held as members because the handlers capture this.
    std::vector<engine::Subscription> subscriptions_;
};
