/*
 * Moves the camera by keeping its offset to a target. Taps, the default point and the skin view
 * all end in Focus, which either jumps at once or starts Glide. Glide parents the camera to a
 * travelling pivot and detaches it at the end, unless the skin view is still open. Meanwhile
 * isLerpProcess holds off other moves, and onFocusTarget tells listeners what is being looked at.
 */
#include "ui/CameraFocus.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "park/CenterPointFocus.h"
#include "park/Structures.h"
#include "park/Tap.h"
#include "rewards/SkinsPanel.h"
#include "ui/Camera_PitchZoom_DragRotate.h"
#include "ui/DebugPanel.h"
#include "ui/ObjectCameraFocus.h"

void CameraFocus::Awake() {
    rig_ = gameObject()->GetComponent<Camera_PitchZoom_DragRotate>();
    subscriptions_.push_back(
        Tap::onCenterPointTap.Subscribe([this](engine::GameObject* o) { OnCenterPointTap(o); }));
    subscriptions_.push_back(
        Structures::onTap.Subscribe([this](engine::GameObject* o) { OnStructureTap(o); }));
    subscriptions_.push_back(CenterPointFocus::addCenterPointPosition.Subscribe(
        [this](CenterPointFocus* cp) { AddCenterPoint(cp); }));
    subscriptions_.push_back(CenterPointFocus::setCenterPointPosition.Subscribe(
        [this](CenterPointFocus* cp) { OnSetCenterPointPosition(cp); }));
    subscriptions_.push_back(SkinsPanel::onPause.Subscribe([this](bool on) { OnSkinSelecting(on); }));
    // Anything that is not a GameObject casts to null, which OnSkinsFocus takes as leaving the
    // skin view.
    subscriptions_.push_back(SkinsPanel::onFocus.Subscribe(
        [this](engine::Object* o) { OnSkinsFocus(dynamic_cast<engine::GameObject*>(o)); }));
    subscriptions_.push_back(
        DebugPanel::onFocusValueChanged.Subscribe([this](bool on) { OnFocusValueChanged(on); }));
}

void CameraFocus::Start() {
    engine::Transform* t = rig_ ? rig_->target.get() : nullptr;
    // A camera at (0, 10, -10) with its target at the origin records (0, 10, -10). Without a rig
    // target the offset stays zero.
    if (t) {
        target = t->gameObject();
        originalOffset = transform()->position() - t->position();
    }
    originalRotation = transform()->rotation();
}

engine::Camera* CameraFocus::Cam() const {
    return rig_ ? rig_->m_Camera.get() : nullptr;
}

// What the camera looks at as far as focusing goes: the point this component last moved it
// to. The rig's target may already name the next point (the focus event comes first), and
// measuring the offset from there would leave the camera where it was.
engine::Transform* CameraFocus::CurrentTarget() const {
    if (engine::GameObject* last = target.get()) return &last->transform();
    return rig_ ? rig_->target.get() : nullptr;
}

void CameraFocus::ClampZoom(const CenterPointFocus* cp) {
    engine::Camera* cam = Cam();
    // Zoom is the field of view: with limits 10 and 30, a value of 35 becomes 30. std::clamp
    // requires minZoom not to exceed maxZoom.
    if (cam && cp) cam->fieldOfView = std::clamp(cam->fieldOfView, cp->minZoom, cp->maxZoom);
}

void CameraFocus::SetTarget(engine::GameObject* obj) {
    target = obj;
    onFocusTarget.Invoke(obj);
}

void CameraFocus::AddCenterPoint(CenterPointFocus* cp) {
    if (!cp) return;
    for (auto& known : allCenterPointFocus) {
        // A point that is already listed is skipped, so OnCenterPointTap visits it only once.
        if (known == cp) return;
    }
    allCenterPointFocus.emplace_back(cp);
}

// While the rig is switched off (the tutorial holds the camera) taps do not move it.
bool CameraFocus::PlayerMayMoveCamera() const {
    return !rig_ || rig_->enabled();
}

void CameraFocus::OnCenterPointTap(engine::GameObject* obj) {
    if (!PlayerMayMoveCamera()) return;
    // Cleared first, so a tap on anything but a known, unlocked point leaves no current point.
    currentCenterPointFocus.reset();
    CenterPointFocus* found = nullptr;
    for (auto& ref : allCenterPointFocus) {
        CenterPointFocus* cp = ref.get();
        if (!cp || !cp->IsUnlock()) continue;
        onFocusTarget.Invoke(cp->gameObject());
        ClampZoom(cp);
        if (cp->gameObject() == obj) found = cp;
    }
    if (found) {
        currentCenterPointFocus = found;
        // The loop has clamped to each unlocked point in turn, so the tapped point's own range
        // must come last to decide the zoom.
        ClampZoom(found);
        engine::Transform* current = CurrentTarget();
        // A tap on the point already looked at starts no glide.
        if (!current || current->gameObject() != obj) Focus(obj, false, false);
    }
}

void CameraFocus::OnStructureTap(engine::GameObject* obj) {
    if (!isFocusAble || !obj || !PlayerMayMoveCamera()) return;
    onFocusTarget.Invoke(obj);
    // A ride without a CenterPointFocus keeps the present zoom.
    ClampZoom(obj->GetComponent<CenterPointFocus>());
    Focus(obj, false, false);
}

void CameraFocus::OnSetCenterPointPosition(CenterPointFocus* cp) {
    if (!cp) return;
    onFocusTarget.Invoke(cp->gameObject());
    if (engine::Camera* cam = Cam()) cam->fieldOfView = cp->maxZoom;
    // Set before Focus, because the forced path clamps the zoom by this point.
    currentCenterPointFocus = cp;
    Focus(cp->gameObject(), true, false);
}

