#pragma once
// The little logic the demo park runs so the renderer has something moving to show:
// walkers (visitors and boats going back and forth along points), hopping visitors,
// rides that run and rest, fireworks, a looping fill bar, a counter text and the key
// that shows a native alert.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UIWidgets.h"

namespace engine {
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace desktop {

// Walks along its points at `speed` units a second, turning to face the way it goes;
// at the end it turns back (or, when `loop`, carries on from the first point).
class DemoWalker : public engine::Component {
public:
    std::vector<glm::vec3> points;
    float speed = 2.0f;
    bool loop = false;
    float pause = 0.0f;  // seconds to stand at each end

    void Update() override;

private:
    size_t next_ = 1;
    int direction_ = 1;
    float waited_ = 0.0f;
};

// Hops the body while the object moves and shrinks the shadow under it, as the game's
// visitors do.
class DemoHop : public engine::Component {
public:
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Transform> shadow;
    void Update() override;

private:
    glm::vec3 last_{0.0f};
    float phase_ = 0.0f;
};

// Runs a ride's animator for one cycle of `cycle` seconds, then lets it rest at its start.
class DemoRide : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    float cycle = 8.0f;
    float rest = 3.0f;
    float offset = 0.0f;  // seconds into the first cycle
    void Update() override;

private:
    float clock_ = 0.0f;
    bool started_ = false;
};

// Sets a particle system off again whenever it has finished and `every` seconds have passed.
class DemoRepeat : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particles;
    float every = 3.0f;
    void Update() override;

private:
    float wait_ = 0.0f;
};

class DemoFill : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    float period = 4.0f;
    float offset = 0.0f;
    void Update() override;
};

class DemoCounter : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    double value = 12450.0;
    double perSecond = 37.0;
    void Update() override;
    // "12.4<size=75%>K</size>": the short form with the suffix drawn smaller.
    static std::string Format(double value);
};

// F1 (or the panel's button) shows a native alert.
class DemoAlertKey : public engine::Component {
public:
    void Update() override;
    static void Show();
};

}  // namespace desktop
