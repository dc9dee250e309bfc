#include "app/desktop/render/FlatRideModels.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "app/desktop/render/ModelBuilder.h"
#include "app/desktop/render/ModelLibrary.h"

namespace desktop {
namespace {

using namespace palette;
using P = Primitive;

constexpr float kTau = glm::two_pi<float>();

glm::vec3 OnCircle(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}
float Degrees(float radians) {
    return glm::degrees(radians);
}

// A little horse on a pole, facing along the ring.
void Horse(ModelBuilder& b, glm::vec3 at, float angle, glm::vec4 color) {
    float yaw = -Degrees(angle);
    b.Add(P::Box, at, {0.34f, 0.42f, 0.9f}, color, {0, yaw, 0});
    glm::vec3 fwd(-std::sin(angle), 0, std::cos(angle));
    b.Add(P::Box, at + fwd * 0.45f + glm::vec3(0, 0.3f, 0), {0.26f, 0.42f, 0.3f}, color, {-20, yaw, 0});
}

Model Carousel() {
    ModelBuilder b("carousel");
    b.Add(P::Cylinder, {0, 0.2f, 0}, {8, 0.4f, 8}, cream);
    b.Add(P::Cylinder, {0, 0.45f, 0}, {7.4f, 0.1f, 7.4f}, pink);
    b.Add(P::Cylinder, {0, 2.3f, 0}, {1.0f, 3.8f, 1.0f}, gold);
    const glm::vec4 horses[] = {white, pink, sky, yellow};
    for (int i = 0; i < 8; ++i) {
        float a = kTau * static_cast<float>(i) / 8.0f;
        b.Add(P::Cylinder, OnCircle(2.8f, a, 2.3f), {0.12f, 3.7f, 0.12f}, gold);
        Horse(b, OnCircle(2.8f, a, 1.4f + 0.3f * static_cast<float>(i % 2)), a, horses[i % 4]);
    }
    b.Add(P::Cylinder, {0, 4.25f, 0}, {8.3f, 0.45f, 8.3f}, yellow).Accent();
    b.Add(P::Cone, {0, 5.3f, 0}, {8.6f, 1.7f, 8.6f}, red);
    b.Add(P::Cone, {0, 5.55f, 0}, {5.0f, 1.4f, 5.0f}, white);
    b.Add(P::Sphere, {0, 6.45f, 0}, {0.45f, 0.45f, 0.45f}, gold);
    b.Add(P::Cylinder, {0, 6.9f, 0}, {0.06f, 0.9f, 0.06f}, metal);
    b.Add(P::Box, {0.28f, 7.2f, 0}, {0.5f, 0.3f, 0.03f}, red);
    return std::move(b).Build();
}

Model Carousel2() {
    ModelBuilder b("carousel2");
    b.Add(P::Cylinder, {0, 0.25f, 0}, {8.2f, 0.5f, 8.2f}, white);
    b.Add(P::Cylinder, {0, 0.55f, 0}, {7.6f, 0.1f, 7.6f}, sky);
    b.Add(P::Cylinder, {0, 3.0f, 0}, {1.3f, 5.0f, 1.3f}, white);
    const glm::vec4 horses[] = {white, yellow, pink};
    for (int i = 0; i < 10; ++i) {
        float a = kTau * static_cast<float>(i) / 10.0f;
        b.Add(P::Cylinder, OnCircle(3.1f, a, 1.7f), {0.12f, 2.3f, 0.12f}, gold);
        Horse(b, OnCircle(3.1f, a, 1.3f), a, horses[i % 3]);
    }
    b.Add(P::Cylinder, {0, 2.95f, 0}, {7.8f, 0.3f, 7.8f}, blue);
    b.Add(P::Cylinder, {0, 3.2f, 0}, {7.9f, 0.2f, 7.9f}, gold);
    for (int i = 0; i < 8; ++i) {
        float a = kTau * (static_cast<float>(i) + 0.5f) / 8.0f;
        b.Add(P::Cylinder, OnCircle(2.6f, a, 4.1f), {0.12f, 1.9f, 0.12f}, gold);
        Horse(b, OnCircle(2.6f, a, 3.8f), a, horses[(i + 1) % 3]);
    }
    b.Add(P::Cylinder, {0, 5.15f, 0}, {8.3f, 0.45f, 8.3f}, gold).Accent();
    b.Add(P::Dome, {0, 5.35f, 0}, {8.0f, 3.4f, 8.0f}, blue);
    b.Add(P::Sphere, {0, 7.1f, 0}, {0.6f, 0.6f, 0.6f}, gold);
    b.Add(P::Cone, {0, 7.7f, 0}, {0.3f, 0.8f, 0.3f}, gold);
    return std::move(b).Build();
}

Model Teacups() {
    ModelBuilder b("teacups");
    b.Add(P::Cylinder, {0, 0.15f, 0}, {8, 0.3f, 8}, sky);
    b.Add(P::Cylinder, {0, 0.32f, 0}, {6.4f, 0.06f, 6.4f}, white).Accent();
    // The teapot in the middle.
    b.Add(P::Sphere, {0, 1.15f, 0}, {1.9f, 1.6f, 1.9f}, pink);
    b.Add(P::Dome, {0, 1.8f, 0}, {1.0f, 0.6f, 1.0f}, pink);
    b.Add(P::Sphere, {0, 2.15f, 0}, {0.3f, 0.3f, 0.3f}, gold);
    b.Beam(P::Cylinder, {0.7f, 1.0f, 0}, {1.5f, 1.7f, 0}, 0.24f, pink);
    b.Add(P::Torus, {-0.95f, 1.2f, 0}, {1.0f, 1.0f, 1.0f}, pink, {90, 0, 0});
    const glm::vec4 cups[] = {pink, yellow, green, purple, sky};
    for (int i = 0; i < 5; ++i) {
        float a = kTau * static_cast<float>(i) / 5.0f + 0.3f;
        glm::vec3 c = OnCircle(2.75f, a, 0);
        b.Add(P::Cylinder, c + glm::vec3(0, 0.38f, 0), {1.9f, 0.08f, 1.9f}, white);
        b.Add(P::Frustum, c + glm::vec3(0, 0.8f, 0), {1.5f, 0.8f, 1.5f}, cups[i], {180, 0, 0});
        b.Add(P::ThinRing, c + glm::vec3(0, 1.2f, 0), {1.5f, 1.5f, 1.5f}, white);
        glm::vec3 out = glm::vec3(std::cos(a), 0, std::sin(a));
        b.Add(P::Torus, c + out * 0.8f + glm::vec3(0, 0.85f, 0), {0.5f, 0.5f, 0.5f}, cups[i],
              {90, -Degrees(a) + 90, 0});
    }
    return std::move(b).Build();
}

Model Bumper() {
    ModelBuilder b("bumper");
    b.Add(P::Box, {0, 0.1f, 0}, {8, 0.2f, 6.5f}, darkMetal);
    for (int i = 0; i < 8; ++i) {
        glm::vec4 c = i % 2 ? black : yellow;
        float x = -3.5f + static_cast<float>(i);
        b.Add(P::Box, {x, 0.45f, 3.15f}, {1.0f, 0.5f, 0.2f}, c);
        b.Add(P::Box, {x, 0.45f, -3.15f}, {1.0f, 0.5f, 0.2f}, c);
    }
    for (int i = 0; i < 6; ++i) {
        glm::vec4 c = i % 2 ? yellow : black;
        float z = -2.6f + static_cast<float>(i) * 1.04f;
        b.Add(P::Box, {3.9f, 0.45f, z}, {0.2f, 0.5f, 1.04f}, c);
        b.Add(P::Box, {-3.9f, 0.45f, z}, {0.2f, 0.5f, 1.04f}, c);
    }
    for (int sx = -1; sx <= 1; sx += 2) {
        for (int sz = -1; sz <= 1; sz += 2) {
            b.Add(P::Cylinder, {3.7f * sx, 1.8f, 2.95f * sz}, {0.22f, 3.2f, 0.22f}, white);
        }
    }
    // An open canopy frame, so the cars show from above.
    for (int s = -1; s <= 1; s += 2) {
        b.Add(P::Box, {0, 3.45f, 3.0f * s}, {8.4f, 0.5f, 0.5f}, red).Accent();
        b.Add(P::Box, {3.95f * s, 3.45f, 0}, {0.5f, 0.5f, 6.5f}, red).Accent();
    }
    for (int i = -1; i <= 1; ++i) b.Add(P::Box, {2.0f * i, 3.55f, 0}, {0.25f, 0.25f, 6.2f}, white);
    const glm::vec4 cars[] = {red, blue, green, yellow, purple};
    const glm::vec3 at[] = {
        {-2.2f, 0, -1.4f}, {0.4f, 0, -1.9f}, {2.4f, 0, -0.6f}, {-1.0f, 0, 1.3f}, {1.7f, 0, 1.6f}};
    const float yaw[] = {20, 110, -40, 200, 150};
    for (int i = 0; i < 5; ++i) {
        b.Add(P::Torus, at[i] + glm::vec3(0, 0.3f, 0), {1.7f, 1.4f, 1.9f}, black, {0, yaw[i], 0});
        b.Add(P::Box, at[i] + glm::vec3(0, 0.45f, 0), {1.0f, 0.4f, 1.3f}, cars[i], {0, yaw[i], 0});
        b.Add(P::Cylinder, at[i] + glm::vec3(0, 1.9f, 0), {0.05f, 2.9f, 0.05f}, metal);
    }
    return std::move(b).Build();
}

Model Spinner() {
    ModelBuilder b("spinner");
    b.Add(P::Cylinder, {0, 0.25f, 0}, {6.5f, 0.5f, 6.5f}, cream);
    b.Add(P::Frustum, {0, 2.0f, 0}, {1.6f, 3.2f, 1.6f}, darkMetal);
    b.PushFrame({0, 4.0f, 0.5f}, {28, 0, 0});
    b.Add(P::Cylinder, {0, 0, 0}, {6.8f, 0.35f, 6.8f}, purple);
    b.Add(P::ThinRing, {0, 0.15f, 0}, {7.0f, 7.0f, 7.0f}, white).Accent();
    b.Add(P::Dome, {0, 0.17f, 0}, {1.8f, 1.3f, 1.8f}, yellow);
    const glm::vec4 seats[] = {red, yellow, blue, green};
    for (int i = 0; i < 10; ++i) {
        float a = kTau * static_cast<float>(i) / 10.0f;
        b.Add(P::Box, OnCircle(2.8f, a, 0.45f), {0.65f, 0.55f, 0.65f}, seats[i % 4], {0, -Degrees(a), 0});
    }
    b.PopFrame();
    return std::move(b).Build();
}

Model Octopus() {
    ModelBuilder b("octopus");
    b.Add(P::Cylinder, {0, 0.2f, 0}, {7.8f, 0.4f, 7.8f}, sky).Accent();
    b.Add(P::Cylinder, {0, 1.6f, 0}, {0.9f, 2.6f, 0.9f}, darkMetal);
    b.Add(P::Sphere, {0, 3.4f, 0}, {2.5f, 2.3f, 2.5f}, purple);
    for (int s = -1; s <= 1; s += 2) {
        b.Add(P::Sphere, {0.48f * s, 3.65f, 1.05f}, {0.55f, 0.55f, 0.35f}, white);
        b.Add(P::Sphere, {0.48f * s, 3.65f, 1.22f}, {0.25f, 0.25f, 0.12f}, black);
    }
    const glm::vec4 cars[] = {yellow, pink, green, orange};
    for (int i = 0; i < 8; ++i) {
        float a = kTau * static_cast<float>(i) / 8.0f + 0.2f;
        glm::vec3 end = OnCircle(3.3f, a, 1.5f);
        b.Beam(P::Cylinder, {0, 3.0f, 0}, end, 0.32f, purple);
        b.Add(P::Frustum, end + glm::vec3(0, -0.25f, 0), {1.3f, 0.7f, 1.3f}, cars[i % 4], {180, 0, 0});
    }
    return std::move(b).Build();
}

Model Pirate() {
    ModelBuilder b("pirate");
    b.Add(P::Box, {0, 0.15f, 0}, {7.6f, 0.3f, 3.6f}, stone);
    for (int s = -1; s <= 1; s += 2) {
        float z = 1.45f * s;
        b.Beam(P::Box, {-2.9f, 0.3f, z}, {0, 5.4f, z}, 0.3f, darkWood);
        b.Beam(P::Box, {2.9f, 0.3f, z}, {0, 5.4f, z}, 0.3f, darkWood);
    }
    b.Beam(P::Cylinder, {0, 5.4f, -1.7f}, {0, 5.4f, 1.7f}, 0.38f, metal);
    // The ship hangs from the axle, caught mid-swing.
    b.PushFrame({0, 5.4f, 0}, {0, 0, 16});
    for (int s = -1; s <= 1; s += 2) b.Beam(P::Box, {0, 0, 1.1f * s}, {0, -3.4f, 0.8f * s}, 0.16f, metal);
    b.Add(P::Box, {0, -3.8f, 0}, {5.0f, 1.0f, 1.8f}, darkRed);
    b.Add(P::Box, {2.75f, -3.45f, 0}, {0.9f, 1.5f, 1.8f}, darkWood, {0, 0, -12});
    b.Add(P::Box, {-2.75f, -3.4f, 0}, {0.9f, 1.6f, 1.8f}, darkWood, {0, 0, 12});
    b.Add(P::Box, {0, -3.28f, 0}, {5.2f, 0.1f, 1.6f}, wood).Accent();
    b.Add(P::Cylinder, {0.4f, -2.1f, 0}, {0.16f, 2.4f, 0.16f}, darkWood);
    b.Add(P::Box, {0.4f, -2.0f, 0}, {1.7f, 1.5f, 0.06f}, white);
    b.Add(P::Box, {0.65f, -0.8f, 0}, {0.5f, 0.3f, 0.04f}, black);
    b.PopFrame();
    return std::move(b).Build();
}

Model Wave() {
    ModelBuilder b("wave");
    b.Add(P::Box, {0, 0.15f, 0}, {8.4f, 0.3f, 3.8f}, stone);
    // A half-pipe in the xy plane that the board rides up and down.
    constexpr int kSegments = 10;
    auto at = [](int i) {
        float t = glm::radians(200.0f + 140.0f * static_cast<float>(i) / kSegments);
        return glm::vec3(3.7f * std::cos(t), 4.1f + 3.7f * std::sin(t), 0);
    };
    for (int i = 0; i < kSegments; ++i) {
        b.Beam(P::Box, at(i), at(i + 1), {2.8f, 0.22f}, i % 2 ? white : sky);
        for (int s = -1; s <= 1; s += 2) {
            glm::vec3 side(0, 0.25f, 1.45f * s);
            b.Beam(P::Box, at(i) + side, at(i + 1) + side, 0.12f, white);
        }
    }
    for (int s = -1; s <= 1; s += 2) {
        for (int e = -1; e <= 1; e += 2) {
            glm::vec3 top = at(e < 0 ? 0 : kSegments);
            b.Beam(P::Box, {top.x, 0.3f, 1.2f * s}, {top.x, top.y, 1.2f * s}, 0.25f, metal);
        }
        b.Add(P::Sphere, at(s < 0 ? 0 : kSegments) + glm::vec3(0, 0.35f, 0), {0.8f, 0.5f, 2.9f}, white);
    }
    // The board, caught on its way up.
    float t = glm::radians(236.0f);
    glm::vec3 p(3.7f * std::cos(t), 4.1f + 3.7f * std::sin(t), 0);
    glm::vec3 in = -glm::vec3(std::cos(t), std::sin(t), 0);
    glm::vec3 tangent(-std::sin(t), std::cos(t), 0);
    b.Beam(P::Box, p + in * 0.3f - tangent * 0.9f, p + in * 0.3f + tangent * 0.9f, {2.0f, 0.3f}, orange)
        .Accent();
    for (int i = -1; i <= 1; ++i) {
        b.Add(P::Sphere, p + in * 0.75f + glm::vec3(0, 0, 0.6f * static_cast<float>(i)),
              {0.35f, 0.35f, 0.35f}, skin);
    }
    return std::move(b).Build();
}

Model LogFlume() {
    ModelBuilder b("log");
    glm::vec4 flow = water;
    b.Add(P::Box, {0, 0.1f, 0}, {8.2f, 0.2f, 6.0f}, stone);
    // The flat channel on three sides, the lift hill and the drop on the fourth.
    auto channel = [&](glm::vec3 a, glm::vec3 c, bool alongX) {
        glm::vec3 mid = (a + c) * 0.5f;
        float length = glm::length(c - a) + 1.3f;
        glm::vec3 size = alongX ? glm::vec3(length, 0.3f, 1.3f) : glm::vec3(1.3f, 0.3f, length);
        b.Add(P::Box, mid + glm::vec3(0, 0.35f, 0), size, flow);
        glm::vec3 wall = alongX ? glm::vec3(length, 0.55f, 0.18f) : glm::vec3(0.18f, 0.55f, length);
        glm::vec3 off = alongX ? glm::vec3(0, 0, 0.72f) : glm::vec3(0.72f, 0, 0);
        b.Add(P::Box, mid + off + glm::vec3(0, 0.45f, 0), wall, wood);
        b.Add(P::Box, mid - off + glm::vec3(0, 0.45f, 0), wall, wood);
    };
    channel({-3.2f, 0, 2.1f}, {3.2f, 0, 2.1f}, true);
    channel({-3.2f, 0, -2.1f}, {-3.2f, 0, 2.1f}, false);
    channel({3.2f, 0, -2.1f}, {3.2f, 0, 2.1f}, false);
    glm::vec3 foot(-3.2f, 0.5f, -2.1f), top(1.2f, 3.6f, -2.1f), splash(3.2f, 0.5f, -2.1f);
    b.Beam(P::Box, foot, top, {1.3f, 0.3f}, flow);
    b.Beam(P::Box, top, splash, {1.3f, 0.3f}, flow);
    for (float s : {-0.72f, 0.72f}) {
        glm::vec3 side(0, 0.3f, s);
        b.Beam(P::Box, foot + side, top + side, 0.16f, wood);
        b.Beam(P::Box, top + side, splash + side, 0.16f, wood);
    }
    for (int i = 1; i <= 3; ++i) {
        glm::vec3 p = foot + (top - foot) * (static_cast<float>(i) / 4.0f);
        b.Add(P::Box, {p.x, p.y * 0.5f, p.z}, {0.25f, p.y, 0.25f}, darkWood);
    }
    b.Add(P::Box, {top.x, top.y * 0.5f, top.z}, {0.3f, top.y, 0.3f}, darkWood);
    b.Add(P::Cylinder, splash + glm::vec3(0, 0.02f, 0), {2.4f, 0.3f, 2.4f}, white);
    b.Add(P::Cylinder, {0.3f, 0.75f, 2.1f}, {0.75f, 1.7f, 0.75f}, wood, {0, 0, 90});
    b.Add(P::Cylinder, {-3.2f, 0.75f, 0.0f}, {0.75f, 1.7f, 0.75f}, wood, {90, 0, 0});
    glm::vec3 onHill = foot + (top - foot) * 0.55f + glm::vec3(0, 0.35f, 0);
    b.Beam(P::Cylinder, onHill - (top - foot) * 0.1f, onHill + (top - foot) * 0.1f, 0.75f, wood);
    // Station hut by the entrance.
    b.Add(P::Box, {-1.2f, 0.9f, 0.0f}, {1.6f, 1.4f, 1.4f}, cream);
    b.Add(P::Prism, {-1.2f, 1.95f, 0.0f}, {1.9f, 0.7f, 1.7f}, red).Accent();
    return std::move(b).Build();
}

}  // namespace

void FlatRideModels::AddTo(ModelLibrary& library) {
    library.Add(Carousel());
    library.Add(Carousel2());
    library.Add(Teacups());
    library.Add(Bumper());
    library.Add(Spinner());
    library.Add(Octopus());
    library.Add(Pirate());
    library.Add(Wave());
    library.Add(LogFlume());
}

}  // namespace desktop
