#include "app/desktop/render/DemoBehaviours.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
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
    if (dist <= step) {
        t.SetPosition(target);
        if (loop) {
            next_ = (next_ + 1) % points.size();
        } else {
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
    if (std::abs(dir.x) + std::abs(dir.z) > 1e-4f) t.LookAt(t.position() + glm::vec3(dir.x, 0, dir.z));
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
