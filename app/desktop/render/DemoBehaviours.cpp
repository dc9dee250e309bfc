/*
 * Small components that animate the demo from their own Update, using frame time and timers they
 * keep themselves. They change other objects through references set by whoever builds the scene,
 * and those that drive another component do nothing to it while its reference is empty. DemoWalker
 * moves a root object and DemoHop reacts to that movement, so the two work on one visitor without
 * knowing each other.
 */
#include "app/desktop/render/DemoBehaviours.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/Animator.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"

namespace desktop {

void DemoWalker::Update() {
    if (points.size() < 2) return;
    engine::Transform& t = *transform();
    if (waited_ > 0.0f) {
        waited_ -= engine::Time::deltaTime();
        return;
    }
    glm::vec3 at = t.position();
    glm::vec3 target = points[next_];
    glm::vec3 d = target - at;
    float step = speed * engine::Time::deltaTime();
    float dist = glm::length(d);
    // Also catches a distance of zero, which the division below could not take.
    if (dist <= step) {
        t.SetPosition(target);
        if (loop) {
            next_ = (next_ + 1) % points.size();
        } else {
            // With two points, reaching point 1 flips the direction and makes 0 the next target;
            // reaching 0 flips it back.
            if ((direction_ > 0 && next_ + 1 >= points.size()) || (direction_ < 0 && next_ == 0)) {
                direction_ = -direction_;
                waited_ = pause;
            }
            next_ = static_cast<size_t>(static_cast<int>(next_) + direction_);
        }
        return;
    }
    glm::vec3 dir = d / dist;
    t.SetPosition(at + dir * step);
    // Only the horizontal part turns the walker, so it never tilts; a purely vertical move keeps
    // its heading.
    if (std::abs(dir.x) + std::abs(dir.z) > 1e-4f) t.LookAt(t.position() + glm::vec3(dir.x, 0, dir.z));
}

void DemoHop::Update() {
    engine::Transform* b = body.get();
    if (!b) return;
    glm::vec3 at = transform()->position();
    bool moving = glm::length(at - last_) > 1e-4f;
    last_ = at;
    phase_ = moving ? phase_ + engine::Time::deltaTime() * 10.0f : 0.0f;
    float height = 0.2f * std::abs(std::sin(phase_));
    b->SetLocalPosition({0, height, 0});
    if (engine::Transform* s = shadow.get()) {
        // On the ground the shadow is 1.5 wide; at the top of a hop, 0.2 up, it is 1.2.
        float w = 1.5f - height * 1.5f;
        s->SetLocalScale({w, w, 1});
    }
}

void DemoRide::Update() {
    engine::Animator* a = animator.get();
    if (!a || a->clips.empty()) return;
    const std::string& clip = a->clips.front().name;
    if (!started_) {
        started_ = true;
        clock_ = offset;
        a->Play(clip, 0, offset / cycle);
    }
    clock_ += engine::Time::deltaTime();
    if (clock_ < cycle) {
        // Stretches the clip over the cycle: 4 seconds of clip in a 9-second cycle play at about
        // 0.44.
        a->speed = a->clips.front().length / cycle;
    } else if (clock_ < cycle + rest) {
        // A non-zero speed marks the first resting frame, so the clip is rewound once and then
        // held.
        if (a->speed != 0.0f) a->Play(clip, 0, 0.0f);
        a->speed = 0.0f;
    } else {
        clock_ = 0.0f;
        a->Play(clip, 0, 0.0f);
    }
}

void DemoRepeat::Update() {
    engine::ParticleSystem* p = particles.get();
    if (!p || p->isPlaying()) return;
    wait_ -= engine::Time::deltaTime();
    if (wait_ > 0.0f) return;
    p->Play();
    wait_ = every;
}

void DemoFill::Update() {
    engine::Image* img = image.get();
    if (!img) return;
    float t = std::fmod(engine::Time::time() / period + offset, 1.0f);
    img->SetFillAmount(t);
}

std::string DemoCounter::Format(double value) {
    const char* suffix[] = {"", "K", "M", "B", "T"};
    int i = 0;
    while (value >= 1000.0 && i < 4) {
        value /= 1000.0;
        ++i;
    }
    if (i == 0) return fmt::format("{:.0f}", value);
    // Rounds down, so 999960 reads 999.9K and not 1000.0K.
    return fmt::format("{:.1f}<size=75%>{}</size>", std::floor(value * 10.0) / 10.0, suffix[i]);
}

void DemoCounter::Update() {
    value += perSecond * engine::Time::deltaTime();
    if (engine::Text* t = text.get()) t->SetText(Format(value));
}

void DemoAlertKey::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F1)) Show();
}

void DemoAlertKey::Show() {
    engine::Device::ShowAlert(
        {"Isleopolis", "This is how a native alert looks. Its button closes it.", "OK"});
}

}  // namespace desktop
