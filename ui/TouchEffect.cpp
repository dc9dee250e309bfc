/*
 * Follows each finger and the left mouse button from press to lift, and plays a particle burst
 * where a tap lifts. Update keeps one entry per pointer and lets Track tell drags from taps; it
 * then writes the shared flags and plays the collected taps. The bursts come from a pool that
 * Awake fills and that grows when one frame needs more than it holds.
 */
#include "ui/TouchEffect.h"

#include <iterator>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"

void TouchEffect::Awake() {
    if (!touchParticle) {
        engine::Debug::Log("TouchEffect : " + name() + " - touchParticle is null.");
        return;
    }
    for (int i = 0; i < initialAmount; ++i) Grow();
}

void TouchEffect::OnDisable() {
    // Update writes the shared flags, so without this a disabled effect could leave them true for
    // their readers.
    presses_.clear();
    isDragging = false;
    isTouching = false;
}

void TouchEffect::Update() {
    // A burst lasts longer than a frame, but a slot is only held for the frame it was
    // taken in: the next touch may restart it.
    for (Pooled& p : pool_) p.free = true;
    // Kept now because isDragging is overwritten before the taps are played.
    const bool draggedLastFrame = isDragging;
    const engine::Input& input = engine::Engine::Current().input();

    bool touching = false;
    bool dragging = false;
    std::vector<glm::vec2> taps;
    for (const engine::Touch& touch : input.touches()) {
        // Finger ids are reused: a new touch must not inherit the start point or drag mark of an
        // old one.
        if (touch.phase == engine::TouchPhase::Began) presses_.erase(touch.fingerId);
        if (touch.phase == engine::TouchPhase::Canceled) {
            presses_.erase(touch.fingerId);
            continue;
        }
        touching = true;
        const bool lifted = touch.phase == engine::TouchPhase::Ended;
        if (Track(touch.fingerId, touch.position, lifted, dragging)) taps.push_back(touch.position);
    }
    // The desktop's mouse: a left click is a touch.
    if (input.mouseButtonDown(0)) presses_.erase(kMouse);
    // The entry in presses_ keeps the mouse followed in the frame of its release, when the button
    // is already up. A click and release within one frame is a tap at once.
    if (input.mouseButtonDown(0) || presses_.count(kMouse)) {
        touching = true;
        const bool lifted = !input.mouseButton(0);
        if (Track(kMouse, input.mousePosition(), lifted, dragging)) taps.push_back(input.mousePosition());
    }
    // Fingers that vanished without an end (a lost window) are dropped.
    for (auto it = presses_.begin(); it != presses_.end();) {
        // The mouse is not among the touches, so its entry is exempt here.
        bool present = it->first == kMouse;
        for (const engine::Touch& touch : input.touches()) present = present || touch.fingerId == it->first;
        it = present ? std::next(it) : presses_.erase(it);
    }

    isTouching = touching;
    isDragging = dragging;
    // This also covers other fingers: while one finger drags, a tap by a second one plays nothing.
    if (draggedLastFrame) return;
    for (glm::vec2 at : taps) PlayAt(at);
}

bool TouchEffect::Track(int id, glm::vec2 position, bool lifted, bool& dragging) {
    auto it = presses_.find(id);
    if (it == presses_.end()) it = presses_.emplace(id, Press{position, false}).first;
    Press& press = it->second;
    // The mark stays once set: a finger that moves 20 pixels away and comes back is still
    // dragging. Exactly 12 pixels is not yet a drag.
    if (glm::distance(press.start, position) > kDragThreshold) press.dragged = true;
    // The release frame still counts as dragging, so a tap reader sees the drag end.
    if (press.dragged) dragging = true;
    const bool tap = lifted && !press.dragged;
    // Comes after the tap test, because press refers into the erased entry.
    if (lifted) presses_.erase(it);
    return tap;
}

void TouchEffect::PlayAt(glm::vec2 screenPosition) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Debug::Log("TouchEffect : " + name() + " - no main camera.");
        return;
    }
    engine::ParticleSystem* particle = Fetch();
    if (!particle) return;
    const glm::vec3 direction = camera->ScreenPointToRay(screenPosition).direction;
    particle->transform()->SetPosition(camera->transform()->position() + direction * distanceFromCamera);
    particle->Play();
}

engine::ParticleSystem* TouchEffect::Fetch() {
    // The first free slot is taken, so a single tap per frame keeps restarting the same burst.
    // With five slots, six taps in one frame make the pool grow to six. Slots whose particle
    // system is gone are passed over.
    for (Pooled& p : pool_) {
        if (!p.free) continue;
        if (engine::ParticleSystem* particle = p.particle.get()) {
            p.free = false;
            return particle;
        }
    }
    engine::ParticleSystem* particle = Grow();
    // Grow appends the new slot at the back; marking it keeps a second tap of this frame from
    // taking it too.
    if (particle) pool_.back().free = false;
    return particle;
}

engine::ParticleSystem* TouchEffect::Grow() {
    if (!touchParticle) return nullptr;
    engine::GameObject* go = touchParticle.Instantiate(transform());
    if (!go) return nullptr;
    engine::ParticleSystem* particle = go->GetComponentInChildren<engine::ParticleSystem>(true);
    if (!particle) {
        engine::Debug::Log("TouchEffect : " + name() + " - touchParticle has no ParticleSystem.");
        // Without a particle system the copy is of no use and would stay in the scene under this
        // object.
        engine::Destroy(go);
        return nullptr;
    }
    pool_.push_back(Pooled{particle, true});
    return particle;
}
