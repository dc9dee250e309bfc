/*
 * Turns finger lifts and mouse clicks into tap events on scene objects. Update records finger
 * movement, tests for taps, and then stores the drag and touch flags that the next frame's touch
 * test reads. An accepted tap becomes a ray from the camera; the hit object with the highest tag
 * priority is chosen and the event for its tag is raised.
 */
#include "park/Tap.h"

#include <glm/geometric.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "park/PlayTime.h"

// 0 means the tag can't be tapped. A tag added here also needs a branch in DoRay, or its object
// would win the pick and raise nothing.
int Tap::Priority(const std::string& tag) {
    if (tag == "Purchase") return 5;
    if (tag == "Chest") return 4;
    if (tag == "Emoji") return 3;
    if (tag == "Boost") return 2;
    if (tag == "CenterPoint") return 1;
    return 0;
}

void Tap::Update() {
    TrackTouches();
    CheckTouch();
    CheckMouse();
    // Set after the checks on purpose: a lifted finger no longer counts as in progress, so
    // CheckTouch needs the flags of the frame before. A callback, if set, replaces the built-in
    // test.
    delayCheckDrag = isDragging ? isDragging() : TouchesDragging();
    delayCheckTouch = isTouching ? isTouching() : TouchesInProgress();
    // Fingers are forgotten only after the flags are stored, so a dragged finger lifted in this
    // frame still counts as dragging for TouchesDragging.
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
            touchStart_.erase(touch.fingerId);
            touchDragged_.erase(touch.fingerId);
        }
    }
}

void Tap::CheckTouch() {
    // One dragging finger blocks the taps of all the others.
    if (delayCheckDrag || !delayCheckTouch) return;
    // Every finger lifted this frame is a tap of its own.
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.phase == engine::TouchPhase::Ended) DoRay(touch.position);
    }
}

void Tap::CheckMouse() {
    const glm::vec2 at = engine::Input::MousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        mouseDown_ = true;
        mouseDragged_ = false;
        mouseStart_ = at;
    }
    if (!mouseDown_) return;
    // Once set, the mark stays until the next press, so dragging away and back is not a click.
    if (glm::distance(mouseStart_, at) > kDragThreshold) mouseDragged_ = true;
    if (!engine::Input::GetMouseButtonUp(0)) return;
    mouseDown_ = false;
    // A finger on the screen at the same time makes it part of a gesture, not a click.
    if (!mouseDragged_ && engine::Input::TouchCount() == 0) DoRay(at);
}

engine::Camera* Tap::ViewCamera() const {
    engine::Camera* camera = _camera.get();
    return camera ? camera : engine::Camera::main();
}

engine::GameObject* Tap::Pick(glm::vec2 screenPosition) const {
    engine::Camera* camera = ViewCamera();
    if (!camera) return nullptr;
    engine::Ray ray = camera->ScreenPointToRay(screenPosition);
    engine::GameObject* taken = nullptr;
    int takenPriority = 0;
    // Nearest first; a higher tag wins, the first of equal tags stays.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray, kMaxDistance)) {
        if (!hit.gameObject) continue;
        int priority = Priority(hit.gameObject->tag());
        // Starting from 0 with a strict comparison skips untagged objects, so they don't block
        // what lies behind them. For hits Boost (2), Chest (4), Boost (2), the Chest is taken.
        if (priority > takenPriority) {
            taken = hit.gameObject;
            takenPriority = priority;
        }
    }
    return taken;
}

void Tap::DoRay(glm::vec2 screenPosition) {
    // While play time is held, the tap is dropped, not kept for later.
    if (PlayTime::IsHeld()) return;
    engine::GameObject* taken = Pick(screenPosition);
    if (!taken) return;
    const std::string& tag = taken->tag();
    if (tag == "Purchase")
        onPurchaseTap.Invoke(taken);
    else if (tag == "Chest")
        onFloatingChestBoxTap.Invoke(taken);
    else if (tag == "Emoji")
        onEmojiTap.Invoke(taken);
    else if (tag == "Boost")
        onBoostTap.Invoke(taken);
    else if (tag == "CenterPoint")
        onCenterPointTap.Invoke(taken);
}

// ---- the flags read from the touches themselves --------------------------------------------

void Tap::TrackTouches() {
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.phase == engine::TouchPhase::Began) {
            touchStart_[touch.fingerId] = touch.position;
            touchDragged_[touch.fingerId] = false;
        } else if (auto it = touchStart_.find(touch.fingerId); it != touchStart_.end()) {
            if (glm::distance(it->second, touch.position) > kDragThreshold)
                touchDragged_[touch.fingerId] = true;
        }
    }
}

bool Tap::TouchesDragging() const {
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        // Uses find because operator[] would insert an entry and can't be called in a const
        // method.
        auto it = touchDragged_.find(engine::Input::GetTouch(i).fingerId);
        if (it != touchDragged_.end() && it->second) return true;
    }
    return false;
}

bool Tap::TouchesInProgress() const {
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        engine::TouchPhase phase = engine::Input::GetTouch(i).phase;
        if (phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled) return true;
    }
    return false;
}