void CameraFocus::Focus(engine::GameObject* obj, bool isForce, bool isNoSetFoV) {
    // Requests during a glide are dropped, not queued.
    if (isLerpProcess || !obj) return;
    engine::Transform* current = CurrentTarget();
    // Measured before SetTarget replaces the current target; afterwards it would be the distance
    // to the new object, and the camera would not move.
    glm::vec3 offset = current ? transform()->position() - current->position() : originalOffset;
    if (isForce) {
        SetTarget(obj);
        transform()->SetPosition(obj->transform().position() + offset);
        if (!isNoSetFoV) ClampZoom(currentCenterPointFocus.get());
        return;
    }
    StartRoutine(kGlide, Glide(obj));
}

// Takes a Ref by value, since the object is needed again after many frames and is tested anew
// then.
engine::Routine CameraFocus::Glide(engine::Ref<engine::GameObject> obj) {
    isLerpProcess = true;
    engine::Transform* current = CurrentTarget();
    // Without a target, the start is worked back from the camera: its position minus the original
    // offset.
    glm::vec3 start = current ? current->position() : transform()->position() - originalOffset;
    // The pivot is built on the first glide and reused while it exists.
    if (!objectCameraFocus) {
        engine::GameObject* pivot = pivotTemplate ? pivotTemplate.Instantiate(nullptr) : nullptr;
        if (!pivot) pivot = engine::GameObject::Create("CameraPivot");
        ObjectCameraFocus* focus = pivot->GetComponent<ObjectCameraFocus>();
        if (!focus) focus = pivot->AddComponent<ObjectCameraFocus>();
        objectCameraFocus = focus;
    }
    ObjectCameraFocus* pivot = objectCameraFocus.get();
    pivot->transform()->SetPosition(start);
    SetTarget(pivot->gameObject());
    glm::vec3 end = obj ? obj->transform().position() : start;
    if (SkinsPanel::IsSkinsSelecting()) {
        // On the way out of the skin view the pivot returns to the current point itself, without
        // the lowered aim used inside it.
        if (isBackOrCloseFromSkinsSelect && currentCenterPointFocus) {
            end = currentCenterPointFocus->transform()->position();
        } else {
            // Inside the skin view the pivot stops 5 units below the object: a height of 2 gives
            // -3.
            end.y -= 5.0f;
        }
    }
    pivot->lerpCurve = lerpCurve;
    pivot->GlideTo(end, lerpCurveTimer);
    // As a child of the pivot, the camera is carried along by GlideTo.
    transform()->SetParent(pivot->transform());
    // Fires once the glide is under way, before the wait below.
    if (isBackOrCloseFromSkinsSelect) onFocusEndForSkins.Invoke();
    float elapsed = 0.0f;
    while (elapsed < lerpCurveTimer) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    // The pivot was only the target for the trip; later offsets are measured from the object.
    if (obj) SetTarget(obj.get());
    isLerpProcess = false;
    isBackOrCloseFromSkinsSelect = false;
    // With the skin view open the camera stays on the pivot, and OnSkinSelecting detaches it on
    // closing.
    if (!SkinsPanel::IsSkinsSelecting()) DetachCameraFromObjectCameraFocus();
}

void CameraFocus::DetachCameraFromObjectCameraFocus() {
    if (transform()->parent()) transform()->SetParent(nullptr);
}

void CameraFocus::OnSkinSelecting(bool isOn) {
    isSkinsPanelOn = isOn;
    if (isOn) {
        if (engine::Camera* cam = Cam(); cam && currentCenterPointFocus)
            cam->fieldOfView = currentCenterPointFocus->maxZoom;
    } else if (!isLerpProcess) {
        // During a glide the detaching is left to the end of Glide.
        DetachCameraFromObjectCameraFocus();
    }
}

void CameraFocus::OnSkinsFocus(engine::GameObject* obj) {
    // Lifts the block, so Focus accepts this move even in the middle of a glide.
    isLerpProcess = false;
    if (!obj) {
        // Null means going back. The flag steers Glide to the current point and is cleared when
        // that glide ends.
        isBackOrCloseFromSkinsSelect = true;
        if (currentCenterPointFocus) obj = currentCenterPointFocus->gameObject();
    }
    if (!obj) return;
    onFocusTarget.Invoke(obj);
    if (auto* cp = obj->GetComponent<CenterPointFocus>()) StartRoutine(kFov, FadeZoom(cp->maxZoom));
    Focus(obj, false, true);
}

engine::Routine CameraFocus::FadeZoom(float aim) {
    engine::Camera* cam = Cam();
    if (!cam) co_return;
    fovLerpTimer = 0.0f;
    const float from = cam->fieldOfView;
    while (fovLerpTimer < lerpCurveTimer && cam->fieldOfView != aim) {
        // With the default lerpCurveTimer of 2 this adds one per second, so the fade lasts about
        // two seconds.
        fovLerpTimer += 2.0f * engine::Time::deltaTime() / lerpCurveTimer;
        float t = lerpCurve.Evaluate(fovLerpTimer / lerpCurveTimer);
        cam->fieldOfView = from + (aim - from) * std::clamp(t, 0.0f, 1.0f);
        co_await engine::NextFrame{};
    }
    // Lands exactly on aim, whatever the last curve sample gave.
    cam->fieldOfView = aim;
}

void CameraFocus::ResetOffSet() {
    if (engine::Transform* t = CurrentTarget()) transform()->SetPosition(t->position() + originalOffset);
    transform()->SetRotation(originalRotation);
}
